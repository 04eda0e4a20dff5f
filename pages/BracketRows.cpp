#include "pages/BracketRows.h"

#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "pages/BracketPlacement.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/common/PageKit.h"
#include "pages/common/StringGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brevanto {

namespace {
double Number(const QLineEdit* e)
{
    double v = 0;
    ParseNumber(e->text(), v);
    return v;
}

// An edit and its field from a stored whole number.
void PutWhole(QLineEdit* e, float& field, double v)
{
    e->setText(Whole(v));
    field = static_cast<float>(std::trunc(v));
}

// The stored tick and tolerance of the bracket shown decide its sliding:
// ticked, the stored tolerance, not the range the tick's handler laid out
// with the value it found before the tolerance was read; unticked, no
// range at all, whatever the load page held before.
void SlideByTolerance(DesignState& ds, int variant, bool ticked)
{
    if (ds.KonBerJ == variant) SlideAsBracketTicks(ds, ticked);
}

template <typename Row>
void PutLoads(DesignState& ds, TForm10_KonsolenBelastungBase* page, double first, double second, const Row& row)
{
    if (!page) return;
    PutWhole(page->E_First, ds.*(page->firstField), first);
    PutWhole(page->E_Second, ds.*(page->secondField), second);
    const auto force = [](QLineEdit* e, float& field, float v) {
        field = v;
        e->setText(Hundredths(v));
    };
    force(page->E_Nd, ds.KonNd, row.KonNd);
    force(page->E_Vyd, ds.KonVyd, row.KonVyd);
    force(page->E_Vxd, ds.KonVxd, row.KonVxd);
    // The fire-exposure controls carry no input.
    page->ChB_Brandbelastung->setChecked(false);
    page->CB_Feuerwiderst->setCurrentIndex(-1);
    page->CB_Beflammungs->setCurrentIndex(-1);
}

template <typename Row>
void ReadLoads(const TForm10_KonsolenBelastungBase* page, Row& row)
{
    row.KonNd = static_cast<float>(Number(page->E_Nd));
    row.KonVyd = static_cast<float>(Number(page->E_Vyd));
    row.KonVxd = static_cast<float>(Number(page->E_Vxd));
    row.BrandbelastungEnable = false;
    row.Feuerwiderst = -1;
    row.Beflammungs = -1;
}

// The shared columns of the variant-1 and -2 dimension rows.
template <typename Row>
void ReadCentred(const TForm09_KonsolenabmessungenBase* p, Row& row)
{
    row.KonAr1 = Number(p->E_KonAr1);
    row.KonAr2 = Number(p->E_KonAr2);
    row.KonH = Number(p->E_KonH);
    row.KonB = Number(p->E_KonB);
    row.KonBoltDs = Number(p->E_KonDS);
    row.KonBoltAnz = Number(p->E_KonAnz);
    row.KonDxEnable = p->ChB_Kon_Dx->isChecked();
    row.KonDx = Number(p->E_Kon_Dx);
}

// Width, height and protrusions first; the caller puts its own columns in
// between as the table orders them, then calls ApplyCentredBolts.
template <typename Row>
void ApplyCentredSizes(DesignState& ds, TForm09_KonsolenabmessungenBase* p, const Row& row)
{
    PutWhole(p->E_KonAr1, ds.KonAr1, row.KonAr1);
    PutWhole(p->E_KonAr2, ds.KonAr2, row.KonAr2);
    PutWhole(p->E_KonH, ds.KonH, row.KonH);
    PutWhole(p->E_KonB, ds.KonB, row.KonB);
}

template <typename Row>
void ApplyCentredBolts(DesignState& ds, Services& sv, TForm09_KonsolenabmessungenBase* p, const Row& row)
{
    // Counts 2..10; a spacing the longest channel cannot hold is cut back.
    const int n = std::clamp(static_cast<int>(row.KonBoltAnz), kMinBracketBolts, kMaxCentredBracketBolts);
    const double s = std::min(row.KonBoltDs, static_cast<double>(MaxBracketBoltSpacing(ds, n)));
    PutWhole(p->E_KonDS, ds.KonBoltDs, s);
    p->E_KonAnz->setText(QString::number(n));
    ds.KonBoltAnz = n;
    p->ChB_Kon_Dx->setChecked(row.KonDxEnable);
    PutWhole(p->E_Kon_Dx, ds.KonDx, row.KonDx);
    SlideByTolerance(ds, p->variant(), row.KonDxEnable);
    if (ds.KonBerJ == p->variant()) PlaceBracketAfterLoad(ds, sv);
}
} // namespace

Menu09_1KonsolenabmessungenRow BracketRowAccess::ReadMenu09_1() const
{
    Menu09_1KonsolenabmessungenRow row;
    const auto* p = Form09_1_Konsolenabmessungen;
    if (!p) return row;
    ReadCentred(p, row);
    row.DruckpunktEnable = p->ChB_Druckpunkt->isChecked();
    row.KonBp = Number(p->E_KonBp);
    row.KonCp = Number(p->E_KonCp);
    return row;
}

void BracketRowAccess::ApplyMenu09_1(const Menu09_1KonsolenabmessungenRow& row)
{
    auto* p = Form09_1_Konsolenabmessungen;
    if (!p) return;
    ApplyCentredSizes(ds_, p, row);
    p->ChB_Druckpunkt->setChecked(row.DruckpunktEnable);
    PutWhole(p->E_KonBp, ds_.KonBp, row.KonBp);
    PutWhole(p->E_KonCp, ds_.KonCp, row.KonCp);
    ApplyCentredBolts(ds_, sv_, p, row);
}

Menu09_2KonsolenabmessungenRow BracketRowAccess::ReadMenu09_2() const
{
    Menu09_2KonsolenabmessungenRow row;
    const auto* p = Form09_2_Konsolenabmessungen;
    if (!p) return row;
    ReadCentred(p, row);
    row.KonRiAb = Number(p->E_2_KonA);
    return row;
}

void BracketRowAccess::ApplyMenu09_2(const Menu09_2KonsolenabmessungenRow& row)
{
    auto* p = Form09_2_Konsolenabmessungen;
    if (!p) return;
    ApplyCentredSizes(ds_, p, row);
    PutWhole(p->E_2_KonA, ds_.KonRiAb, row.KonRiAb);
    ApplyCentredBolts(ds_, sv_, p, row);
}

Menu09_3KonsolenabmessungenRow BracketRowAccess::ReadMenu09_3() const
{
    Menu09_3KonsolenabmessungenRow row;
    const auto* p = Form09_3_Konsolenabmessungen;
    if (!p) return row;
    row.KonX = Number(p->E_3_KonX);
    row.KonAr1 = Number(p->E_3_KonAr1);
    row.KonAr2 = Number(p->E_3_KonAr2);
    row.KonB = Number(p->E_3_KonB);
    row.DruckpunktEnable = p->ChB_3_Druckpunkt->isChecked();
    row.KonBp = Number(p->E_3_KonBp);
    row.KonCp = Number(p->E_3_KonCp);
    row.KonDxEnable = p->ChB_3_Kon_Dx->isChecked();
    row.KonDx = Number(p->E_3_Kon_Dx);
    return row;
}

void BracketRowAccess::ApplyMenu09_3(const Menu09_3KonsolenabmessungenRow& row)
{
    auto* p = Form09_3_Konsolenabmessungen;
    if (!p) return;
    PutWhole(p->E_3_KonX, ds_.KonX, row.KonX);
    PutWhole(p->E_3_KonAr1, ds_.KonAr1, row.KonAr1);
    PutWhole(p->E_3_KonAr2, ds_.KonAr2, row.KonAr2);
    PutWhole(p->E_3_KonB, ds_.KonB, row.KonB);
    p->ChB_3_Druckpunkt->setChecked(row.DruckpunktEnable);
    PutWhole(p->E_3_KonBp, ds_.KonBp, row.KonBp);
    PutWhole(p->E_3_KonCp, ds_.KonCp, row.KonCp);
    p->ChB_3_Kon_Dx->setChecked(row.KonDxEnable);
    PutWhole(p->E_3_Kon_Dx, ds_.KonDx, row.KonDx);
    SlideByTolerance(ds_, BracketVariant::General, row.KonDxEnable);
}

QList<Menu09_3BoltGridRow> BracketRowAccess::ReadBoltGrid() const
{
    QList<Menu09_3BoltGridRow> rows;
    const auto* p = Form09_3_Konsolenabmessungen;
    if (!p) return rows;
    const StringGrid* g = p->StrGrid_3_Kon;
    for (int r = 1; r < g->RowCount(); ++r) {
        double x = 0;
        ParseNumber(g->Cells(1, r), x);
        rows.append({QString(), g->Cells(0, r), static_cast<float>(x)});
    }
    return rows;
}

void BracketRowAccess::ApplyBoltGrid(const QList<Menu09_3BoltGridRow>& rows)
{
    auto* p = Form09_3_Konsolenabmessungen;
    if (!p || rows.isEmpty()) return;
    // The bolts in the order they stand on the plate, numbered so, as the
    // page's own commit sorts typed bolts: a file holding them out of order
    // would otherwise give a load group whose first and last bolt are not
    // its ends (a wrong extent and sliding range) and chains over bolts that
    // are no neighbours.
    std::vector<float> stored(1); // 1-based, as the places are numbered
    for (const Menu09_3BoltGridRow& r : rows.mid(0, kMaxGeneralBracketBolts)) stored.push_back(r.KonBoltX);
    QList<float> xs;
    for (int i : PlaceOrder(stored.data(), static_cast<int>(stored.size()) - 1)) xs << stored[static_cast<size_t>(i)];
    p->ShowBolts(xs);
    // The last row current in the name column: the commit clamps it and
    // places the loads; the names are not renumbered by it.
    p->StrGrid_3_Kon->SelectColumns(static_cast<int>(xs.size()), 0);
    p->CommitBoltCell();
}

Menu10_1KonsolenBelastungRow BracketRowAccess::ReadMenu10_1() const
{
    Menu10_1KonsolenBelastungRow row;
    const auto* p = Form10_1_KonsolenBelastung;
    if (!p) return row;
    row.KonAx = Number(p->E_First);
    row.KonAz = Number(p->E_Second);
    ReadLoads(p, row);
    return row;
}

void BracketRowAccess::ApplyMenu10_1(const Menu10_1KonsolenBelastungRow& row)
{
    PutLoads(ds_, Form10_1_KonsolenBelastung, row.KonAx, row.KonAz, row);
}

Menu10_2KonsolenBelastungRow BracketRowAccess::ReadMenu10_2() const
{
    Menu10_2KonsolenBelastungRow row;
    const auto* p = Form10_2_KonsolenBelastung;
    if (!p) return row;
    row.KonAy = Number(p->E_First);
    row.KonAz = Number(p->E_Second);
    ReadLoads(p, row);
    return row;
}

void BracketRowAccess::ApplyMenu10_2(const Menu10_2KonsolenBelastungRow& row)
{
    PutLoads(ds_, Form10_2_KonsolenBelastung, row.KonAy, row.KonAz, row);
}

Menu10_3KonsolenBelastungRow BracketRowAccess::ReadMenu10_3() const
{
    Menu10_3KonsolenBelastungRow row;
    const auto* p = Form10_3_KonsolenBelastung;
    if (!p) return row;
    row.KonAx = Number(p->E_First);
    row.KonAy = Number(p->E_Second);
    ReadLoads(p, row);
    row.KonMzd = static_cast<float>(Number(p->E_Mzd));
    row.KonMxd = static_cast<float>(Number(p->E_Mxd));
    row.KonMyd = static_cast<float>(Number(p->E_Myd));
    return row;
}

void BracketRowAccess::ApplyMenu10_3(const Menu10_3KonsolenBelastungRow& row)
{
    auto* p = Form10_3_KonsolenBelastung;
    PutLoads(ds_, p, row.KonAx, row.KonAy, row);
    if (!p) return;
    const auto moment = [](QLineEdit* e, float& field, float v) {
        field = v;
        e->setText(Hundredths(v));
    };
    moment(p->E_Mzd, ds_.KonMzd, row.KonMzd);
    moment(p->E_Mxd, ds_.KonMxd, row.KonMxd);
    moment(p->E_Myd, ds_.KonMyd, row.KonMyd);
}

} // namespace brevanto
