#pragma once
// The PDF tools of poppler-utils, run on a PDF the program wrote: the text
// (pdftotext -raw or -layout, one page or all), the word boxes (pdftotext
// -bbox), the font table (pdffonts), the document info (pdfinfo) and a page
// as a picture (pdftoppm).

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace brevanto::testing {

inline QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of page `page` (0: all pages), in reading order (-raw) or as
// the rows stand on the page (-layout).
inline QString PdfText(const QString& pdf, int page = 0, const QString& mode = QStringLiteral("-raw"))
{
    QStringList args{mode, QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << pdf << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), args);
}

// Page `page` (1-based) drawn at `dpi` dots per inch.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi = 36)
{
    const QString base = pdf + QStringLiteral("-p") + QString::number(page);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

inline QString PdfInfo(const QString& pdf) { return RunTool(QStringLiteral("pdfinfo"), {pdf}); }
inline QString PdfFonts(const QString& pdf) { return RunTool(QStringLiteral("pdffonts"), {pdf}); }

struct PdfWord {
    int page;
    double xMin, yMin, xMax, yMax; // points from the paper's top-left corner
    QString text;
};

inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression pageRe(QStringLiteral("<page "));
    static const QRegularExpression wordRe(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(pageRe))
            ++page;
        const auto m = wordRe.match(line);
        if (m.hasMatch())
            words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble(),
                             m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
    }
    return words;
}

// Report units (96 per inch, from the printable area's corner) in PDF points
// from the paper's corner.
inline double PointsOf(double units) { return (units + 10.0 * 3.77953) * 72.0 / 96.0; }

} // namespace brevanto::testing
