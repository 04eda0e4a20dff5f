#pragma once
// Rules of the product range: they bound the inputs of a position and derive
// the dependent inputs (anchor count, bolt spacing, bolt length and size,
// edge distance and member thickness ranges, standard channel length,
// reinforcement leg lengths). None of them reports anything: each either
// writes its result into the design state or puts an allowed range into the
// shared cells RangeMin / RangeMax (ScratchInt for the length index), which
// the caller reads right after the call.
//
// Profiles p are 1..10, bolt sizes s are 1..7 (M8..M30), lengths in mm.

namespace brevanto {

struct DesignState;
struct Services;

// Profile whose bounds the pages and the load and bracket checks apply:
// profile 1 while the choice of profile is left to the program ("Alle
// Schienen"), else Schienenprofil.
int ProfileOfPageRanges(const DesignState& ds, Services& sv);

// Thinnest member profile p fits into: channel height plus the anchor below
// it plus the cover under the anchor. The member-thickness range starts here
// and a thinner member refuses the design run.
float MinMemberThickness(const DesignState& ds, int p);

// Room for the leg of the edge reinforcement across the member between the
// covers at the edges c1,1 and c1,2.
float ShearReinforcementLegRoom(const DesignState& ds);

// ResultsValid := 0 and the long and short report commands disabled; the
// result fields keep their values.
void InvalidateResults(DesignState& ds, Services& sv);

// AnzahlAnker of the current profile from the channel length (never fewer
// than 2 nor more than 50 anchors), taken as TakeAnchorCountFromPage takes
// it; the channel page's anchor-count edit shows it. Returns the count.
int UpdateAnchorCount(DesignState& ds, Services& sv);

// The anchor count the channel page shows is the current profile's. A count
// of the user's own (free length, count ticked) is also that of the profile
// the calculation reads a typed count of (ProfileOfPageRanges): over all
// channels, after a run that chose and shows another profile, the next run
// designs with the count on the page, not with one typed before the run.
void TakeAnchorCountFromPage(DesignState& ds, Services& sv, int count);

// With a free channel length (the length-type list not on its standard
// lengths) every profile whose count the user did not type takes the count
// its largest anchor spacing needs on the channel length; a typed count
// belongs to profile typedProfile alone (the profile the calculation works
// with). Standard lengths change nothing.
void CountAnchorsNotTyped(DesignState& ds, Services& sv, int typedProfile);

// MinBoltSpacing := smallest centre distance of two T-bolts of size s in
// profile p (150 for a combination the product does not list). Returns it.
float SetMinBoltSpacing(DesignState& ds, int p, int s);

// RangeMin, RangeMax := allowed bolt length of size s in profile p (both the
// current BoltLength when the combination is not listed); BoltLength is
// clamped into the range.
void ClampBoltLength(DesignState& ds, int p, int s);

// BoltLength := the next standard bolt length >= x; above 300 mm BoltLength
// stays as it was.
void RoundBoltLengthToStandard(DesignState& ds, float x);

// RangeMin := smallest bolt size of profile p for the bolt material chosen on
// the channel page (unchanged for a profile outside 1..10).
void SetMinBoltSize(DesignState& ds, Services& sv, int p);

// RangeMax := largest bolt size of profile p for the bolt material chosen on
// the channel page (0 for a profile outside 1..10).
void SetMaxBoltSize(DesignState& ds, Services& sv, int p);

// Bolt size `size` brought into the sizes profile p takes (those of
// SetMinBoltSize and SetMaxBoltSize), as the design run brings the user's
// size into each profile's while it chooses the profile; unchanged for a
// profile outside the families.
int BoltSizeWithinProfile(Services& sv, int p, int size);

// The bolt size the load-distance and bracket checks judge, and with them the
// bracket pages' bolt clearance, on the profile of ProfileOfPageRanges: the
// size the design run begins with there. While the program chooses the
// size, the smallest the profile takes (for the bolt material chosen); a
// size the user chose, brought into the profile's sizes while the program
// chooses the profile (an M16 chosen is an M12 in the 28/15).
int BoltSizeOfPageRanges(const DesignState& ds, Services& sv);

// Moves Durchmesser of the current profile, and the channel page's bolt list
// with it, into the sizes the profile chosen on the page takes.
void LimitBoltSizeChoice(DesignState& ds, Services& sv);

// RangeMin, RangeMax := allowed edge distance of the profile on the page.
void SetEdgeDistanceRange(DesignState& ds, Services& sv);

// RangeMin, RangeMax := allowed member thickness of the profile on the page.
void SetMemberThicknessRange(DesignState& ds, Services& sv);

// ChannelLength := the next standard channel length; ScratchInt := its
// position 0..15 in the channel page's length list. Returns the position.
int RoundChannelLengthToStandard(DesignState& ds);

// minSchenkelLgZ[p] raised to the leg length the supplementary tension
// reinforcement needs; RangeMin := spare length (0 when it was raised); the
// page's leg edit shows the leg.
void UpdateTensionReinforcementLeg(DesignState& ds, Services& sv, int p);

// The same for the edge reinforcement: minSchenkelLgQ[p], RangeMin, leg edit.
void UpdateShearReinforcementLeg(DesignState& ds, Services& sv, int p);

// Randabstand3 raised so that the leg of the edge reinforcement fits between
// the covers of both faces; the concrete page's edit shows it.
void FitEdgeDistanceToShearReinforcementLeg(DesignState& ds, Services& sv, int p);
// The edge distance c1,2 that fit leaves: Randabstand3 as it is where the leg
// fits, else the distance that just takes the leg.
float EdgeDistanceForShearReinforcementLeg(const DesignState& ds, int p);

// Longest channel a user may type: every offered profile must still reach it
// with at most 50 anchors, so the least of 49 x MaxAnchorSpacing[p] + 2 x end
// distance over the galvanised profiles 1..9 (which include the stainless
// ones).
float MaxUserChannelLength(const DesignState& ds);

// Bolt size the input pages work with: 0 while the channel page's bolt list
// shows "auto" (the design state then holds a placeholder), else Durchmesser
// of the current profile.
int BoltSizeOfPage(const DesignState& ds, Services& sv);

// MinBoltSpacing for the current profile and the page's bolt size (150 mm
// while "auto" shows). Returns it.
float SetPageMinBoltSpacing(DesignState& ds, Services& sv);

} // namespace brevanto
