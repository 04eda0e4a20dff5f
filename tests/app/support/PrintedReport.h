#pragma once
// A report printed as the engineer prints it: F2 (short form) or F3 (long
// form) in the main window opens the report window, which writes its
// report to a PDF file and closes.
#include "app/MainWindow.h"
#include "report/ReportRenderer.h"
#include "report/ReportWindow.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

namespace brevanto::test {

// True when the report of `kind` (ReportVariant::Short or Long) was written
// to `path`.
inline bool PrintReportToPdf(TForm00_Haupt* form, TForm_FR* report, int kind, const QString& path)
{
    bool written = false;
    QTimer::singleShot(0, report, [&] {
        written = WriteReportPdfFile(report->Report, path).ok();
        report->reject();
    });
    if (kind == ReportVariant::Long)
        form->LangformClick();
    else
        form->KurzformClick();
    QCoreApplication::processEvents();
    return written;
}

} // namespace brevanto::test
