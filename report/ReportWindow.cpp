#include "report/ReportWindow.h"

namespace brevanto {

TForm_FR* Form_FR = nullptr;

TForm_FR::TForm_FR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_FR"));
}

void TForm_FR::FormShow() {}

} // namespace brevanto
