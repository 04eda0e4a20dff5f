/*
 * Finds pages by name, fills in the placeholders of finished pages and turns symbol-font codes
 * into Unicode characters. NumberPages passes each text cell through ResolvePlaceholders, so it
 * must run when the page count is final.
 */
#include "report/ReportModel.h"

namespace brevanto {

// The pointer goes into the `pages` vector, so adding or clearing pages can leave it dangling.
ReportPage* ReportDocument::findPage(const QString& name)
{
    for (ReportPage& page : pages)
        if (page.name == name)
            return &page;
    return nullptr;
}

QString ResolvePlaceholders(const QString& text, int pageIndex, int pageCount, const QDate& date)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out = text;
    // The index counts from 0, the printed number from 1: index 2 of 5 pages prints 3.
    out.replace(QLatin1String(kPagePlaceholder), QString::number(pageIndex + 1));
    out.replace(QLatin1String(kTotalPagesPlaceholder), QString::number(pageCount));
    out.replace(QLatin1String(kDatePlaceholder), date.toString(QStringLiteral("dd.MM.yyyy")));
    return out;
}

void NumberPages(ReportDocument& doc)
{
    const int count = static_cast<int>(doc.pages.size());
    for (int i = 0; i < count; ++i)
        for (ReportItem& item : doc.pages[static_cast<size_t>(i)].items)
            if (auto* cell = std::get_if<ReportTextCell>(&item))
                cell->text = ResolvePlaceholders(cell->text, i, count, doc.date);
}

QString SymbolFontText(const QString& text)
{
    if (text.size() != 1)
        return text;
    // The Greek letters of the symbol font's Latin positions, upper and
    // lower case in the same order.
    static const char16_t latin[] = u"ABCDEFGHIKLMNOPQRSTUWXYZabcdefghiklmnopqrstuwxyz";
    // Must stay parallel to `latin`: C at index 2 gives Χ. J and V, in either case, have no entry
    // and come back unchanged.
    static const char16_t greek[] = u"ΑΒΧΔΕΦΓΗΙΚΛΜΝΟΠΘΡΣΤΥΩΞΨΖαβχδεφγηικλμνοπθρστυωξψζ";
    const char16_t c = text.at(0).unicode();
    for (size_t i = 0; latin[i]; ++i)
        if (latin[i] == c)
            return QString(QChar(greek[i]));
    switch (c) {
    case 0xA3: return QStringLiteral("≤");
    case 0xB3: return QStringLiteral("≥");
    case 0xB1: return QStringLiteral("±");
    default: return text;
    }
}

} // namespace brevanto
