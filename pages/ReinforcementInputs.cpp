/*
 * Supplies the fixed item lists of the stirrup inputs and sets caption, input and optional sign on
 * one line at the given height.
 */
#include "pages/ReinforcementInputs.h"

#include <QLabel>
#include <QWidget>

namespace brevanto {

QStringList StirrupDiameterItems()
{
    return {QStringLiteral("auto"), QStringLiteral("6"), QStringLiteral("8"),
            QStringLiteral("10"),   QStringLiteral("12"), QStringLiteral("14")};
}

QStringList StirrupCountItems()
{
    return {QStringLiteral("1"), QStringLiteral("2")};
}

void PlaceInputRow(QLabel* caption, QWidget* input, QLabel* sign, int top)
{
    constexpr int kRowHeight = 24;
    caption->setGeometry(10, top, 168, kRowHeight);
    input->setGeometry(180, top, 128, kRowHeight);
    // The sign starts 6 px after the input, which ends at 308; a null sign is skipped.
    if (sign) sign->setGeometry(314, top, 20, kRowHeight);
}

} // namespace brevanto
