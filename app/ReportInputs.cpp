#include "app/ReportInputs.h"

namespace brevanto {

namespace {

template <class Row>
void Append(std::vector<QVariant>& out, Row row)
{
    row.PositionNames.clear();
    if constexpr (requires { row.LastNames; })
        row.LastNames.clear();
    if constexpr (requires { row.BoltNames; })
        row.BoltNames.clear();
    // The anchorage lengths the supplementary reinforcement provides are
    // what a run found, cleared at its start and written back with the
    // page's row: results of the design, not inputs to it.
    if constexpr (requires { row.zbzLb; })
        row.zbzLb = 0.0f;
    if constexpr (requires { row.rbqLbZ; })
        row.rbqLbZ = 0.0f;
    const RowValues values = EncodeRow(row);
    out.insert(out.end(), values.begin(), values.end());
}

template <class Row>
void AppendAll(std::vector<QVariant>& out, const QList<Row>& rows)
{
    out.emplace_back(static_cast<int>(rows.size()));
    for (const Row& row : rows)
        Append(out, row);
}

// The loads as they enter a design. With design values entered the
// characteristic parts a row holds are kept for a switch back to
// characteristic entry (a design value typed sets them to zero): no run reads
// them, and a change of them changes no design.
void AppendLoads(std::vector<QVariant>& out, QList<Menu07LastGridRow> rows, bool designEntry)
{
    if (designEntry)
        for (Menu07LastGridRow& row : rows)
            row.LastNg = row.LastNq = row.LastVyg = row.LastVyq = row.LastVxg = row.LastVxq = 0.0f;
    AppendAll(out, rows);
}

} // namespace

std::vector<QVariant> DesignInputs(const PageRowAccess& pages, int bracketVariant)
{
    std::vector<QVariant> out;
    out.emplace_back(bracketVariant);
    Append(out, pages.ReadMenu02SchieneschraubeFromPages());
    Append(out, pages.ReadMenu03BetonFromPages());
    Append(out, pages.ReadMenu04BewehrungFromPages());
    Append(out, pages.ReadMenu05ZulagebewehrungFromPages());
    Append(out, pages.ReadMenu06RbewehrungFromPages());
    const Menu07BelastungRow loadPage = pages.ReadMenu07BelastungFromPages();
    Append(out, loadPage);
    AppendLoads(out, pages.ReadMenu07LastGridFromPages(), loadPage.BemesEnable);
    switch (bracketVariant) {
    case 1:
        Append(out, pages.ReadMenu09_1KonsolenabmessungenFromPages());
        Append(out, pages.ReadMenu10_1KonsolenBelastungFromPages());
        break;
    case 2:
        Append(out, pages.ReadMenu09_2KonsolenabmessungenFromPages());
        Append(out, pages.ReadMenu10_2KonsolenBelastungFromPages());
        break;
    case 3:
        Append(out, pages.ReadMenu09_3KonsolenabmessungenFromPages());
        AppendAll(out, pages.ReadMenu09_3BoltGridFromPages());
        Append(out, pages.ReadMenu10_3KonsolenBelastungFromPages());
        break;
    default:
        break;
    }
    return out;
}

std::vector<QVariant> StoredInputs(const PositionRows& rows, int bracketVariant)
{
    std::vector<QVariant> out{QVariant(bracketVariant), QVariant(rows.loadCount)};
    const auto one = [&out](const auto& row) {
        out.emplace_back(row.has_value());
        if (row)
            Append(out, *row);
    };
    one(rows.m02);
    one(rows.m03);
    one(rows.m04);
    one(rows.m05);
    one(rows.m06);
    one(rows.m07);
    AppendLoads(out, rows.loads, !rows.m07 || rows.m07->BemesEnable);
    one(rows.m09_1);
    one(rows.m09_2);
    one(rows.m09_3);
    AppendAll(out, rows.bolts);
    one(rows.m10_1);
    one(rows.m10_2);
    one(rows.m10_3);
    return out;
}

} // namespace brevanto
