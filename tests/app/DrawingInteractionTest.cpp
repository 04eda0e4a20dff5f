// The drawing tab of the main window with the real pages: hovering and
// clicking value labels, picking and stepping views, zooming within bounds,
// dragging the panel by its frame, and the right button that shows all views
// in every window. Window input goes through the windows, where the program
// sees it first.
#include "app/DrawingImage.h"
#include "app/MainWindow.h"
#include "tests/app/MainWindowTestSupport.h"
#include "widgets/CategoryPanel.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DimensionLabels.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "support/EventLoopIdle.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;
using brevanto::test::ProcessEventsUntilIdle;

namespace {

const QColor kFuchsia(255, 0, 255);

class DrawingTab : public brevanto::testing::MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
        settle();
    }
    static void settle() { ASSERT_TRUE(ProcessEventsUntilIdle()); }
    DesignState& ds() { return form->ds; }
    // The labels of the picture the drawing tab shows.
    const ViewLabels& labels() const { return form->channelPictures().outputs().labels; }
    ShownLabels shown() const { return {form->channelPictures().drawnFrom().state(), drawnValues(), labels()}; }
    // The state the picture each tab shows was drawn from: its scale,
    // margins and cut.
    const DrawnState& drawn() const { return form->channelPictures().drawnFrom().state(); }
    const DrawnState& bracketDrawn() const { return form->bracketPictures().drawnFrom().state(); }
    float drawnZoom() const { return form->channelPictures().drawnFrom().values.zoom; }
    const DrawingValues& drawnValues() const { return form->channelPictures().drawnFrom().values; }
    float bracketZoom() const { return form->bracketPictures().drawnFrom().values.zoom; }
    // Middle of a recorded label on the image (the default drawing lies
    // inside the picture, so canvas and image pixels agree).
    QPoint middle(int i)
    {
        const auto& r = labels().rects[i];
        if (r[5] == 0) return QPointF(r[1] + r[4] / 2, r[2] + r[3] / 2).toPoint();
        return QPointF(r[1] + r[3] / 2, r[2] - r[4] / 2).toPoint();
    }
    void click(QPoint onImage) { QTest::mouseClick(form->Image1, Qt::LeftButton, {}, onImage); }
    // A point of a widget in the coordinates of the main window's QWindow.
    QPoint inWindow(QWidget* w, QPoint at) const { return w->mapTo(form.get(), at); }
};

bool HasColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && QColor(image.pixel(x, y)) == colour) return true;
    return false;
}

TEST_F(DrawingTab, PointerOverTheLengthTurnsItFuchsiaAndAClickOpensTheLengthList)
{
    ASSERT_EQ(labels().texts[4], "200");
    const QPoint at = middle(4);
    const QRect label(at - QPoint(20, 10), at + QPoint(20, 10));
    EXPECT_FALSE(HasColour(form->Image1->image(), label, kFuchsia));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), form->Image1->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Image1, &move);
    EXPECT_TRUE(HasColour(form->Image1->image(), label, kFuchsia));

    form->CategoryPanel1->expand();
    click(at);
    EXPECT_FALSE(form->CategoryPanel2->collapsed());
    EXPECT_TRUE(form->CategoryPanel1->collapsed());
    EXPECT_EQ(form->focusWidget(), Form02_SchieneSchraube->CB_Lange);
    EXPECT_EQ(ds().CurrentViewMode, ViewLayout::All); // a hit picks no view
}

TEST_F(DrawingTab, AnEdgeLabelTicksItsBoxAndSelectsTheEditsText)
{
    Form03_Beton->ChB_Randabstand1->setChecked(true);
    settle();
    ASSERT_EQ(labels().live[1], 1);
    form->CategoryPanel1->expand();
    click(middle(1));
    EXPECT_FALSE(form->CategoryPanel3->collapsed());
    EXPECT_TRUE(form->CategoryPanel1->collapsed());
    EXPECT_TRUE(Form03_Beton->ChB_Randabstand1->isChecked());
    EXPECT_EQ(ds().Randabstand1Enable, 1);
    QLineEdit* edit = Form03_Beton->E_Randabstand1;
    EXPECT_EQ(form->focusWidget(), edit);
    EXPECT_FALSE(edit->text().isEmpty());
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(DrawingTab, WithAnyLoadsTheLoadPositionSelectsRowOneColumnFour)
{
    TForm07_Belastung* page = Form07_Belastung;
    page->CB_Lasttyp->setCurrentIndex(3);
    page->CB_LasttypChange();
    settle();
    ASSERT_EQ(labels().live[8], 1);
    click(middle(8));
    EXPECT_FALSE(form->CategoryPanel7->collapsed());
    EXPECT_EQ(page->CB_Lasttyp->currentIndex(), 3);
    EXPECT_EQ(page->StrGrid->Row(), 1);
    EXPECT_EQ(page->StrGrid->Col(), 4);
    EXPECT_EQ(form->focusWidget(), page->StrGrid);
}

TEST_F(DrawingTab, TheAnchorSpacingLeavesTheUserDefinedLengthOn)
{
    TForm02_SchieneSchraube* page = Form02_SchieneSchraube;
    ASSERT_EQ(page->CB_TypLange->currentIndex(), 0);
    click(middle(9));
    settle();
    EXPECT_FALSE(form->CategoryPanel2->collapsed());
    EXPECT_EQ(page->CB_TypLange->currentIndex(), 1);
    EXPECT_FALSE(page->E_Lange->isHidden());
    EXPECT_TRUE(page->CB_Lange->isHidden());
    EXPECT_TRUE(page->ChB_AnzahlAnker->isEnabled());
    EXPECT_TRUE(page->ChB_AnzahlAnker->isChecked());
    EXPECT_TRUE(page->E_AnzahlAnker->isEnabled());
    EXPECT_EQ(form->focusWidget(), page->E_AnzahlAnker);
    EXPECT_EQ(page->E_AnzahlAnker->selectedText(), page->E_AnzahlAnker->text());
}

TEST_F(DrawingTab, ALeftClickInThePlanViewShowsItAloneWithOneRedraw)
{
    const DesignState& s = ds();
    const DrawnState& d = drawn();
    const DrawingValues& v = drawnValues();
    const float z = drawnZoom();
    const float yTop = v.marginTop + (d.Randabstand3 + d.Randabstand4 + v.gapY) * z;
    const QPoint at(static_cast<int>(v.marginLeft) + 3, static_cast<int>(yTop + d.BetonDicke * z / 2));
    ASSERT_EQ(FindChannelLabel(shown(), static_cast<float>(at.x()), static_cast<float>(at.y())), 0);
    const int before = form->channelRedrawCount();
    click(at);
    EXPECT_EQ(s.CurrentViewMode, ViewLayout::Plan);
    EXPECT_EQ(form->channelRedrawCount() - before, 1);
    // One view shown: a click beside the labels does nothing.
    click(at);
    EXPECT_EQ(form->channelRedrawCount() - before, 1);
    // A middle-button release is no click.
    form->SpBtn_Drei->click();
    QTest::mouseClick(form->Image1, Qt::MiddleButton, {}, at);
    EXPECT_EQ(s.CurrentViewMode, ViewLayout::All);
}

// Edges wider than the drawing shows are drawn cut: a click on the section
// view picks it where the picture drew it, not where the true edges would
// put it (they would stretch the front view over it).
TEST_F(DrawingTab, AClickOnTheSectionViewBesideCutEdgesPicksIt)
{
    ds().Randabstand1 = ds().Randabstand2 = 1500;
    form->RedrawChannelViews();
    const DesignState& s = ds();
    ASSERT_LT(s.EdgeDrawCap, 1500.0f);
    // The cut edges, the length and the gap, then halfway into the member
    // of the section view; halfway down the front view's height.
    const DrawingValues& v = drawnValues();
    const float z = drawnZoom();
    const float x = v.marginLeft + (2 * s.EdgeDrawCap + s.ChannelLength + v.gapX + s.BetonDicke / 2) * z;
    const float y = v.marginTop + (s.Randabstand3 + s.Randabstand4) / 2 * z;
    const QPoint at(static_cast<int>(x), static_cast<int>(y));
    ASSERT_EQ(FindChannelLabel(shown(), static_cast<float>(at.x()), static_cast<float>(at.y())), 0);
    click(at);
    EXPECT_EQ(s.CurrentViewMode, ViewLayout::Section);
}

// Pixels in which two images of one size differ.
int PixelsApart(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// The pointer over the bracket tab repaints its labels as its picture drew
// them, whatever a redraw of the drawing tab has left in the state since
// (the label size of its own scale among them).
TEST_F(DrawingTab, TheBracketTabsHoverRepaintsItsPicturesOwnLabels)
{
    form->KonsoleV1Click();
    settle();
    const PictureCache& pictures = form->bracketPictures();
    const ViewLabels& labels = pictures.outputs().labels;
    int label = 0;
    for (int i = 1; i < static_cast<int>(kLabelEntries) && label == 0; ++i)
        if (labels.live[i] == 1 && labels.rects[i][5] == 0.0f) label = i;
    ASSERT_GT(label, 0) << "the bracket tab has no horizontal label to hover";
    const auto& r = labels.rects[label];
    const QPoint on = QPointF(r[1] + r[4] / 2, r[2] + r[3] / 2).toPoint() + pictures.picture().shift;
    form->Image2MouseMove(on);
    const QImage first = form->Image2->image();
    ASSERT_FALSE(first == pictures.picture().image) << "the hover highlighted nothing";
    // A text written again over itself darkens a few edge pixels.
    form->Image2MouseMove(on);
    const QImage second = form->Image2->image();
    const int again = PixelsApart(first, second);

    // The drawing tab's redraw (at a scale of its own, so at another label
    // size) asks for the bracket tab's once the events in hand are handled;
    // the pointer moves before that.
    ds().DrawManualZoom = 1;
    ds().UserZoom = 1.5f;
    form->RedrawChannelViews();
    ASSERT_NE(drawnValues().labelSize, pictures.drawnFrom().values.labelSize);
    form->Image2MouseMove(on);
    EXPECT_LE(PixelsApart(second, form->Image2->image()), again);
}

// A paint redraws from the design state and writes nothing into it: a
// thicker fixture, stored without a redraw, is drawn with the longer bolt it
// takes while the state keeps the bolt the core derived last, until the
// core brings it up to date for the run, the report and Save.
TEST_F(DrawingTab, APaintDrawsTheChangedStateAndLeavesItAsItWas)
{
    ds().Anbauteildicke += 40;
    const auto before = std::make_unique<DesignState>(ds());
    const int redraws = form->channelRedrawCount();
    form->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->channelRedrawCount() > redraws; }));
    settle();
    before->PaintClientWidth = ds().PaintClientWidth; // the paint handler's own cell
    EXPECT_TRUE(ds() == *before) << "the paint wrote the design state";
    const float drawnBolt = drawn().BoltLength;
    EXPECT_GT(drawnBolt, ds().BoltLength);
    form->RedrawChannelViews();
    EXPECT_EQ(ds().BoltLength, drawnBolt);
    EXPECT_EQ(drawn().BoltLength, drawnBolt);
}

TEST_F(DrawingTab, AnIdleWindowIsNotRedrawnAgainAndAgain)
{
    // A paint asks for a redraw; the redraw must not in turn repaint the
    // main window.
    ASSERT_TRUE(ProcessEventsUntilIdle()) << "the window keeps redrawing";
    const int idle = form->channelRedrawCount();
    form->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->channelRedrawCount() > idle; }));
    EXPECT_TRUE(ProcessEventsUntilIdle()) << "the window keeps redrawing";
    EXPECT_EQ(form->channelRedrawCount(), idle + 1);
    EXPECT_EQ(ds().PaintClientWidth, static_cast<float>(form->width()));
}

TEST_F(DrawingTab, OneViewStepsThroughTheViewsOfTheTab)
{
    for (int expected : {1, 2, 3, 1}) {
        form->SpBtn_Einz->click();
        EXPECT_EQ(ds().CurrentViewMode, expected);
    }
    form->SpBtn_Drei->click();
    ds().KonBerJ = BracketVariant::SlabTop;
    for (int expected : {1, 2, 1}) {
        form->SpBtn_Einz->click();
        EXPECT_EQ(ds().CurrentViewMode, expected);
    }
    ds().KonBerJ = BracketVariant::None;
}

TEST_F(DrawingTab, ABracketRedrawDoneAtOnceTakesOverTheOneAskedForBeforeIt)
{
    form->KonsoleV1Click();
    settle();
    // A redraw of the drawing tab asks for one of the bracket tab after it;
    // a handler that then redraws the bracket tab itself has it done: one
    // bracket analysis and drawing, not a second once the events in hand
    // are handled. Nothing changed, so no paint asks for another.
    const int before = form->bracketRedrawCount();
    form->RedrawChannelViews();
    form->RedrawBracketViews();
    settle();
    EXPECT_EQ(form->bracketRedrawCount() - before, 1);
    // Asked for alone, it comes.
    form->RedrawChannelViews();
    settle();
    EXPECT_EQ(form->bracketRedrawCount() - before, 2);
    form->KonsoleV0Click();
    settle();
}

// A zoom starts from the scale of the picture shown: the fitted one, not a
// zoom the user left before all views were fitted again.
TEST_F(DrawingTab, ZoomStepsInDoubleFromTheShownScaleAndAllViewsFitsAgain)
{
    const float fitted = drawnZoom();
    ASSERT_GT(fitted, 0.0f);
    for (int i = 0; i < 3; ++i) form->SpBtn_ZoomIn->click();
    EXPECT_EQ(ds().DrawManualZoom, 1);
    EXPECT_NEAR(ds().UserZoom / fitted, 1.331, 1e-6);
    EXPECT_EQ(drawnZoom(), ds().UserZoom);
    form->SpBtn_Drei->click();
    EXPECT_EQ(ds().DrawManualZoom, 0);
    EXPECT_EQ(ds().CurrentViewMode, ViewLayout::All);
    EXPECT_FLOAT_EQ(drawnZoom(), fitted);
    // In, then out: 0.99 of the fitted scale, each product in double.
    form->SpBtn_ZoomIn->click();
    form->SpBtn_ZoomOut->click();
    const float in = static_cast<float>(static_cast<double>(fitted) * 1.1);
    EXPECT_EQ(ds().UserZoom, static_cast<float>(static_cast<double>(in) * 0.9));
    EXPECT_EQ(drawnZoom(), ds().UserZoom);
    // The bracket tab zooms from its own fitted scale.
    form->SpBtn_Drei->click();
    form->KonsoleV1Click();
    settle();
    const float bracketFitted = bracketZoom();
    ASSERT_GT(bracketFitted, 0.0f);
    ASSERT_NE(bracketFitted, drawnZoom());
    form->SpBtn_ZoomIn->click();
    EXPECT_EQ(ds().UserZoom, static_cast<float>(static_cast<double>(bracketFitted) * 1.1));
    EXPECT_EQ(bracketZoom(), ds().UserZoom);
    form->SpBtn_Drei->click();
    form->KonsoleV0Click();
    settle();
}

TEST_F(DrawingTab, ZoomStopsBeforeAScaleTooSmallOrAnImageTooLarge)
{
    // A zoom the user set, shown.
    const auto zoomedTo = [&](float z) {
        ds().UserZoom = z;
        form->RedrawChannelViews();
    };
    form->SpBtn_ZoomOut->click();
    zoomedTo(0.0105f); // 0.9 x this is below 0.01 px/mm
    form->SpBtn_ZoomOut->click();
    EXPECT_EQ(ds().UserZoom, 0.0105f);
    zoomedTo(0.0112f);
    form->SpBtn_ZoomOut->click();
    EXPECT_EQ(ds().UserZoom, static_cast<float>(0.0112f * 0.9));

    zoomedTo(2.0f);
    float last = 0;
    for (int i = 0; i < 30 && ds().UserZoom != last; ++i) {
        last = ds().UserZoom;
        form->SpBtn_ZoomIn->click();
    }
    EXPECT_EQ(ds().UserZoom, last); // the steps came to a stop
    const QSize panel = form->Panel_Image->size() - QSize(2, 2);
    EXPECT_LE(panel.width(), 16384);
    EXPECT_LE(panel.height(), 16384);
    EXPECT_LE(static_cast<double>(panel.width()) * panel.height(), 16e6);
    // One step further would have passed a bound.
    EXPECT_FALSE(ZoomStepAllowed(ds(), static_cast<float>(static_cast<double>(last) * 1.1)));
}

TEST_F(DrawingTab, RightReleaseInAModalDialogShowsAllViewsWithOneRedraw)
{
    form->SpBtn_Einz->click();
    QDialog dialog(form.get());
    dialog.setModal(true);
    dialog.resize(240, 120);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    settle();
    ASSERT_EQ(ds().CurrentViewMode, ViewLayout::Front);
    const int before = form->channelRedrawCount();
    QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_EQ(ds().CurrentViewMode, ViewLayout::All);
    EXPECT_EQ(form->channelRedrawCount() - before, 1);
    // A left click there is no right-button release.
    form->SpBtn_Einz->click();
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(ds().CurrentViewMode, ViewLayout::Front);
}

TEST_F(DrawingTab, ADragFromThePanelFrameScrollsTheBoxAPressOnTheImageDoesNot)
{
    for (int i = 0; i < 6; ++i) form->SpBtn_ZoomIn->click();
    settle();
    QScrollBar* h = form->ScrollBox1->horizontalScrollBar();
    QScrollBar* v = form->ScrollBox1->verticalScrollBar();
    ASSERT_GT(h->maximum(), 100);
    ASSERT_GT(v->maximum(), 100);
    h->setValue(0);
    v->setValue(0);
    QWindow* window = form->windowHandle();

    // The frame's left column, 200 px down.
    const QPoint frame = inWindow(form->Panel_Image, QPoint(0, 200));
    QTest::mousePress(window, Qt::LeftButton, {}, frame);
    QTest::mouseMove(window, frame + QPoint(-30, -20));
    QTest::mouseRelease(window, Qt::LeftButton, {}, frame + QPoint(-30, -20));
    EXPECT_EQ(h->value(), 30);
    EXPECT_EQ(v->value(), 20);

    // Left of the views, where a click picks nothing.
    const QPoint image = inWindow(form->Image1, QPoint(60, 60));
    QTest::mousePress(window, Qt::LeftButton, {}, image);
    QTest::mouseMove(window, image + QPoint(-40, -40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, image + QPoint(-40, -40));
    EXPECT_EQ(h->value(), 30);
    EXPECT_EQ(v->value(), 20);
}

} // namespace
