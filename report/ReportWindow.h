#pragma once
// The report window: preview, zoom, paging and printing of the short and the
// long report. The report commands show it maximised and modal; until the
// report is built here, showing it builds nothing.

#include "design/Arrays.h"
#include "design/Services.h"

#include <QDialog>
#include <QString>
#include <cstdint>

namespace brevanto {

class TForm_FR : public QDialog {
    Q_OBJECT
public:
    explicit TForm_FR(QWidget* parent = nullptr);

    // Builds the report chosen by ReportKind and shows the preview.
    virtual void FormShow();

    // 0 until FormShow has done its one-time set-up.
    uint8_t PageInitialised = 0;
    // Report texts 765..964 of the current language, set by the language
    // routines and read while a report is built.
    Arr<QString, 965> ReportTexts;
};

extern TForm_FR* Form_FR;

// What the calculation asks of the report window: the defaults of a new
// project make it repeat its one-time set-up when it is next shown.
class ReportWindowServices : public ReportServices {
public:
    void ClearPageInitialised() override
    {
        if (Form_FR)
            Form_FR->PageInitialised = 0;
    }
};

} // namespace brevanto
