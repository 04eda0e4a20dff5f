#pragma once
// What the data module asks of the pages and of the shell: whole typed rows,
// one pair of functions per page table, and the few design-state steps the
// file commands run. The input pages implement it; the data module never
// reaches a control itself.
//
// Read...FromPages: the row as the page shows it now, every column filled
// (the writer picks the columns that apply). The control behind each field is
// named in ProjectRows.h; design-state values are named below.
//
// Apply...ToPages: puts a row read from the file onto the page and into the
// design state, as the page's loader does it: list items selected by index,
// edits showing the numbers, ticks and radio buttons set (which runs their
// click handlers). The data module holds its write guard around every apply,
// so the row writes of those handlers do nothing; their other effects (the
// design state, redraws, checks) run. Every value has passed the read limits
// of ProjectRows.cpp: indices lie inside their lists, counts inside 2..50 or
// 1..50, numbers are finite.

#include "project/ProjectRows.h"

#include <QList>
#include <QString>

namespace brevanto {

class PageRowAccess {
public:
    virtual ~PageRowAccess() = default;

    // ---- Position list: Form01_Projektverwaltung.StrGrid, the one place
    // every operation asks which position it serves.
    // Column 0 of row CurrentPositionRow.
    virtual QString CurrentPositionName() const = 0;
    // Grid rows 1..n: name (column 0), piece count (column 1), bracket
    // variant (column 2).
    virtual QList<Menu01PositionRow> PositionList() const = 0;
    // LoadAll_Menu01_Position: refills the grid with these rows in this
    // order, rebuilds the position tree (RebuildPositionTree), makes the
    // position named `current` current (the last one when no row has that
    // name) and sets the design state's KonBerJ to its variant.
    virtual void ApplyPositionListToPages(const QList<Menu01PositionRow>& rows,
                                          const QString& current = QString()) = 0;
    // Name shown in Form01_PositionEntfernen.L_PositionEnt while a position
    // is being removed.
    virtual QString PositionNameToRemove() const = 0;
    // Form07_Belastung.LoadNamePrefix ("Last " / "Load ").
    virtual QString LoadNamePrefix() const = 0;
    // The concrete class of characteristic cube strength `cube` (N/mm²) as
    // the class list of the concrete page names it.
    virtual QString ConcreteClassName(float cube) const
    {
        return QString::number(double(cube)) + QStringLiteral(" N/mm²");
    }

    // ---- Project data: Form01_Projektdaten. Read: E_Bauvorhaben (for the
    // first insert of a project the caption of the first column of
    // VST_Form01), E_Bauteil, M_BuroFirma, E_Bearbeiter, the date of DTP.
    // Apply: the same controls and the tree caption.
    virtual Menu01ProjektverwaltungRow ReadMenu01ProjektverwaltungFromPages() const = 0;
    virtual void ApplyMenu01ProjektverwaltungToPages(const Menu01ProjektverwaltungRow& row) = 0;

    // ---- Form02_SchieneSchraube. Schienenprofil and Durchmesser are the
    // item indices of CB_Schienenprofil and CB_Durchmesser (0 "Alle
    // Schienen" / "auto" stays 0). Apply as Load_Menu02_Schieneschraube: the
    // material first (fills the profile list), then profile, length mode,
    // anchor ticks and count, bolt material and size, then by KonsoleEnable
    // the stand-off or the slotted-hole group.
    virtual Menu02SchieneschraubeRow ReadMenu02SchieneschraubeFromPages() const = 0;
    virtual void ApplyMenu02SchieneschraubeToPages(const Menu02SchieneschraubeRow& row) = 0;

    // ---- Form03_Beton. BetonLeicht, BetonRohdichteEnable and BetonRohdichte
    // are written, never applied. Apply edges in the order 4, 3, 1, 2: the
    // distance into the design state and the edit, then the tick.
    virtual Menu03BetonRow ReadMenu03BetonFromPages() const = 0;
    virtual void ApplyMenu03BetonToPages(const Menu03BetonRow& row) = 0;

    // ---- Form04_Bewehrung: RB_Unbewehrter, RB_Normal, RB_Dicht
    // (ReinforcementDensity 1, 2, 3).
    virtual Menu04BewehrungRow ReadMenu04BewehrungFromPages() const = 0;
    virtual void ApplyMenu04BewehrungToPages(const Menu04BewehrungRow& row) = 0;

    // ---- Form05_Zulagebewehrung. zbzLb is the design state's zbzLb of the
    // current profile. Verbund (CB_Verbund) feeds the design state's
    // TensionReinforcementBond (index + 1). With ZbewehrungEnable false
    // apply only the tick and the disabled states.
    virtual Menu05ZulagebewehrungRow ReadMenu05ZulagebewehrungFromPages() const = 0;
    virtual void ApplyMenu05ZulagebewehrungToPages(const Menu05ZulagebewehrungRow& row) = 0;

    // ---- Form06_Randbewehrung. rbqLbZ is the design state's rbqLbZ of the
    // current profile. Verbund2 (CB_Verbund2) feeds the design state's
    // Verbund (index + 1).
    virtual Menu06RbewehrungRow ReadMenu06RbewehrungFromPages() const = 0;
    virtual void ApplyMenu06RbewehrungToPages(const Menu06RbewehrungRow& row) = 0;

    // ---- Form07_Belastung: CB_Lasttyp, ChB_Bemes, E_WertYG, E_WertYQ,
    // E_Lastabst, E_AnzahlLast, ChB_VerschibDef, E_VerschibDef.
    virtual Menu07BelastungRow ReadMenu07BelastungFromPages() const = 0;
    virtual void ApplyMenu07BelastungToPages(const Menu07BelastungRow& row) = 0;

    // ---- Load list: one row per row of the load grid StrGrid, from the
    // design state's load arrays (KraftN of the chosen profile, KraftVy,
    // KraftVx, KraftX1, LastNg..LastVxq; KraftX2 = KraftX1). LastNames are
    // renamed by the data module (prefix + row number).
    virtual QList<Menu07LastGridRow> ReadMenu07LastGridFromPages() const = 0;
    // Fills the grid with the rows (design or characteristic columns by
    // BemesEnable), sets AnzahlLast to `loadCount` (the stored count for
    // continuous loads, else the number of rows), then CB_LasttypChange and
    // CommitGridCell.
    virtual void ApplyMenu07LastGridToPages(const QList<Menu07LastGridRow>& rows, int loadCount) = 0;

    // ---- Bracket pages (variants 1..3), controls as named in ProjectRows.h.
    virtual Menu09_1KonsolenabmessungenRow ReadMenu09_1KonsolenabmessungenFromPages() const = 0;
    virtual void ApplyMenu09_1KonsolenabmessungenToPages(const Menu09_1KonsolenabmessungenRow& row) = 0;
    virtual Menu09_2KonsolenabmessungenRow ReadMenu09_2KonsolenabmessungenFromPages() const = 0;
    virtual void ApplyMenu09_2KonsolenabmessungenToPages(const Menu09_2KonsolenabmessungenRow& row) = 0;
    virtual Menu09_3KonsolenabmessungenRow ReadMenu09_3KonsolenabmessungenFromPages() const = 0;
    virtual void ApplyMenu09_3KonsolenabmessungenToPages(const Menu09_3KonsolenabmessungenRow& row) = 0;
    // Bolt grid StrGrid_3_Kon: BoltNames column 0, KonBoltX.
    virtual QList<Menu09_3BoltGridRow> ReadMenu09_3BoltGridFromPages() const = 0;
    virtual void ApplyMenu09_3BoltGridToPages(const QList<Menu09_3BoltGridRow>& rows) = 0;
    virtual Menu10_1KonsolenBelastungRow ReadMenu10_1KonsolenBelastungFromPages() const = 0;
    virtual void ApplyMenu10_1KonsolenBelastungToPages(const Menu10_1KonsolenBelastungRow& row) = 0;
    virtual Menu10_2KonsolenBelastungRow ReadMenu10_2KonsolenBelastungFromPages() const = 0;
    virtual void ApplyMenu10_2KonsolenBelastungToPages(const Menu10_2KonsolenBelastungRow& row) = 0;
    virtual Menu10_3KonsolenBelastungRow ReadMenu10_3KonsolenBelastungFromPages() const = 0;
    virtual void ApplyMenu10_3KonsolenBelastungToPages(const Menu10_3KonsolenBelastungRow& row) = 0;

    // ---- Design-state steps of the file commands.
    // New: SetDefaultDesignState, KonsoleV0Click, FillInputFormsFromState
    // with the full reset (project data cleared with today's date, the
    // position list one default position, which is current).
    virtual void ResetForNewProject() = 0;
    // The bracket variant command KonsoleV0Click..KonsoleV3Click for a stored
    // variant (its own table writes are held back during Open).
    virtual void ApplyBracketVariant(int variant) = 0;
    // Save As: expands CategoryPanel1 (its handler clears the results and
    // redraws).
    virtual void ExpandCategoryPanel1() = 0;
    // Open, last step.
    virtual void RedrawChannelViews() = 0;
};

} // namespace brevanto
