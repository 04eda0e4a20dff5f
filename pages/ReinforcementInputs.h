#pragma once
// What the supplementary and the edge reinforcement page share: the item
// lists of the stirrup inputs, the diameter sign and the row layout of
// label, input and unit sign.

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace brevanto {

// "auto", "6", "8", "10", "12", "14": item 0 lets the design run choose.
QStringList StirrupDiameterItems();
// "1", "2": stirrups per anchor.
QStringList StirrupCountItems();
// The diameter sign shown beside the diameter list.
inline const QString kDiameterSign = QStringLiteral("\u2205");

// Places one input row of a group box: the caption at the left, the input
// beside it and, when given, a unit or formula sign after the input.
void PlaceInputRow(QLabel* caption, QWidget* input, QLabel* sign, int top);

} // namespace brevanto
