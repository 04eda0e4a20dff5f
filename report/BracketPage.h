#pragma once
// The bracket page of the long form: the bracket drawn on "Page2" in two
// views (the member face with the base plate, bolts, compressed zone and
// bracket loads; a section across the channel, one for the slab-top and
// general brackets and one for the slab-edge bracket), then two numbered
// text sections: the bracket's input data with its bolt positions and the
// actions on the bracket moved to the channel axis.

#include "report/ReportInputs.h"

namespace brevanto {

struct DesignState;

// The bracket drawing and its texts, called by the figure set-up with the
// member's centring margin x0 and the top y; the drawing keeps the member's
// scale. A drawing whose top would rise over the page header (above y 90)
// moves down, texts included, without rescaling; views that would run past
// the left or right edge of the printable area move across, and views wider
// than it are drawn at a smaller scale, until they fit. Counts the build's
// sections on (two sections) and leaves ReportCursorY on the last text row.
void DrawBracketView(const ReportBuild& b, float x0, float y);

// The long form's bracket page on the page just made: the figure set-up
// with kind 2, then the cursor one row (base + two gaps) further. Nothing
// without a bracket variant.
void AddBracketPage(ReportBuild& b);

} // namespace brevanto
