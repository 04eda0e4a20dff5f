#pragma once
// What the bracket pages (dimensions and loads of every variant) share: the
// columns of their rows and the limits of the bracket's size.

#include "design/DesignState.h"

namespace brevanto {

// Columns of a row: caption, symbol, edit; the width of the group boxes.
inline constexpr int kLabelX = 8, kSymbolX = 196, kEditX = 226, kEditW = 80, kBoxW = 330;
// Largest protrusion behind and in front of the channel, height and width, mm.
inline constexpr float kMaxProtrusionBack = 350, kMaxProtrusionFront = 500, kMaxHeight = 500,
                       kMaxWidth = 500;

// Width of the chosen channel profile, mm.
inline float ChannelWidth(const DesignState& ds) { return ds.ProfileTable[ds.Schienenprofil][2]; }

} // namespace brevanto
