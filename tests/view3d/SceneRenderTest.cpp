// The renderer draws the details where the camera projects them: the load
// symbol in its colours and the dark glyphs of the length text. Needs an
// OpenGL context (Xvfb with Mesa); skipped without one.
#include "design/Defaults.h"
#include "design/support/FakeServices.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <memory>

using namespace brevanto;
using namespace brevanto::view3d;

namespace {

struct Pixel {
    int x, y;
};

Pixel ScreenPixel(const Mat4& viewProjection, Vec3 p, int width, int height)
{
    const Mat4& m = viewProjection;
    const float cx = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    const float cy = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    const float cw = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    return {static_cast<int>((cx / cw + 1) / 2 * static_cast<float>(width)),
            static_cast<int>((1 - cy / cw) / 2 * static_cast<float>(height))};
}

int CountNear(const QImage& image, Pixel at, int reach, const std::function<bool(QColor)>& match)
{
    int n = 0;
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            if (image.rect().contains(x, y) && match(image.pixelColor(x, y))) ++n;
    return n;
}

bool Near(QColor c, int r, int g, int b)
{
    return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 && std::abs(c.blue() - b) < 40;
}

// The default position with its recording fake windows.
struct DefaultPosition {
    FakeServices fake;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;

    DefaultPosition() { SetDefaultDesignState(ds, fake.sv); }
};

// A scene rendered 800 x 600, looked at from aside and above (so that each
// arrow shows its length), with the camera's view-projection matrix.
struct RenderedScene {
    MeshLibrary meshes{false};
    SceneRenderer view{meshes};
    QImage image;
    Mat4 vp;

    explicit RenderedScene(const Scene& scene)
    {
        view.resize(800, 600);
        view.SetScene(&scene);
        view.camera().Orbit(25, 35);
        view.show();
        image = view.grabFramebuffer();
        if (!image.isNull())
            vp = view.camera().Projection(static_cast<float>(image.width()) / static_cast<float>(image.height()))
                 * view.camera().View();
    }
};

TEST(SceneRender, LoadSymbolAndLengthTextShowInTheirColours)
{
    if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL context on this display";
    DefaultPosition position;
    DesignState& ds = position.ds;
    ds.LoadX[1] = ds.ChannelLength / 2;
    // A thin fixture plate, so that the sphere of radius 5 in its middle
    // stands out of it on both faces.
    ds.Anbauteildicke = 2;
    ModelBuilder builder([](std::string_view) { return false; });
    builder.Clear3DModel();
    builder.Build3DModel(ReadModelInputs(ds));

    const RenderedScene shot(builder.scene());
    const QImage& image = shot.image;
    ASSERT_FALSE(image.isNull());
    const int w = image.width(), h = image.height();
    const Mat4& vp = shot.vp;

    const Vec3 load{0, 0, -1}; // the middle of the fixture plate
    const int reach = 25;
    EXPECT_GE(CountNear(image, ScreenPixel(vp, load + Vec3{0, 0, -35}, w, h), reach,
                        [](QColor c) { return Near(c, 255, 0, 0); }), 20) << "N arrow";
    EXPECT_GE(CountNear(image, ScreenPixel(vp, load + Vec3{0, -35, 0}, w, h), reach,
                        [](QColor c) { return Near(c, 0, 0, 255); }), 20) << "Vy arrow";
    EXPECT_GE(CountNear(image, ScreenPixel(vp, load + Vec3{-35, 0, 0}, w, h), reach,
                        [](QColor c) { return Near(c, 0, 128, 0); }), 20) << "Vx arrow";
    EXPECT_GE(CountNear(image, ScreenPixel(vp, load, w, h), reach,
                        [](QColor c) { return Near(c, 255, 255, 0); }), 20) << "sphere";
    // The "200" above the length dimension: three cells of 5 from X = 0 to -15.
    EXPECT_GE(CountNear(image, ScreenPixel(vp, {-7.5f, 180, 0}, w, h), 12,
                        [](QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; }), 10)
        << "length text";
}

// Each bracket variant shows its dark-green body and its blue dimensions.
TEST(SceneRender, BracketVariantsShowTheirBodyAndBlueDimensions)
{
    if (!OpenGLAvailable()) GTEST_SKIP() << "no OpenGL context on this display";
    DefaultPosition position;
    DesignState& ds = position.ds;
    ds.ChannelLength = 400;
    ds.AnzahlLast = 2;
    for (int variant = 1; variant <= 3; ++variant) {
        ds.KonBerJ = variant;
        ds.Lasttyp = variant == 3 ? 4 : 3;
        for (int i = 1; i <= 2; ++i)
            ds.LoadX[i] = variant == 3 ? ds.KonX + ds.KonBoltX[i] : 150.0f + 100.0f * static_cast<float>(i - 1);
        ModelBuilder builder([](std::string_view) { return false; });
        builder.Clear3DModel();
        builder.Build3DModel(ReadModelInputs(ds));
        const BracketVariantParts& parts = builder.bracket()[variant];
        ASSERT_FALSE(parts.plates.empty()) << variant;

        const RenderedScene shot(builder.scene());
        const QImage& image = shot.image;
        ASSERT_FALSE(image.isNull());
        const int w = image.width(), h = image.height();
        const Mat4& vp = shot.vp;
        const auto worldOf = [&](int id) {
            for (const FlatNode& f : Flatten(builder.scene()))
                if (f.node == id) return Vec3{f.world(0, 3), f.world(1, 3), f.world(2, 3)};
            return Vec3{};
        };
        const Vec3 body = worldOf(parts.plates.front());
        EXPECT_GE(CountNear(image, ScreenPixel(vp, body, w, h), 60,
                            [](QColor c) { return Near(c, 47, 79, 47); }), 200)
            << "body of variant " << variant;
        const Vec3 width = worldOf(parts.width.texts.at(0));
        EXPECT_GE(CountNear(image, ScreenPixel(vp, width, w, h), 30,
                            [](QColor c) { return c.blue() > 180 && c.red() < 80 && c.green() < 80; }), 10)
            << "width dimension of variant " << variant;
    }
}

} // namespace
