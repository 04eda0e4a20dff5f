#pragma once
// The pages' side of the project file: reads the rows of the channel,
// concrete, reinforcement and load pages from their controls and puts rows
// read from a file back onto them, as the pages' own loaders would (lists
// set from code run nothing, ticks and radio buttons run their click
// handlers). The data module holds its write guard around every apply, so
// the row writes of those handlers do nothing.
//
// The position list is the position page's grid, the project data the
// project-data dialog's controls.

#include "pages/BracketRows.h"
#include "project/PageRowAccess.h"

#include <functional>

namespace brevanto {

class CategoryPanel;
struct DesignState;
struct Services;

class PageRows : public PageRowAccess {
public:
    // `panel` gives the main window's side panel n (nullptr without one).
    PageRows(DesignState& ds, Services& sv, std::function<CategoryPanel*(int)> panel);

    // ---- Position list and project data (position page).
    QString CurrentPositionName() const override;
    QList<Menu01PositionRow> PositionList() const override;
    void ApplyPositionListToPages(const QList<Menu01PositionRow>& rows, const QString& current) override;
    QString PositionNameToRemove() const override;
    QString LoadNamePrefix() const override;
    QString ConcreteClassName(float cube) const override;
    Menu01ProjektverwaltungRow ReadMenu01ProjektverwaltungFromPages() const override;
    void ApplyMenu01ProjektverwaltungToPages(const Menu01ProjektverwaltungRow& row) override;

    // ---- Input pages.
    Menu02SchieneschraubeRow ReadMenu02SchieneschraubeFromPages() const override;
    void ApplyMenu02SchieneschraubeToPages(const Menu02SchieneschraubeRow& row) override;
    Menu03BetonRow ReadMenu03BetonFromPages() const override;
    void ApplyMenu03BetonToPages(const Menu03BetonRow& row) override;
    Menu04BewehrungRow ReadMenu04BewehrungFromPages() const override;
    void ApplyMenu04BewehrungToPages(const Menu04BewehrungRow& row) override;
    Menu05ZulagebewehrungRow ReadMenu05ZulagebewehrungFromPages() const override;
    void ApplyMenu05ZulagebewehrungToPages(const Menu05ZulagebewehrungRow& row) override;
    Menu06RbewehrungRow ReadMenu06RbewehrungFromPages() const override;
    void ApplyMenu06RbewehrungToPages(const Menu06RbewehrungRow& row) override;
    Menu07BelastungRow ReadMenu07BelastungFromPages() const override;
    void ApplyMenu07BelastungToPages(const Menu07BelastungRow& row) override;
    QList<Menu07LastGridRow> ReadMenu07LastGridFromPages() const override;
    void ApplyMenu07LastGridToPages(const QList<Menu07LastGridRow>& rows, int loadCount) override;

    // ---- Bracket pages (pages/BracketRows.h).
    Menu09_1KonsolenabmessungenRow ReadMenu09_1KonsolenabmessungenFromPages() const override { return bracket_.ReadMenu09_1(); }
    void ApplyMenu09_1KonsolenabmessungenToPages(const Menu09_1KonsolenabmessungenRow& r) override { bracket_.ApplyMenu09_1(r); }
    Menu09_2KonsolenabmessungenRow ReadMenu09_2KonsolenabmessungenFromPages() const override { return bracket_.ReadMenu09_2(); }
    void ApplyMenu09_2KonsolenabmessungenToPages(const Menu09_2KonsolenabmessungenRow& r) override { bracket_.ApplyMenu09_2(r); }
    Menu09_3KonsolenabmessungenRow ReadMenu09_3KonsolenabmessungenFromPages() const override { return bracket_.ReadMenu09_3(); }
    void ApplyMenu09_3KonsolenabmessungenToPages(const Menu09_3KonsolenabmessungenRow& r) override { bracket_.ApplyMenu09_3(r); }
    QList<Menu09_3BoltGridRow> ReadMenu09_3BoltGridFromPages() const override { return bracket_.ReadBoltGrid(); }
    void ApplyMenu09_3BoltGridToPages(const QList<Menu09_3BoltGridRow>& r) override { bracket_.ApplyBoltGrid(r); }
    Menu10_1KonsolenBelastungRow ReadMenu10_1KonsolenBelastungFromPages() const override { return bracket_.ReadMenu10_1(); }
    void ApplyMenu10_1KonsolenBelastungToPages(const Menu10_1KonsolenBelastungRow& r) override { bracket_.ApplyMenu10_1(r); }
    Menu10_2KonsolenBelastungRow ReadMenu10_2KonsolenBelastungFromPages() const override { return bracket_.ReadMenu10_2(); }
    void ApplyMenu10_2KonsolenBelastungToPages(const Menu10_2KonsolenBelastungRow& r) override { bracket_.ApplyMenu10_2(r); }
    Menu10_3KonsolenBelastungRow ReadMenu10_3KonsolenBelastungFromPages() const override { return bracket_.ReadMenu10_3(); }
    void ApplyMenu10_3KonsolenBelastungToPages(const Menu10_3KonsolenBelastungRow& r) override { bracket_.ApplyMenu10_3(r); }

    // The main window's bracket variant command for a stored variant; unset,
    // only the T-bolt group's layout and the design state follow.
    std::function<void(int variant)> bracketVariant;

    // ---- Design-state steps of the file commands.
    // The main window's fill of the pages (argument true for a new project).
    std::function<void(bool newProject)> fillInputForms;
    void ResetForNewProject() override;
    void ApplyBracketVariant(int variant) override;
    void ExpandCategoryPanel1() override;
    void RedrawChannelViews() override;

private:
    DesignState& ds_;
    Services& sv_;
    std::function<CategoryPanel*(int)> panel_;
    BracketRowAccess bracket_;
};

} // namespace brevanto
