/*
 * Shows a scene in an OpenGL widget and answers which pick tag lies under a pixel. SetScene only
 * marks the geometry as out of date; the next paint or pick rebuilds it through EnsureGeometry.
 * The upload waits for paintGL, where the GL context is current. A paint draws the opaque ranges
 * first and then the transparent ones, sorted by distance from the eye.
 */
#include "view3d/SceneRenderer.h"

#include "view3d/DetailBuilders.h"
#include "view3d/FlatText.h"
#include "view3d/MeshNames.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <algorithm>

namespace brevanto::view3d {

namespace {
// Background of the view (the system's inactive caption gradient colour).
constexpr float kBackground[3] = {215 / 255.0f, 228 / 255.0f, 242 / 255.0f};

// Six lights round the model: below, above, right, left and behind with a
// diffuse grey of 0.25, in front (the viewer's side at the start) 0.6.
constexpr float kLightPos[6][3] = {{0, -1000, 0}, {0, 1000, 0}, {-1000, 0, 0},
                                   {1000, 0, 0},  {0, 0, 1000}, {0, 0, -1000}};
// Matches kLightPos index by index. At the origin, a surface that faces -Z and is seen from there
// gets 0.1 + 0.6 = 0.7 of its diffuse colour.
constexpr float kLightDiffuse[6] = {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.6f};
constexpr float kAmbient = 0.1f;

// The vertices are already in world coordinates, so there is no model matrix, and the fragment
// shader can light them directly against the eye and the lights.
const char* kVertexShader = R"(#version 120
attribute vec3 aPos;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uMvp;
varying vec3 vPos;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
    vPos = aPos;
    vNormal = aNormal;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// A face is lit on the side the viewer sees: the member's faces are seen
// from inside as well as from outside.
const char* kFragmentShader = R"(#version 120
uniform vec3 uEye;
uniform vec4 uEmission;
uniform vec4 uDiffuse;
uniform bool uTextured;
uniform bool uGlyph;
uniform sampler2D uTexture;
uniform vec3 uLightPos[6];
uniform float uLightDiffuse[6];
uniform float uAmbient;
varying vec3 vPos;
varying vec3 vNormal;
varying vec2 vUv;
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vPos) < 0.0)
        n = -n;
    float light = uAmbient;
    for (int i = 0; i < 6; ++i)
        light += uLightDiffuse[i] * max(dot(n, normalize(uLightPos[i] - vPos)), 0.0);
    vec4 c = vec4(uEmission.rgb + uDiffuse.rgb * light, uDiffuse.a);
    if (uGlyph) {
        // A text: its colour where the glyph is, nothing around it.
        if (texture2D(uTexture, vUv).a < 0.5)
            discard;
        c = vec4(uEmission.rgb, 1.0);
    } else if (uTextured) {
        c *= texture2D(uTexture, vUv);
    }
    gl_FragColor = clamp(c, 0.0, 1.0);
}
)";
} // namespace

// Tries the whole way, from creating a context to making it current on an offscreen surface,
// because a context that can be created may still fail to become current.
bool OpenGLAvailable()
{
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    context.doneCurrent();
    return true;
}

SceneRenderer::SceneRenderer(MeshLibrary& meshes, QWidget* parent)
    : QOpenGLWidget(parent), meshes_(meshes)
{
    setMouseTracking(true);
}

SceneRenderer::~SceneRenderer()
{
    // GL objects go with the context they were made in.
    makeCurrent();
    // Released here by hand, since the members' own destructors run only after doneCurrent.
    program_.reset();
    textures_.clear();
    vbo_.destroy();
    doneCurrent();
}

void SceneRenderer::SetScene(const Scene* scene)
{
    // The pointer is read at the next rebuild, so the scene has to live until then. Null gives an
    // empty view.
    scene_ = scene;
    geometryDirty_ = true;
    // A hidden widget asks for no repaint; the dirty flag keeps the change for the next paint or
    // pick.
    if (isVisible()) update();
}

void SceneRenderer::EnsureGeometry()
{
    // No GL call is made in here, so PickAt can use it outside a paint; the upload flag passes the
    // GL part on to paintGL.
    if (!geometryDirty_) return;
    geometryDirty_ = false;
    uploadDirty_ = true;
    geometry_ = scene_ ? BuildSceneGeometry(*scene_, Flatten(*scene_), meshes_) : SceneGeometry{};
    // The camera keeps its direction and comes to the model's size.
    camera_.Fit(geometry_.radius);
}

std::string SceneRenderer::PickAt(QPoint at)
{
    EnsureGeometry();
    // The half pixel aims the ray through the pixel's centre: pixel 10 gives 10.5. The ray comes
    // after EnsureGeometry, which may refit the camera.
    const Ray ray = camera_.PixelRay(static_cast<float>(at.x()) + 0.5f, static_cast<float>(at.y()) + 0.5f,
                                     static_cast<float>(width()), static_cast<float>(height()));
    const int hit = PickDrawable(geometry_, ray);
    // A miss and a drawable without a tag both give an empty string.
    return hit >= 0 ? geometry_.ranges[static_cast<std::size_t>(hit)].pickTag : std::string();
}

void SceneRenderer::initializeGL()
{
    initializeOpenGLFunctions();
    program_ = std::make_unique<QOpenGLShaderProgram>();
    program_->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    program_->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    // Attribute locations take effect only at linking, so they are bound before it; paintGL uses
    // the same 0, 1 and 2.
    program_->bindAttributeLocation("aPos", 0);
    program_->bindAttributeLocation("aNormal", 1);
    program_->bindAttributeLocation("aUv", 2);
    if (!program_->link()) {
        qWarning("3D view: %s", qPrintable(program_->log()));
        // Without a program paintGL stops after clearing to the background.
        program_.reset();
    }
    // The bitmaps of the 3D library and the glyph atlas of the texts, all
    // uploaded bottom row first.
    auto make = [this](std::string_view name, const QImage& image, QOpenGLTexture::WrapMode wrap) {
        // A bitmap that fails to load gets no entry, and its materials are drawn in their plain
        // colour.
        if (image.isNull()) return;
        auto t = std::make_unique<QOpenGLTexture>(image.mirrored());
        t->setMinificationFilter(QOpenGLTexture::Linear);
        t->setMagnificationFilter(QOpenGLTexture::Linear);
        t->setWrapMode(wrap);
        textures_[std::string(name)] = std::move(t);
    };
    const QString prefix = QString::fromLatin1(kBitmapPrefix.data(), static_cast<int>(kBitmapPrefix.size()));
    for (std::string_view name : {kConcreteTexture, kRebarTexture})
        make(name, QImage(prefix + QString::fromLatin1(name.data(), static_cast<int>(name.size()))),
             QOpenGLTexture::Repeat);
    // Clamped, unlike the tiled bitmaps, so that filtering at the atlas border does not blend in
    // the opposite edge.
    make(kGlyphTexture, BuildGlyphAtlas(), QOpenGLTexture::ClampToEdge);
    vbo_.create();
    // The new buffer is empty, so geometry that a pick has already built still has to be uploaded.
    uploadDirty_ = true;
}

void SceneRenderer::Upload()
{
    vbo_.bind();
    vbo_.allocate(geometry_.vertices.data(),
                  static_cast<int>(geometry_.vertices.size() * sizeof(MeshData::Vertex)));
    uploadDirty_ = false;
}

void SceneRenderer::paintGL()
{
    ++paints_;
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EnsureGeometry();
    if (!program_ || geometry_.ranges.empty()) return;
    if (uploadDirty_) Upload();

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program_->bind();
    vbo_.bind();
    const int stride = sizeof(MeshData::Vertex);
    program_->enableAttributeArray(0);
    program_->enableAttributeArray(1);
    program_->enableAttributeArray(2);
    // The attribute offsets refer to the buffer bound at this moment, so vbo_ has to be bound
    // first.
    program_->setAttributeBuffer(0, GL_FLOAT, offsetof(MeshData::Vertex, position), 3, stride);
    program_->setAttributeBuffer(1, GL_FLOAT, offsetof(MeshData::Vertex, normal), 3, stride);
    program_->setAttributeBuffer(2, GL_FLOAT, offsetof(MeshData::Vertex, u), 2, stride);

    const float aspect = static_cast<float>(width()) / static_cast<float>(std::max(height(), 1));
    const Mat4 mvp = camera_.Projection(aspect) * camera_.View();
    // QMatrix4x4 reads the 16 floats row by row; the transpose is right for an array that holds
    // column after column.
    program_->setUniformValue("uMvp", QMatrix4x4(mvp.m.data()).transposed());
    QVector3D lights[6];
    for (int i = 0; i < 6; ++i) lights[i] = QVector3D(kLightPos[i][0], kLightPos[i][1], kLightPos[i][2]);
    program_->setUniformValueArray("uLightPos", lights, 6);
    program_->setUniformValueArray("uLightDiffuse", kLightDiffuse, 6, 1);
    program_->setUniformValue("uAmbient", kAmbient);
    const Vec3 eyePos = camera_.Eye();
    program_->setUniformValue("uEye", QVector3D(eyePos.x, eyePos.y, eyePos.z));
    program_->setUniformValue("uTexture", 0);

    QOpenGLTexture* bound = nullptr;
    auto draw = [this, &bound](const SceneGeometry::Range& r) {
        const Material& m = r.material;
        program_->setUniformValue("uEmission", QVector4D(m.emission.r, m.emission.g, m.emission.b, m.emission.a));
        program_->setUniformValue("uDiffuse", QVector4D(m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a));
        const auto it = m.texture.empty() ? textures_.end() : textures_.find(m.texture);
        QOpenGLTexture* t = it != textures_.end() ? it->second.get() : nullptr;
        if (t && t != bound) {
            t->bind(0);
            bound = t;
        }
        // An earlier texture may still be bound here; with this flag and uGlyph false the shader
        // does not read it.
        program_->setUniformValue("uTextured", t != nullptr);
        program_->setUniformValue("uGlyph", t != nullptr && m.texture == kGlyphTexture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    };
    std::vector<const SceneGeometry::Range*> transparent;
    for (const auto& r : geometry_.ranges) {
        if (!r.drawn) continue;
        if (r.material.transparent()) transparent.push_back(&r);
        else draw(r);
    }
    // Transparent parts from the farthest to the nearest, without writing
    // depth, so that each shows what lies behind it.
    const Vec3 eye = camera_.Eye();
    std::sort(transparent.begin(), transparent.end(), [eye](const auto* a, const auto* b) {
        // One distance for each whole drawable, measured to its centre: a part 1200 away is drawn
        // before one 800 away.
        return Length(a->centre - eye) > Length(b->centre - eye);
    });
    glEnable(GL_BLEND);
    // A diffuse alpha of 0.3 gives 0.3 of the part's colour plus 0.7 of what is already there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto* r : transparent) draw(*r);
    // The mask also governs glClear, so leaving it off would keep the next paint from clearing the
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (bound) bound->release();
    program_->release();
}

} // namespace brevanto::view3d
