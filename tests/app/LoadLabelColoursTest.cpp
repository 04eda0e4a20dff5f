// The load labels read, on screen and on paper. Over the positions whose
// reports and views are checked for crowding (each bracket variant, the
// edge reinforcements, characteristic loads, fifty loads), every label of a
// load stands 4.5 : 1 or more (WCAG contrast) from what it stands on, and
// its colour still tells the load's kind: red for N and Mz, blue for Vy
// and My, green for Vx and Mx.
//
// On screen a label stands on the box the canvas paints under its text:
// the channel views and the bracket views in each view mode, recorded as
// drawn and as the hover repaints them. On paper what a label stands on is
// read from the painted page: the page is painted as the PDF is, once as it
// is and once with the load labels' letters left out; where the two differ
// inside a label's room are its letters, and the second picture shows what
// lies under them (the member's grey, the bracket plate, the paper, a box
// of the label's own).
#include "design/DerivedValues.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DimensionLabels.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/LayoutPositions.h"
#include "widgets/ReadableColours.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <map>
#include <string>
#include <variant>
#include <vector>

using namespace brevanto;
using brevanto::testing::FiftyLoads;
using brevanto::testing::kLayoutCases;
using brevanto::testing::LayoutCase;
using brevanto::testing::LongFormPosition;
using brevanto::testing::LongFormReport;

namespace {

// The symbol of a load's label ("N", "Vy", "Vx", "Mx", "My", "Mz") followed
// by a design or characteristic index, as in "Vxd1=0,63kN", "Nq1",
// "Mzd = 0,50kNm"; empty for any other text.
QString LoadSymbol(const QString& text)
{
    static const QRegularExpression label(QStringLiteral("^(N|V[xy]|M[xyz])[dgq]"));
    return label.match(text).captured(1);
}

// Empty when the label `text` in `colour` reads on `background` and shows
// its load's colour; else what is wrong.
QString ColourFault(const QString& text, const QColor& colour, const QColor& background)
{
    const QString symbol = LoadSymbol(text);
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    const bool red = r > g && r > b, green = g > r && g > b, blue = b > r && b > g;
    const bool shows = symbol == QLatin1String("N") || symbol == QLatin1String("Mz")   ? red
                       : symbol == QLatin1String("Vy") || symbol == QLatin1String("My") ? blue
                                                                                        : green;
    if (!shows)
        return QStringLiteral("\"%1\" in %2 does not show its load's colour").arg(text, colour.name());
    const double ratio = ContrastRatio(colour, background);
    if (ratio < kReadableText)
        return QStringLiteral("\"%1\" in %2 on %3: %4 : 1")
            .arg(text, colour.name(), background.name())
            .arg(ratio, 0, 'f', 2);
    return {};
}

std::vector<LayoutCase> Cases()
{
    std::vector<LayoutCase> cases(std::begin(kLayoutCases), std::end(kLayoutCases));
    cases.push_back({"FiftyLoads", FiftyLoads});
    return cases;
}

// ---- Screen ----------------------------------------------------------------------

// Every fault of the load labels recorded, one line each; counts the load
// labels into `labels`.
QStringList ScreenFaults(const QVector<Primitive>& primitives, int& labels)
{
    QStringList faults;
    for (const Primitive& p : primitives) {
        if (p.kind != Primitive::Text || LoadSymbol(p.text).isEmpty())
            continue;
        ++labels;
        if (p.brush.alpha() != 255)
            faults << QStringLiteral("\"%1\" stands on no opaque box").arg(p.text);
        else if (const QString fault = ColourFault(p.text, p.font.color, p.brush); !fault.isEmpty())
            faults << fault;
    }
    return faults;
}

struct LoadLabelsOnScreen : ::testing::TestWithParam<LayoutCase> {};

TEST_P(LoadLabelsOnScreen, ReadOnTheirBoxesInTheirLoadsColoursInEveryViewMode)
{
    const LayoutCase& c = GetParam();
    LongFormPosition position(c.change);
    DesignState& ds = position.ds;
    Services& sv = position.fake.sv;
    const auto check = [&](const char* tab, const std::vector<int>& modes, auto paint, auto hover) {
        int labels = 0;
        for (const int mode : modes) {
            ds.CurrentViewMode = mode;
            RecordingCanvas drawn(LabelTextExtent);
            paint(drawn);
            const QStringList faults = ScreenFaults(drawn.primitives(), labels);
            EXPECT_TRUE(faults.isEmpty()) << c.name << ", " << tab << " views, mode " << mode << ":\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
            // The hover repaints the labels of the views shown, none
            // highlighted.
            RecordingCanvas repainted(LabelTextExtent);
            hover(repainted);
            const QStringList again = ScreenFaults(repainted.primitives(), labels);
            EXPECT_TRUE(again.isEmpty()) << c.name << ", " << tab << " views, mode " << mode << ", repainted:\n"
                                         << again.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_GT(labels, 0) << c.name << ", " << tab << " views: no load label drawn";
    };
    const float w = 1170, h = 1000;
    // The picture's record and what it left: the hover reads them.
    PictureInputs record;
    PictureOutputs out;
    const auto paintWith = [&](const PictureSteps& steps, Canvas& canvas, QSizeF area) {
        out = {};
        steps.derive(ds, sv.pages, {area},
                     [&canvas](const QString& text, const CanvasFont& font) { return canvas.measure(text, font); },
                     record);
        steps.paint(record, canvas, out);
    };
    check("channel", {ViewLayout::All, ViewLayout::Front, ViewLayout::Plan, ViewLayout::Section},
          [&](Canvas& canvas) { paintWith(kChannelPicture, canvas, QSizeF(w, h)); },
          [&](Canvas& canvas) { HoverChannelLabels({record.state(), record.values, out.labels}, canvas, sv.pages, -50, -50); });
    if (ds.KonBerJ > 0) {
        // The bracket tab draws the loads the core laid out, as in the
        // program.
        UpdateDerivedValues(ds, sv);
        const PictureSteps bracket{DeriveBracketPicture, PaintBracketPicture};
        check("bracket", {ViewLayout::All, ViewLayout::BracketPlan, ViewLayout::BracketSection},
              [&](Canvas& canvas) { paintWith(bracket, canvas, QSizeF(1400, h)); },
              [&](Canvas& canvas) { HoverBracketLabels({record.state(), record.values, out.labels}, canvas, -50, -50); });
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, LoadLabelsOnScreen, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Paper -----------------------------------------------------------------------

// Pixels per report unit of the pictures: fine enough that a label's thin
// strokes cover whole pixels.
constexpr double kScale = 3;

QImage Painted(const ReportDocument& doc, int page)
{
    QImage image(static_cast<int>(kReportPageWidth * kScale), static_cast<int>(kReportPageHeight * kScale),
                 QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(kReportUnitsPerInch * kScale / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderReportPage(painter, doc, page);
    return image;
}

// A label of a drawing that names a load.
bool IsLoadLabel(const ReportTextCell* cell)
{
    return cell && cell->label && !LoadSymbol(cell->text).isEmpty();
}

// A background under less of a label's letters than this is a line's or an
// edge's passing pixels, not what the label stands on.
constexpr double kStandsOn = 0.1;

// Every fault of the load labels of a page, one line each; counts the load
// labels into `labels`.
QStringList PageFaults(const ReportDocument& doc, int page, int& labels)
{
    std::vector<const ReportTextCell*> cells;
    for (const ReportItem& item : doc.pages[static_cast<size_t>(page)].items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item); IsLoadLabel(cell))
            cells.push_back(cell);
    labels += static_cast<int>(cells.size());
    if (cells.empty())
        return {};
    ReportDocument hidden = doc;
    for (ReportItem& item : hidden.pages[static_cast<size_t>(page)].items)
        if (auto* cell = std::get_if<ReportTextCell>(&item); IsLoadLabel(cell))
            cell->color = Qt::transparent;
    const QImage shown = Painted(doc, page), under = Painted(hidden, page);
    QStringList faults;
    for (const ReportTextCell* cell : cells) {
        const QRectF room = ReportTextCells(*cell, cell->text).translated(kReportMargin, kReportMargin);
        const QRect pixels =
            QRectF(room.topLeft() * kScale, room.bottomRight() * kScale).toAlignedRect() & shown.rect();
        std::map<QRgb, int> beneath;
        int letters = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                if (shown.pixel(x, y) != under.pixel(x, y)) {
                    ++letters;
                    ++beneath[under.pixel(x, y)];
                }
        if (letters == 0) {
            faults << QStringLiteral("\"%1\" shows no letters").arg(cell->text);
            continue;
        }
        for (const auto& [rgb, count] : beneath)
            if (count >= kStandsOn * letters)
                if (const QString fault = ColourFault(cell->text, cell->color, QColor(rgb)); !fault.isEmpty())
                    faults << QStringLiteral("%1 (under %2 % of its letters)").arg(fault).arg(100 * count / letters);
    }
    return faults;
}

struct LoadLabelsOnPaper : ::testing::TestWithParam<LayoutCase> {};

TEST_P(LoadLabelsOnPaper, ReadOnWhatTheyStandOnInTheirLoadsColoursInBothForms)
{
    const LayoutCase& c = GetParam();
    LongFormPosition position(c.change);
    DesignState& ds = position.ds;
    ApplyDesignStateTexts(ds, 0);
    for (const int kind : {ReportVariant::Long, ReportVariant::Short}) {
        const char* form = kind == ReportVariant::Long ? "long" : "short";
        LongFormReport report(ds, 0);
        ds.ReportKind = kind;
        report.form.ReportFigureHeight = 433;
        report.form.BracketVariant = ds.KonBerJ;
        report.form.ReportSectionNo = 0;
        if (kind == ReportVariant::Long)
            report.form.BuildLangform();
        else
            report.form.BuildKurzform();
        const ReportDocument& doc = report.form.Report;
        int labels = 0;
        for (int page = 0; page < static_cast<int>(doc.pages.size()); ++page) {
            const QStringList faults = PageFaults(doc, page, labels);
            EXPECT_TRUE(faults.isEmpty()) << c.name << ", " << form << " form, page " << page + 1 << ":\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_GT(labels, 0) << c.name << ", " << form << " form: no load label printed";
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, LoadLabelsOnPaper, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
