#pragma once
// The built-in product tables of the channel series. They are constants of
// the product, stored into the design state by the defaults and never
// changed afterwards; no data file is read.

namespace brevanto {

struct DesignState;

// Mean modulus of the concrete classes, nut, washer, anchor and profile
// tables, shortest channel lengths, partial factors and the pull-out factors
// of the concrete classes.
void StoreSectionAndFactorTables(DesignState& ds);

// Bond strengths, bolt resistances by material, size and profile, and the
// remaining per-profile resistances, cone values and edge factors.
void StoreResistanceTables(DesignState& ds);

// Longest channel a free (user-defined) length may have, mm: the shortest of
// the channels that take 50 anchors at the largest spacing of an offered
// profile (9850 mm, profile 28/15). Longer channels, and longer load groups,
// have more anchors or load steps than the design keeps.
float LongestFreeChannelLength();

} // namespace brevanto
