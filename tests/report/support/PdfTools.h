#pragma once
// The PDF tools of poppler-utils, run on a PDF the program wrote: the text
// (pdftotext -raw or -layout, one page or all), the word boxes (pdftotext
// -bbox), the font table (pdffonts), the document info (pdfinfo) and a page
// as a picture (pdftoppm).

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>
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

// The text of every page of `pdf` in `mode`, each page's text ending with
// the form feed pdftotext puts after a page. pdftotext takes a tenth of a
// second to start (poppler and its libraries), and a test often reads one
// report whole and then its first page: a document's text is read once and
// kept for the last few documents, known by their bytes (a file written
// anew under the same name is read anew).
inline QStringList PdfPageTexts(const QString& pdf, const QString& mode)
{
    const auto run = [&] {
        return RunTool(QStringLiteral("pdftotext"), {mode, QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                     QStringLiteral("-")});
    };
    const auto pagesOf = [](const QString& text) {
        QStringList pages = text.split(QLatin1Char('\f'));
        // What follows the last page's form feed is no page.
        if (pages.size() > 1 && pages.last().isEmpty())
            pages.removeLast();
        for (qsizetype i = 0; i < pages.size(); ++i)
            if (i + 1 < pages.size() || text.endsWith(QLatin1Char('\f')))
                pages[i] += QLatin1Char('\f');
        return pages;
    };
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return pagesOf(run());
    const QByteArray key = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) + mode.toUtf8();
    static std::vector<std::pair<QByteArray, QStringList>> read;
    for (const auto& [known, pages] : read)
        if (known == key)
            return pages;
    const QString text = run();
    QStringList pages = pagesOf(text);
    if (!text.startsWith(QLatin1Char('<'))) { // not "<pdftotext did not finish>"
        if (read.size() >= 8)
            read.erase(read.begin());
        read.emplace_back(key, pages);
    }
    return pages;
}

// The text of page `page` (0: all pages), in reading order (-raw) or as
// the rows stand on the page (-layout).
inline QString PdfText(const QString& pdf, int page = 0, const QString& mode = QStringLiteral("-raw"))
{
    const QStringList pages = PdfPageTexts(pdf, mode);
    if (page <= 0)
        return pages.join(QString());
    return page <= pages.size() ? pages[page - 1] : QString();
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
