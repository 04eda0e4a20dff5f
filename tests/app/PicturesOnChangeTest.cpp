// The program as it starts, counted: a focus that moves without a change
// records no drawing, makes no new picture of the drawing tab and builds no
// 3D model; a value committed records, renders and builds exactly once,
// after every paint it causes and the exit of the next field; a resize
// records and paints once; the end of a design run repeated with nothing
// changed makes neither. The
// pictures and the model kept are those a new render and a new build give.
#include "app/DrawingImage.h"
#include "app/MainWindow.h"
#include "design/DesignRunSteps.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DimensionLabels.h"
#include "drawing/PainterCanvas.h"
#include "pages/Form03_Beton.h"
#include "support/EventLoopIdle.h"
#include "support/PaintCounter.h"
#include "support/ProgramFixture.h"
#include "view3d/MeshLibrary.h"
#include "view3d/ModelBuilder.h"
#include "view3d/View3DPanel.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;
using brevanto::test::ProcessEventsUntilIdle;

namespace {

struct PicturesOnChange : test::ProgramFixture {
    void SetUp() override
    {
        createProgram();
        ConfirmResultsAtOnce();
        startProgram();
        QApplication::setActiveWindow(form);
        form->CategoryPanel3->expand();
        ASSERT_TRUE(ProcessEventsUntilIdle());
    }
    int renders() const { return form->channelRenderCount(); }
    int recordings() const { return form->channelRecordingCount(); }
    int builds() const { return form->viewer3D()->builder().builds(); }
    QLineEdit* thickness() const { return Form03_Beton->E_BetonDicke; }
    void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // What the drawing tab would show after a redraw of its own.
    ChannelPicture freshRender()
    {
        auto copy = std::make_unique<DesignState>(form->ds);
        const QSize area = form->ScrollBox1->maximumViewportSize() - QSize(2, 2);
        const QSize bars(form->ScrollBox1->verticalScrollBar()->sizeHint().width(),
                         form->ScrollBox1->horizontalScrollBar()->sizeHint().height());
        return RenderChannelViews(*copy, form->services().pages, static_cast<float>(area.width()),
                                  static_cast<float>(area.height()), LabelTextExtent, bars);
    }
    QImage freshPicture() { return freshRender().image; }
    // The model a new builder makes of the state, with the meshes the
    // program has.
    view3d::Scene freshModel()
    {
        view3d::MeshLibrary meshes(form->ds.Bib3DDllHandle != nullptr);
        view3d::ModelBuilder builder([&meshes](std::string_view name) { return meshes.Has(name); });
        view3d::ModelInputs in = view3d::ReadModelInputs(form->ds);
        if (form->viewer3D()->readControls) form->viewer3D()->readControls(in);
        builder.Build3DModel(in);
        return builder.scene();
    }
};

TEST_F(PicturesOnChange, AFocusChangeRendersNothingACommittedValueRendersOnce)
{
    const int rendered = renders(), built = builds(), redrawn = form->channelRedrawCount();
    const int recorded = recordings();
    // Into the thickness and out with Tab, then a click into the cover: the
    // exit handlers and every paint run, nothing drawn changed.
    thickness()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    QTest::keyClick(thickness(), Qt::Key_Tab);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    QTest::mouseClick(Form03_Beton->E_BetonDeckung, Qt::LeftButton);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    EXPECT_GT(form->channelRedrawCount(), redrawn) << "the focus change ran no redraw at all";
    EXPECT_EQ(recordings(), recorded) << "a focus change recorded the drawing";
    EXPECT_EQ(renders(), rendered) << "a focus change rendered the drawing";
    EXPECT_EQ(builds(), built) << "a focus change built the 3D model";

    // A new thickness left with Tab: one recording, one picture and one
    // model, whatever the paints that follow ask for and though the field
    // the Tab went to is left again as it was.
    const float before = form->ds.BetonDicke;
    type(thickness(), before == 250.0f ? QStringLiteral("260") : QStringLiteral("250"));
    ASSERT_TRUE(ProcessEventsUntilIdle());
    const int typed = recordings();
    QTest::keyClick(thickness(), Qt::Key_Tab);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    ASSERT_NE(form->ds.BetonDicke, before);
    EXPECT_EQ(recordings(), typed + 1);
    EXPECT_EQ(renders(), rendered + 1);
    EXPECT_EQ(builds(), built + 1);
    form->update();
    ASSERT_TRUE(ProcessEventsUntilIdle());
    thickness()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    EXPECT_EQ(recordings(), typed + 1) << "a paint or a field left unchanged recorded the drawing";
    EXPECT_EQ(renders(), rendered + 1) << "a paint with nothing changed rendered";
    EXPECT_TRUE(form->viewer3D()->builder().scene() == freshModel());
    EXPECT_TRUE(form->Image1->image() == freshPicture()) << "the drawing shown is not that of the state";
}

// The 3D model is built for its tab: a change made while the tab is not
// shown builds nothing, the tab shown builds the model of the state once,
// and while it is shown a change builds at once.
TEST_F(PicturesOnChange, AModelIsBuiltWhenItsTabShowsIt)
{
    view3d::View3DPanel* viewer = form->viewer3D();
    ASSERT_NE(form->PageControl1->currentIndex(), 2);
    const int built = viewer->builds();
    type(thickness(), form->ds.BetonDicke == 250.0f ? QStringLiteral("260") : QStringLiteral("250"));
    QTest::keyClick(thickness(), Qt::Key_Tab);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    EXPECT_EQ(viewer->builds(), built) << "a change built the model of a tab not shown";
    form->PageControl1->setCurrentIndex(2);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->builds(), built + 1);
    EXPECT_TRUE(viewer->builder().scene() == freshModel());
    type(thickness(), form->ds.BetonDicke == 250.0f ? QStringLiteral("260") : QStringLiteral("250"));
    QTest::keyClick(thickness(), Qt::Key_Tab);
    ASSERT_TRUE(ProcessEventsUntilIdle());
    EXPECT_EQ(viewer->builds(), built + 2);
    EXPECT_TRUE(viewer->builder().scene() == freshModel());
}

// Changes that keep the drawing area take no new image buffer: once the
// area has kept its size after the start, the program holds the two buffers
// of its area, and every change paints into the one the tab no longer
// shows, as a new render would paint it.
TEST_F(PicturesOnChange, ChangesOfOneAreaPaintIntoTheBuffersTheStartMade)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->picturesSettling(); }, 2000));
    const int buffers = form->channelPictureBuffers();
    const int rendered = renders();
    for (const QString& value : {QStringLiteral("263"), QStringLiteral("271"), QStringLiteral("263")}) {
        type(thickness(), value);
        QTest::keyClick(thickness(), Qt::Key_Tab);
        ASSERT_TRUE(ProcessEventsUntilIdle());
        ASSERT_EQ(form->ds.BetonDicke, value.toFloat());
        EXPECT_TRUE(form->Image1->image() == freshPicture()) << "thickness " << value.toStdString();
    }
    EXPECT_EQ(renders(), rendered + 3);
    EXPECT_EQ(form->channelPictureBuffers(), buffers) << "a change of the same area took a new buffer";
}

TEST_F(PicturesOnChange, TheEndOfARunWithUnchangedInputsBuildsNoModelAndKeepsTheDrawing)
{
    // A run makes the results valid, which moves the model's loads to their
    // shifted places; its end redraws and rebuilds from the state it leaves.
    // The same end again, with nothing changed, makes nothing new.
    form->SpBtn_CalcClick();
    ASSERT_TRUE(ProcessEventsUntilIdle());
    ASSERT_EQ(form->ds.ResultsValid, 1);
    const int rendered = renders(), built = builds();
    EndDesignRun(form->ds, form->services());
    ASSERT_TRUE(ProcessEventsUntilIdle());
    EXPECT_EQ(builds(), built) << "the run's end built the unchanged model again";
    EXPECT_EQ(renders(), rendered) << "the run's end rendered the unchanged drawing again";
    EXPECT_TRUE(form->viewer3D()->builder().scene() == freshModel());
    EXPECT_TRUE(form->Image1->image() == freshPicture());
}

// A larger or smaller window records the drawing once for its new area and
// paints the window once: the picture of the new area is there for the
// paint the resize brings, which shows it; the paint asks for nothing new.
TEST_F(PicturesOnChange, AResizeRecordsOnceAndPaintsOnce)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->picturesSettling(); }, 2000));
    test::PaintCounter window;
    form->installEventFilter(&window);
    for (const QSize size : {QSize(1300, 880), QSize(1500, 960), QSize(1200, 800)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        const int recorded = recordings(), rendered = renders(), painted = window.paints;
        const int redrawn = form->channelRedrawCount();
        form->resize(size);
        // The scroll box's resize is handled once, at once: one redraw, one
        // asking of the pages and one comparison of what the drawing reads.
        EXPECT_EQ(form->channelRedrawCount(), redrawn + 1);
        ASSERT_TRUE(ProcessEventsUntilIdle());
        ASSERT_EQ(form->size(), size);
        EXPECT_EQ(recordings(), recorded + 1);
        EXPECT_EQ(renders(), rendered + 1);
        EXPECT_EQ(window.paints, painted + 1);
        EXPECT_TRUE(form->Image1->image() == freshPicture()) << "the drawing shown is not that of the new area";
    }
    form->removeEventFilter(&window);
}

// The pointer on a label highlights it on the picture shown; the next
// redraw, though nothing drawn changed, shows the picture of the state
// again, without the highlight, as a render of its own would.
TEST_F(PicturesOnChange, ARedrawAfterAHoverShowsThePictureWithoutTheHighlight)
{
    const ViewLabels& labels = form->channelPictures().outputs().labels;
    int label = 0;
    for (int i = 1; i <= kChannelLabelsSearched && label == 0; ++i)
        if (labels.live[i] == 1 && labels.rects[i][5] == 0.0f) label = i;
    ASSERT_GT(label, 0) << "the drawing has no upright label to hover";
    const ChannelPicture fresh = freshRender();
    ASSERT_TRUE(form->Image1->image() == fresh.image);
    const auto& r = labels.rects[label];
    const QPoint on(static_cast<int>(r[1] + r[4] / 2) + fresh.shift.x(),
                    static_cast<int>(r[2] + r[3] / 2) + fresh.shift.y());
    form->Image1MouseMove(on);
    ASSERT_FALSE(form->Image1->image() == fresh.image) << "the hover highlighted nothing";

    const int rendered = renders();
    form->update();
    ASSERT_TRUE(ProcessEventsUntilIdle());
    EXPECT_EQ(renders(), rendered) << "nothing drawn changed, yet the drawing was rendered";
    EXPECT_TRUE(form->Image1->image() == fresh.image) << "the highlight outlived the redraw";
}

} // namespace
