#pragma once
// Labels of the report drawings kept clear of what they would cross. The
// drawings place every label at its own place (beside its arrow,
// centred over its dimension, under its view); a label that lands on a
// line or on another text there moves to the nearest free place close by,
// and every other label stays where it stands.

#include "report/ReportModel.h"

namespace brevanto {

// Moves each drawing label of the page (a text cell marked `label`) that
// runs into a line or into another text by the smallest step, within
// `reach` report units in any of the four directions, that clears it; a
// label with no free place within reach stays, beside what it labels.
void SettleDrawingLabels(ReportPage& page, float reach = 40);

// The same for every page of a document.
void SettleDrawingLabels(ReportDocument& doc, float reach = 40);

} // namespace brevanto
