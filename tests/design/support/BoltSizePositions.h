#pragma once
// The bolt sizes by their position in the product's tables (1 M8 .. 7 M30),
// written out by the tests that read those tables rather than taken from the
// program's own constants.

namespace brevanto::test::bolt_positions {
inline constexpr int M8 = 1, M10 = 2, M12 = 3, M16 = 4, M20 = 5, M24 = 6, M30 = 7;
} // namespace brevanto::test::bolt_positions
