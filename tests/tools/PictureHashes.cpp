// Prints one hash per picture of a broad set, for a change that must leave
// every picture as it is: run it before and after, and compare the lists.
// Not a test: it holds no expected values, it only shows what changed.
//
// The set: the positions of the crowding checks and fifty loads, a position
// whose design fails, each in the three languages; the drawing tab in every
// view mode on three areas and zoomed; the bracket tab of a bracket in each
// of its modes; the DXF content; both printed forms, every item of every
// page. Each line names the picture; the drawings' recordings, their images,
// the drawing values of the record a picture was drawn from (the fitted
// scale, the margins, the cut), the values derived from the inputs that the
// run, the report and the 3D model read in the state once the core has
// brought them up to date, and what a picture leaves for the pointer and
// the clicks (its live labels, the bracket's section) have lines of their
// own.
//
//   ninja -C build picture_hashes    (not built by default)
//   picture_hashes > hashes.txt      (BREVANTO_PICTURE_HASH_FILTER: names
//                                     that contain it only)
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/LayoutPositions.h"
#include "pages/support/LocaleScope.h"
#include "design/DerivedValues.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DxfContent.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

class Hash {
public:
    template <class... T>
    Hash& add(const T&... values)
    {
        (put(values), ...);
        return *this;
    }
    QByteArray hex() const { return h_.result().toHex().left(20); }

private:
    void put(const QString& s) { h_.addData(s.toUtf8()), h_.addData(QByteArrayView("\x1f", 1)); }
    void put(const char* s) { put(QString::fromUtf8(s)); }
    void put(int v) { h_.addData(QByteArray::number(v)), h_.addData(QByteArrayView("|", 1)); }
    void put(bool v) { put(v ? 1 : 0); }
    void put(float v) { h_.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }
    void put(double v) { h_.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }
    void put(const QColor& c) { put(static_cast<int>(c.rgba())); }
    void put(QPoint p) { put(p.x()), put(p.y()); }
    void put(QPointF p) { put(p.x()), put(p.y()); }
    void put(QSize s) { put(s.width()), put(s.height()); }
    void put(const QRect& r) { put(r.topLeft()), put(r.size()); }
    void put(const QRectF& r) { put(r.topLeft()), put(r.bottomRight()); }
    QCryptographicHash h_{QCryptographicHash::Sha1};
};

QString Filter() { return qEnvironmentVariable("BREVANTO_PICTURE_HASH_FILTER"); }

void Print(const QString& name, const QByteArray& hash)
{
    if (!name.contains(Filter())) return;
    std::printf("%s %s\n", qPrintable(name), hash.constData());
}

QByteArray HashOf(const QVector<Primitive>& items)
{
    Hash h;
    for (const Primitive& p : items)
        h.add(static_cast<int>(p.kind), p.a, p.b, p.text, p.pen.color, p.pen.width, static_cast<int>(p.pen.style),
              p.brush, p.font.height, p.font.angle, p.font.color, p.extent);
    return h.hex();
}

QByteArray HashOf(const QImage& image)
{
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
                                    QCryptographicHash::Sha1)
               .toHex()
               .left(20)
           + "/" + QByteArray::number(image.width()) + "x" + QByteArray::number(image.height());
}

// The drawing values of a picture's record: the fitted scale, the margins
// and gap, the cut and what the views read of the reinforcement, and the
// derived values the picture was drawn with; the loads' typed places, which
// no view reads, from the state it was drawn from.
QByteArray OutputsOf(const PictureInputs& in, const DesignState& drawnFrom)
{
    const DrawnState& ds = in.state();
    Hash h;
    h.add(in.values.zoom, in.values.labelSize, in.values.gapY, in.values.marginLeft, in.values.marginTop, in.values.marginBottom);
    const DrawingValues& v = in.values;
    h.add(v.coverExcess, ds.StirrupTurned, v.edgeBarCount, v.drawnDepth, v.thicknessCut, v.edgeCut[1], v.edgeCut[2],
          v.edgeCut[3], v.edgeCut[4]);
    h.add(ds.BetonDicke, ds.Randabstand1, ds.Randabstand2, ds.Randabstand3, ds.Randabstand4, ds.BoltLength);
    for (std::size_t k = 0; k < kLoads; ++k)
        h.add(ds.LoadX[k], drawnFrom.KraftX1[k], ds.KraftVy[k], ds.KraftVx[k], ds.KraftN[ds.Schienenprofil][k]);
    return h.hex();
}

// The derived values the design run, the report, Save and the 3D model read
// in the design state, where the core brings them up to date.
QByteArray DerivedOf(const DesignState& ds)
{
    const int p = ds.Schienenprofil;
    Hash h;
    h.add(ds.BoltLength, ds.AnchorType, ds.AnchorSpacing[p], ds.FaceSpacerThickness, ds.StirrupTurned, ds.Lasttyp);
    h.add(ds.BetonDicke, ds.Randabstand1, ds.Randabstand2, ds.Randabstand3, ds.Randabstand4);
    for (std::size_t k = 0; k < kLoads; ++k)
        h.add(ds.LoadX[k], ds.KraftX1[k], ds.KraftVy[k], ds.KraftVx[k], ds.KraftN[p][k]);
    return h.hex();
}

// Brings the derived values of `ds` up to date as the program does before
// its readers read them.
void BringUpToDate(DesignState& ds, FakeServices& fake) { UpdateDerivedValues(ds, fake.sv); }

// What a picture leaves for the pointer and the clicks: its live labels
// with their places and texts, and where the bracket's section stands.
template <class Rects, class Texts, class Live>
QByteArray LabelsOf(const Rects& rects, const Texts& texts, const Live& live, const QRect& section)
{
    Hash h;
    for (std::size_t i = 0; i < kLabelEntries; ++i) {
        h.add(static_cast<int>(live[i]));
        if (live[i] != 1) continue;
        h.add(texts[i]);
        for (std::size_t s = 0; s < kLabelSlots; ++s) h.add(rects[i][s]);
    }
    h.add(section);
    return h.hex();
}

QByteArray HashOf(const std::vector<DxfEntity>& entities)
{
    Hash h;
    for (const DxfEntity& e : entities)
        h.add(static_cast<int>(e.type), e.colour, e.x1, e.y1, e.x2, e.y2, e.radius, e.startAngle, e.endAngle);
    return h.hex();
}

QByteArray HashOf(const ReportPage& page)
{
    Hash h;
    h.add(page.name);
    for (const ReportItem& item : page.items)
        std::visit(
            [&](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, ReportTextCell>)
                    h.add(0, i.box, i.text, static_cast<int>(i.role), i.pointSize, i.bold, i.color, i.rotation,
                          static_cast<int>(i.alignment), i.clipped, i.outlined, i.label, i.background);
                else if constexpr (std::is_same_v<T, ReportLine>)
                    h.add(1, i.from, i.to, i.width, i.color, static_cast<int>(i.style));
                else if constexpr (std::is_same_v<T, ReportShape>)
                    h.add(2, static_cast<int>(i.kind), i.box, i.fill, i.frame, i.frameWidth,
                          static_cast<int>(i.frameStyle));
                else
                    h.add(3, i.resource, i.box, i.stretched);
            },
            item);
    return h.hex();
}

struct Area {
    const char* name;
    float w, h;
    QSize bars;
};
const Area kAreas[] = {{"small", 744, 431, {17, 17}}, {"middle", 1170, 1000, {0, 0}}, {"wide", 1558, 850, {15, 15}}};

void ChannelPictures(const QString& name, const DesignState& designed, FakeServices& fake)
{
    for (int mode = 0; mode <= 3; ++mode)
        for (const Area& a : kAreas)
            for (const int zoomed : {0, 1}) {
                if (zoomed && (mode == 1 || a.w > 1000)) continue;
                const QString at = QStringLiteral("%1/channel/mode%2/%3%4").arg(name).arg(mode).arg(a.name)
                                       .arg(zoomed ? "/zoomed" : "");
                if (!at.contains(Filter())) continue;
                auto ds = std::make_unique<DesignState>(designed);
                fake.state = ds.get();
                ds->CurrentViewMode = mode;
                ds->DrawManualZoom = zoomed;
                if (zoomed) ds->UserZoom = 0.9f;
                BringUpToDate(*ds, fake);
                RecordingCanvas rec(LabelTextExtent);
                PictureOutputs out;
                const QSize panel = PaintChannelViews(*ds, fake.sv.pages, rec, {QSizeF(a.w, a.h), a.bars}, out);
                Print(at + "/recording", HashOf(rec.primitives()) + "/" + QByteArray::number(panel.width()) + "x"
                                             + QByteArray::number(panel.height()));
                Print(at + "/derived", DerivedOf(*ds));
                Print(at + "/labels", LabelsOf(out.labels.rects, out.labels.texts, out.labels.live, QRect()));
                if (mode == 0) Print(at + "/dxf", HashOf(DxfDrawingContent(*ds)));
                // The picture as the tab shows it, made twice: the second
                // time from what the first kept.
                auto shown = std::make_unique<DesignState>(designed);
                fake.state = shown.get();
                shown->CurrentViewMode = mode;
                shown->DrawManualZoom = zoomed;
                if (zoomed) shown->UserZoom = 0.9f;
                PictureCache pictures;
                RenderChannelViews(*shown, fake.sv.pages, a.w, a.h, LabelTextExtent, pictures, a.bars);
                const ChannelPicture& again = RenderChannelViews(*shown, fake.sv.pages, a.w, a.h, LabelTextExtent,
                                                                 pictures, a.bars);
                Print(at + "/image", HashOf(again.image));
                Print(at + "/image-outputs", OutputsOf(pictures.drawnFrom(), *shown));
                const ViewLabels& kept = pictures.outputs().labels;
                Print(at + "/image-labels", LabelsOf(kept.rects, kept.texts, kept.live, QRect()));
            }
    fake.state = nullptr;
}

void BracketPictures(const QString& name, const DesignState& designed, FakeServices& fake)
{
    for (const int mode : {0, 1, 2})
        for (const Area& a : kAreas) {
            const QString at = QStringLiteral("%1/bracket/mode%2/%3").arg(name).arg(mode).arg(a.name);
            if (!at.contains(Filter())) continue;
            auto ds = std::make_unique<DesignState>(designed);
            fake.state = ds.get();
            ds->CurrentViewMode = mode;
            // The drawing tab is drawn first, as in the program.
            BringUpToDate(*ds, fake);
            RecordingCanvas first(LabelTextExtent);
            PaintChannelViews(*ds, fake.sv.pages, first, 1170, 1000);
            RecordingCanvas rec(LabelTextExtent);
            PictureOutputs out;
            const QSize panel = PaintBracketViews(*ds, fake.sv.pages, rec, {QSizeF(a.w, a.h), a.bars}, out);
            Print(at + "/recording", HashOf(rec.primitives()) + "/" + QByteArray::number(panel.width()) + "x"
                                         + QByteArray::number(panel.height()));
            Print(at + "/derived", DerivedOf(*ds));
            Print(at + "/labels", LabelsOf(out.labels.rects, out.labels.texts, out.labels.live, out.sectionDrawn));
            PictureCache pictures;
            RenderBracketViews(*ds, fake.sv.pages, a.w, a.h, LabelTextExtent, pictures, a.bars);
            const ChannelPicture& again = RenderBracketViews(*ds, fake.sv.pages, a.w, a.h, LabelTextExtent, pictures,
                                                             a.bars);
            Print(at + "/image", HashOf(again.image));
            Print(at + "/image-outputs", OutputsOf(pictures.drawnFrom(), *ds));
            const PictureOutputs& kept = pictures.outputs();
            Print(at + "/image-labels", LabelsOf(kept.labels.rects, kept.labels.texts, kept.labels.live, kept.sectionDrawn));
        }
    fake.state = nullptr;
}

void Reports(const QString& name, LongFormPosition& position, int language)
{
    for (const int kind : {ReportVariant::Long, ReportVariant::Short}) {
        const QString at = QStringLiteral("%1/report/%2").arg(name, kind == ReportVariant::Long ? "long" : "short");
        if (!at.contains(Filter())) continue;
        auto ds = std::make_unique<DesignState>(position.ds);
        BringUpToDate(*ds, position.fake);
        LongFormReport report(*ds, language);
        ds->ReportKind = kind;
        report.form.ReportFigureHeight = 433;
        report.form.BracketVariant = ds->KonBerJ;
        report.form.Language = language;
        report.form.ReportSectionNo = 0;
        if (kind == ReportVariant::Long) report.form.BuildLangform();
        else report.form.BuildKurzform();
        for (const ReportPage& page : report.form.Report.pages) Print(at + "/" + page.name, HashOf(page));
    }
}

// A position whose design fails: loads far beyond what the channel holds.
void FailingDesign(LongFormPosition& t)
{
    for (int k = 1; k <= 3; ++k) {
        for (int q = 1; q <= 10; ++q) t.ds.KraftN[q][k] = 250;
        t.ds.KraftVy[k] = 120;
    }
}

// A member whose four edges and thickness are beyond what the figures draw
// to scale: every cut of the drawings and the printed figures, with a
// slab-edge bracket for the bracket page's.
void EdgesAndThicknessCut(LongFormPosition& t)
{
    SlabEdgeBracketTallSection(t);
    for (int e = 1; e <= 4; ++e) t.Edge(e, 180.0f + 150.0f * static_cast<float>(e));
    t.ds.BetonDicke = 1600;
}

} // namespace

TEST(PictureHashes, Print)
{
    LocaleScope locale{"de_DE"};
    std::vector<LayoutCase> cases(std::begin(kLayoutCases), std::end(kLayoutCases));
    cases.push_back({"FiftyLoads", FiftyLoads});
    cases.push_back({"FailingDesign", FailingDesign});
    cases.push_back({"EdgesAndThicknessCut", EdgesAndThicknessCut});
    for (const LayoutCase& c : cases)
        InEachLanguage(c.change, [&](LongFormPosition& position, int language) {
            const QString name = QStringLiteral("%1/lang%2").arg(QLatin1String(c.name)).arg(language);
            Print(name + "/results", QByteArray::number(position.ds.ResultsValid));
            ChannelPictures(name, position.ds, position.fake);
            if (position.ds.KonBerJ > 0) BracketPictures(name, position.ds, position.fake);
            Reports(name, position, language);
        });
}
