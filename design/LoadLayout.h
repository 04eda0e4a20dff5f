#pragma once
// Positions of the loads (T-bolts) along the channel, x in mm from channel
// end 1. A load may not lie nearer than the end distance e of the outer
// anchors (ProfileTable column 4) to either channel end. While ResultsValid
// is 1 the positions of the last design run stay put.

#include "design/Arrays.h"

#include <algorithm>
#include <vector>

namespace brevanto {

struct DesignState;
class PageServices;
struct Services;

// Without a bracket the load page's arrangement list decides the arrangement:
// its shown text is matched against its four entries (Lasttyp := item + 1;
// no match leaves Lasttyp as it was). With a bracket nothing changes.
void ReadLoadArrangement(DesignState& ds, const PageServices& pages);
// The arrangement the load page's list shows: item + 1 of the entry its text
// matches, 0 for none.
int ShownLoadArrangement(const PageServices& pages);
// ReadLoadArrangement with the arrangement the list shows already read.
void TakeShownLoadArrangement(DesignState& ds, int shown);

// Places the loads in LoadX from the load arrangement (read from the load
// page without a bracket) and copies load 1's values to the other loads of a
// pair or of continuous loads; advances the progress bar by 27. A state that
// fails the validation (design/StateValidation.h) is left as it is.
void UpdateLoadLayout(DesignState& ds, Services& sv);
// The placing alone, by the arrangement Lasttyp holds: reads no page and
// moves no progress bar.
void LayOutLoads(DesignState& ds);

// Length of the load group from its first to its last load, mm (0 for a
// single load).
float LoadGroupExtent(const DesignState& ds);
// Room the group has on the channel of profile p (1..10): the channel
// length less the end distance at both ends, mm.
float LoadGroupRoom(const DesignState& ds, int p);
// The group fits between the end distances of profile p: wherever it
// slides, no load stands beyond one. False for NaN.
bool LoadGroupFitsProfile(const DesignState& ds, int p);

// LoadShiftMinX[p], LoadShiftMaxX[p] := range of the first load while the
// group slides; a sliding range VerschibDef that does not fit is cut to what
// fits and ScratchInt := 1 (else 0). With showFlag 1 and sliding switched on
// the usable half range goes back into VerschibDef (and KonDx with a
// bracket) and its edits. A profile outside 1..10 or a state that fails the
// validation changes nothing but ScratchInt := 0.
void ComputeLoadSlidingRange(DesignState& ds, Services& sv, int p, int showFlag);

// Places the loads of the current profile into the governing position
// GoverningLoadX found by the design run (none for a profile outside 1..10).
void UpdateBoltPositions(DesignState& ds);

// The numbers 1..n of the places x[1..n] in the order they stand, smallest
// first: places typed out of that order come in it, equal places and places
// that are no number (last) keep their numbering order. A dimension chain
// over them runs in this order, so that each of its intervals lies between
// neighbours.
std::vector<int> PlaceOrder(const float* x, int n);
// PlaceOrder of the bracket's bolts 1..n by where they stand along the
// channel (LoadX), n kept inside the load arrays.
template <class State>
std::vector<int> BracketBoltsInPlaceOrder(const State& ds, int n)
{
    return PlaceOrder(ds.LoadX.begin(), std::clamp(n, 0, kMaxLoads));
}

// ScratchInt := 0 when every load lies between the end distances of profile
// p, 1 when a load is too near channel end 1, 2 when too near channel end 2
// (the last offending load decides); 0 for a profile outside 1..10. Returns
// ScratchInt.
int CheckLoadPositions(DesignState& ds, int p);

} // namespace brevanto
