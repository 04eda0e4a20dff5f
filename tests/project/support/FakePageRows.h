/*
 * Plays the pages for a data module under test, which reaches it through the PageRowAccess
 * interface. A test sets the public fields as an engineer would type them, runs a data module
 * operation, then checks the same fields for what came back. Calls that change or redraw the pages
 * end in one private step that logs a name and runs the hook, while reads leave no trace in the
 * log. Rows are not kept per position: changing the current position leaves the page rows as they
 * are until they are applied.
 */
#pragma once
// The pages' side of the project file, held in memory: every Read returns
// the row set here, every Apply stores what the data module put onto the
// pages and records the call. `duringApply` lets a test act as a page
// handler that writes its row while a loader is still filling the page.

#include "project/PageRowAccess.h"

#include <QStringList>
#include <functional>

namespace brevanto::test {

class FakePageRows : public PageRowAccess {
public:
    QString current = QStringLiteral("Position 1");
    QList<Menu01PositionRow> positions{{0, QStringLiteral("Position 1"), 1}};
    QString toRemove;
    QString prefix = QStringLiteral("Last ");
    Menu01ProjektverwaltungRow projectData{QStringLiteral("Halle 3"), QStringLiteral("Decke"),
                                           QStringLiteral("Büro\nZeile 2"), QStringLiteral("Keller"),
                                           QDate(2026, 3, 14)};
    Menu02SchieneschraubeRow m02;
    // Filled by position, so the values must follow the member order of Menu03BetonRow; 200 is the
    // thickness and 30 the cover.
    Menu03BetonRow m03{{}, true, false, 4, false, -1, 0, 200, 30, false, 0, false, 0, false, 0, false, 0};
    Menu04BewehrungRow m04;
    Menu05ZulagebewehrungRow m05;
    Menu06RbewehrungRow m06;
    Menu07BelastungRow m07;
    QList<Menu07LastGridRow> loads{Menu07LastGridRow{{}, {}, 10, 2, 1, 100}};
    // Stays -1 until a load grid is applied, which tells "never applied" from an applied count of
    // 0; a reset brings -1 back.
    int appliedLoadCount = -1;
    Menu09_1KonsolenabmessungenRow m09_1;
    Menu09_2KonsolenabmessungenRow m09_2;
    Menu09_3KonsolenabmessungenRow m09_3;
    QList<Menu09_3BoltGridRow> bolts;
    Menu10_1KonsolenBelastungRow m10_1;
    Menu10_2KonsolenBelastungRow m10_2;
    Menu10_3KonsolenBelastungRow m10_3;

    // Grows in call order and survives ResetForNewProject, so a test that looks at one operation
    // clears it first.
    QStringList calls;
    std::function<void(const QString& call)> duringApply;

    QString CurrentPositionName() const override { return current; }
    QList<Menu01PositionRow> PositionList() const override { return positions; }
    // The last row becomes current unless `chosen` matches a name exactly: with rows A, B, C,
    // choosing B gives B, while an empty or unknown name gives C. An empty list leaves the current
    // name empty.
    void ApplyPositionListToPages(const QList<Menu01PositionRow>& rows, const QString& chosen) override
    {
        positions = rows;
        current = rows.isEmpty() ? QString() : rows.last().PositionNames;
        for (const Menu01PositionRow& r : rows)
            if (!chosen.isEmpty() && r.PositionNames == chosen)
                current = chosen;
        applied("PositionList");
    }
    QString PositionNameToRemove() const override { return toRemove; }
    QString LoadNamePrefix() const override { return prefix; }

// The row is stored before the call is logged, so a hook reading the page already sees the new
// values. The log entry is the bare Name, such as "Menu03Beton", without "Apply" or "ToPages".
#define FAKE_ROW(Type, Name, field)                                                              \
    Type Read##Name##FromPages() const override { return field; }                                \
    void Apply##Name##ToPages(const Type& row) override                                          \
    {                                                                                            \
        field = row;                                                                             \
        applied(#Name);                                                                          \
    }
    FAKE_ROW(Menu01ProjektverwaltungRow, Menu01Projektverwaltung, projectData)
    FAKE_ROW(Menu02SchieneschraubeRow, Menu02Schieneschraube, m02)
    FAKE_ROW(Menu03BetonRow, Menu03Beton, m03)
    FAKE_ROW(Menu04BewehrungRow, Menu04Bewehrung, m04)
    FAKE_ROW(Menu05ZulagebewehrungRow, Menu05Zulagebewehrung, m05)
    FAKE_ROW(Menu06RbewehrungRow, Menu06Rbewehrung, m06)
    FAKE_ROW(Menu07BelastungRow, Menu07Belastung, m07)
    FAKE_ROW(Menu09_1KonsolenabmessungenRow, Menu09_1Konsolenabmessungen, m09_1)
    FAKE_ROW(Menu09_2KonsolenabmessungenRow, Menu09_2Konsolenabmessungen, m09_2)
    FAKE_ROW(Menu09_3KonsolenabmessungenRow, Menu09_3Konsolenabmessungen, m09_3)
    FAKE_ROW(QList<Menu09_3BoltGridRow>, Menu09_3BoltGrid, bolts)
    FAKE_ROW(Menu10_1KonsolenBelastungRow, Menu10_1KonsolenBelastung, m10_1)
    FAKE_ROW(Menu10_2KonsolenBelastungRow, Menu10_2KonsolenBelastung, m10_2)
    FAKE_ROW(Menu10_3KonsolenBelastungRow, Menu10_3KonsolenBelastung, m10_3)
#undef FAKE_ROW

    QList<Menu07LastGridRow> ReadMenu07LastGridFromPages() const override { return loads; }
    // Written out because of the extra count, which is kept as passed and not compared with the
    // number of rows.
    void ApplyMenu07LastGridToPages(const QList<Menu07LastGridRow>& rows, int loadCount) override
    {
        loads = rows;
        appliedLoadCount = loadCount;
        applied("Menu07LastGrid");
    }

    // Assigns a fresh object over this one, so pointers held to it stay valid while rows, names
    // and counts return to their initial values. The log and hook are moved out first and carried
    // over, so the hook then sees the defaults.
    void ResetForNewProject() override
    {
        *this = FakePageRows{std::move(*this).keepHooks()};
        applied("ResetForNewProject");
    }
    // Variant 0 changes no row, so an edge value set by an earlier variant remains.
    void ApplyBracketVariant(int variant) override
    {
        // The variant command puts its edge default in place (c1,1 at 100).
        if (variant != 0) {
            m03.Randabstand4 = 100;
            m03.Randabstand4Enable = true;
        }
        applied(QStringLiteral("Variant%1").arg(variant));
    }
    void ExpandCategoryPanel1() override { applied("ExpandCategoryPanel1"); }
    void RedrawChannelViews() override { applied("Redraw"); }

    // Must be declared, since the private constructor below suppresses the implicit one.
    FakePageRows() = default;

private:
    struct Hooks {
        QStringList calls;
        std::function<void(const QString&)> duringApply;
    };
    Hooks keepHooks() && { return {std::move(calls), std::move(duringApply)}; }
    explicit FakePageRows(Hooks h) : calls(std::move(h.calls)), duringApply(std::move(h.duringApply)) {}
    // Logs before running the hook, so calls the hook causes appear after the one that triggered
    // it. A hook that applies rows re-enters here and must stop by itself, for instance by
    // checking the name.
    void applied(const QString& what)
    {
        calls << what;
        if (duringApply)
            duringApply(what);
    }
};

} // namespace brevanto::test
