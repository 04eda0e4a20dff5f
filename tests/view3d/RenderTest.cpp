// Frames of the default position drawn by the OpenGL renderer (on an X
// server with Mesa; skipped where no OpenGL context can be made): the
// background round the model, a model of many shades, the member letting the
// channel show through, the anchors drawn where they stand, an orbit that
// moves the picture and a pick that finds the channel.
#include "design/Defaults.h"
#include "design/support/FakeServices.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"
#include "view3d/View3DPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QResource>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;
using namespace brevanto::view3d;

namespace {

const QColor kBackground(215, 228, 242);

bool RegisterLibrary()
{
    static const bool ok = QResource::registerResource(QCoreApplication::applicationDirPath()
                                                       + "/../app/Veltrino_Bib3D.rcc");
    return ok;
}

// Waits until the widget painted `after` + 1 times; false after 10 s.
bool WaitForPaint(SceneRenderer& r, int after)
{
    QDeadlineTimer deadline(10000);
    while (r.paintCount() <= after && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return r.paintCount() > after;
}

QPoint ScreenPointThroughCamera(const Camera& c, Vec3 p, QSize size)
{
    const Mat4 m = c.Projection(static_cast<float>(size.width()) / static_cast<float>(size.height())) * c.View();
    const float x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    const float y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    const float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    return {static_cast<int>((x / w + 1) / 2 * static_cast<float>(size.width())),
            static_cast<int>((1 - y / w) / 2 * static_cast<float>(size.height()))};
}

bool NearColour(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

class Render3D : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL context on this display";
        ASSERT_TRUE(RegisterLibrary());
        SetDefaultDesignState(ds, fake.sv);
        ds.LoadX[1] = ds.ChannelLength / 2;
        ds.Bib3DDllHandle = &ds; // any non-null handle: the library is registered
    }
    // A frame of `scene` with the camera turned by `pitch` first.
    QImage frame(const Scene& scene, double pitch = 0)
    {
        renderer = std::make_unique<SceneRenderer>(meshes);
        renderer->resize(800, 600);
        renderer->camera().Orbit(pitch, 0);
        renderer->SetScene(&scene);
        renderer->show();
        EXPECT_TRUE(WaitForPaint(*renderer, 0));
        return renderer->grabFramebuffer();
    }
    Scene build()
    {
        ModelBuilder b([this](std::string_view n) { return meshes.Has(n); });
        b.Clear3DModel();
        b.Build3DModel(ReadModelInputs(ds));
        table = b.table();
        return b.scene();
    }

    FakeServices fake;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    MeshLibrary meshes{true};
    ModelTable table;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(Render3D, DefaultPositionFillsTheMiddleWithManyShadesOnTheBackground)
{
    const Scene scene = build();
    const QImage img = frame(scene);
    ASSERT_EQ(img.size(), QSize(800, 600));
    for (QPoint corner : {QPoint(1, 1), QPoint(798, 1), QPoint(1, 598), QPoint(798, 598)})
        EXPECT_TRUE(NearColour(img.pixelColor(corner), kBackground)) << corner.x() << "," << corner.y();
    QSet<QRgb> colours;
    for (int y = 200; y < 400; ++y)
        for (int x = 250; x < 550; ++x) colours.insert(img.pixel(x, y));
    EXPECT_GE(colours.size(), 40);
    // Both anchors (their feet, deep in the member) are drawn.
    for (float x : {-75.0f, 75.0f}) {
        const QPoint at = ScreenPointThroughCamera(renderer->camera(), {x, 0, 32}, img.size());
        EXPECT_FALSE(NearColour(img.pixelColor(at), kBackground)) << x;
    }
}

TEST_F(Render3D, TheMemberLetsTheChannelShowThrough)
{
    // Seen from the side the channel lies behind a face of the member.
    const Scene scene = build();
    const QImage with = frame(scene, 90);
    const QPoint a = ScreenPointThroughCamera(renderer->camera(), {0, 0, 7}, with.size());
    Scene bare = scene;
    bare[table.concreteGroup].visible = false;
    const QImage without = frame(bare, 90);
    const QPoint b = ScreenPointThroughCamera(renderer->camera(), {0, 0, 7}, without.size());
    EXPECT_NE(with.pixel(a), without.pixel(b));
    EXPECT_FALSE(NearColour(with.pixelColor(a), kBackground));
    EXPECT_FALSE(NearColour(without.pixelColor(b), kBackground));
    // Behind an opaque face the channel could go unseen; here it shows.
    Scene noChannel = scene;
    noChannel[table.channel].visible = false;
    const QImage hidden = frame(noChannel, 90);
    EXPECT_EQ(ScreenPointThroughCamera(renderer->camera(), {0, 0, 7}, hidden.size()), a);
    EXPECT_NE(hidden.pixel(a), with.pixel(a));
}

TEST_F(Render3D, ADragOrbitsTheViewAndAPressOnTheChannelPicksIt)
{
    View3DPanel panel(ds);
    panel.resize(800, 600);
    panel.show();
    panel.Clear3DModel();
    panel.Build3DModel();
    ASSERT_NE(panel.renderer(), nullptr);
    SceneRenderer& r = *panel.renderer();
    ASSERT_TRUE(WaitForPaint(r, 0));
    const QImage before = r.grabFramebuffer();

    std::string picked = "none";
    panel.onPick = [&picked](const std::string& tag) { picked = tag; };
    const QPoint channel = ScreenPointThroughCamera(r.camera(), {50, 0, 0}, r.size());
    QMouseEvent press(QEvent::MouseButtonPress, channel, panel.mapToGlobal(channel), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
    EXPECT_EQ(picked, kPickChannel);
    for (int dx = 1; dx <= 30; ++dx) {
        const QPoint at = channel + QPoint(dx, 0);
        QMouseEvent move(QEvent::MouseMove, at, panel.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&panel, &move);
    }
    const int paints = r.paintCount();
    r.update();
    ASSERT_TRUE(WaitForPaint(r, paints));
    EXPECT_NE(r.grabFramebuffer(), before);

    // The empty background picks nothing.
    QMouseEvent corner(QEvent::MouseButtonPress, QPoint(2, 2), panel.mapToGlobal(QPoint(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &corner);
    EXPECT_EQ(picked, "");
}

} // namespace
