#pragma once
// The bracket pages' side of the project file: each bracket table's row read
// from the pages and put back onto them, as the page row access of the data
// module asks for it (project/PageRowAccess.h). The page row access of the
// shell forwards its bracket methods here.
//
// A read takes the edit texts and ticks as the page shows them. An apply
// sets the edits and the design state, ticks the boxes (their handlers run
// when a tick changes; the caller's write guard holds their row writes back),
// brings counts from a file into range, and for variants 1 and 2 places the
// bolts and loads from the loaded width, spacing and count.

#include "project/ProjectRows.h"

#include <QList>

namespace brevanto {

struct DesignState;
struct Services;

class BracketRowAccess {
public:
    BracketRowAccess(DesignState& ds, Services& sv) : ds_(ds), sv_(sv) {}

    Menu09_1KonsolenabmessungenRow ReadMenu09_1() const;
    void ApplyMenu09_1(const Menu09_1KonsolenabmessungenRow& row);
    Menu09_2KonsolenabmessungenRow ReadMenu09_2() const;
    void ApplyMenu09_2(const Menu09_2KonsolenabmessungenRow& row);
    Menu09_3KonsolenabmessungenRow ReadMenu09_3() const;
    void ApplyMenu09_3(const Menu09_3KonsolenabmessungenRow& row);
    QList<Menu09_3BoltGridRow> ReadBoltGrid() const;
    // No rows keeps the grid as it stands (the variant command's defaults).
    void ApplyBoltGrid(const QList<Menu09_3BoltGridRow>& rows);
    Menu10_1KonsolenBelastungRow ReadMenu10_1() const;
    void ApplyMenu10_1(const Menu10_1KonsolenBelastungRow& row);
    Menu10_2KonsolenBelastungRow ReadMenu10_2() const;
    void ApplyMenu10_2(const Menu10_2KonsolenBelastungRow& row);
    Menu10_3KonsolenBelastungRow ReadMenu10_3() const;
    void ApplyMenu10_3(const Menu10_3KonsolenBelastungRow& row);

private:
    DesignState& ds_;
    Services& sv_;
};

} // namespace brevanto
