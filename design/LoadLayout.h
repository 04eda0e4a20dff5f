#pragma once
// Positions of the loads (T-bolts) along the channel, x in mm from channel
// end 1. A load may not lie nearer than the end distance e of the outer
// anchors (ProfileTable column 4) to either channel end. While ResultsValid
// is 1 the positions of the last design run stay put.

namespace brevanto {

struct DesignState;
struct Services;

// Places the loads in LoadX from the load arrangement (read from the load
// page without a bracket) and copies load 1's values to the other loads of a
// pair or of continuous loads; advances the progress bar by 27.
void UpdateLoadLayout(DesignState& ds, Services& sv);

// LoadShiftMinX[p], LoadShiftMaxX[p] := range of the first load while the
// group slides; a sliding range VerschibDef that does not fit is cut to what
// fits and ScratchInt := 1 (else 0). With showFlag 1 and sliding switched on
// the usable half range goes back into VerschibDef (and KonDx with a
// bracket) and its edits.
void ComputeLoadSlidingRange(DesignState& ds, Services& sv, int p, int showFlag);

// Places the loads of the current profile into the governing position
// GoverningLoadX found by the design run.
void UpdateBoltPositions(DesignState& ds);

// ScratchInt := 0 when every load lies between the end distances of the
// current profile, 1 when a load is too near channel end 1, 2 when too near
// channel end 2 (the last offending load decides). Returns ScratchInt.
int CheckLoadPositions(DesignState& ds);

} // namespace brevanto
