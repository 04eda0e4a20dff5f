#pragma once
// Steps the bracket pages and the bracket variant commands share: where the
// T-bolts sit on the bracket and the loads on the channel, the clearance of a
// bolt from the bracket's ends, and the limits of a bolt spacing.

#include <optional>

class QLineEdit;
class QString;

namespace brevanto {

struct DesignState;
struct Services;

// Variants 1 and 2: bolts centred on the bracket width (KonBoltX 1..n from
// KonB, KonBoltDs, KonBoltAnz) and the bolt group centred on the channel
// (LoadX 1..n).
void PlaceBracketBolts(DesignState& ds);
void PlaceBracketLoads(DesignState& ds);

// What a dimension load of variant 1 or 2 leaves behind: the bolts and loads
// placed from the loaded width, spacing and count, the load count, spacing and
// arrangement (pair for two bolts, else continuous) and the layout. Draws
// nothing.
void PlaceBracketAfterLoad(DesignState& ds, Services& sv);

// Least distance of a general bracket's bolt from the bracket's ends: 10 mm
// plus the radius of the bolt size the input checks judge (the smallest the
// profile takes while "auto" shows, on profile 1 while "all channels"
// shows), so that a bolt the page takes is one the checks take.
float BracketBoltMargin(const DesignState& ds, Services& sv);

// Largest bolt spacing of variants 1 and 2: the group of `count` bolts must
// fit the longest channel the channel page accepts, so that the spacing
// multiplied out stays a sane number of millimetres.
float MaxBracketBoltSpacing(const DesignState& ds, int count);

// Counts a file may hold: 2..10 bolts for variants 1 and 2.
inline constexpr int kMinBracketBolts = 2;
inline constexpr int kMaxCentredBracketBolts = 10;
inline constexpr int kMaxGeneralBracketBolts = 50;

} // namespace brevanto

namespace brevanto {

// ---- Commits shared by the bracket dimension pages.
// One limit of a length commit: a text beyond `value` either brings the
// previous value back (`keepPrevious`) or is set to the limit.
struct LengthLimit {
    float value;
    bool keepPrevious;
};
// Reads `edit` as whole millimetres into `field`, tests the lower limit then
// the upper one, and writes each replacement into the edit and the field,
// so that both agree. False when the text does not convert (box shown).
bool CommitBracketLength(DesignState& ds, QLineEdit* edit, float& field, std::optional<LengthLimit> lower,
                         std::optional<LengthLimit> upper);
// Sliding tolerance: KonDx from `edit` (decimal), copied into VerschibDef
// and the load page's edit, the layout and the sliding range, whose
// reduction is announced by the warning box. False when the text does not
// convert.
bool CommitSlidingTolerance(DesignState& ds, Services& sv, QLineEdit* edit);
// The bracket's sliding tolerance KonDx becomes the sliding range of its
// loads, VerschibDef, and the load page's edit shows it.
void SlideByBracketTolerance(DesignState& ds);
// With a bracket, its own page's sliding tick decides whether its loads
// slide (VerschibDefEnable) and, ticked, by its tolerance (VerschibDef :=
// KonDx). The load page's range, which a position made as a copy of a
// channel position still holds, or which the position shown before left,
// never reaches a bracket: the position designs the same whether it was
// just made, chosen again or reopened.
void SlideAsBracketTicks(DesignState& ds, bool ticked);
// The layout after a sliding tick (unless SilentCommit is 1): arrangement
// `arrangement`, layout, sliding range, warning, bracket redraw.
void LayOutAfterSlidingTick(DesignState& ds, Services& sv, int arrangement);
// Upper limit of the pressure strip's width or distance: c1,1 less the
// other strip value less the channel width.
float StripLimit(const DesignState& ds, float otherStripValue);
} // namespace brevanto
