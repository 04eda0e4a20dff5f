/*
 * Keeps one 3D model in step with the design state and hands it to a viewer that is created on the
 * first show. FollowNow compares the current inputs with those of the model in place and, when
 * they differ, clears and builds again; showing the panel and reading builder() both go through
 * it. A build needs no OpenGL widget, which gets a pointer to the builder's scene once it exists.
 * The mouse handlers turn drags into camera orbits and presses into pick tags, sharing the last
 * position through the design state.
 */
#include "view3d/View3DPanel.h"

#include "view3d/SceneRenderer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace brevanto::view3d {

QString NoOpenGLText(int language)
{
    switch (language) {
    case 0: return QStringLiteral("Die 3D-Ansicht braucht OpenGL, das auf diesem Bildschirm nicht verfügbar ist.");
    case 2: return QStringLiteral("三维视图需要OpenGL，此显示器上不可用。");
    default: return QStringLiteral("The 3D view needs OpenGL, which is not available on this display.");
    }
}

View3DPanel::View3DPanel(DesignState& ds, QWidget* parent)
    : QWidget(parent), ds_(ds), meshes_(false),
      builder_([this](std::string_view name) { return meshes_.Has(name); })
{
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    // Without margins the renderer fills the panel, so panel pixels can go to PickAt unconverted.
    layout->setContentsMargins(0, 0, 0, 0);
}

View3DPanel::~View3DPanel() = default;

void View3DPanel::Clear3DModel()
{
    builder_.Clear3DModel();
}

void View3DPanel::Build3DModel()
{
    const bool loaded = ds_.Bib3DDllHandle != nullptr;
    // A model cleared under the other mesh state must not be taken back, so it is forgotten before
    // the build. SetLoaded also comes first, because the builder asks meshes_ through its
    // callback.
    if (loaded != meshesLoaded_) builder_.ForgetClearedModel();
    meshesLoaded_ = loaded;
    meshes_.SetLoaded(loaded);
    ModelInputs in = ReadModelInputs(ds_);
    if (readControls) readControls(in);
    const bool built = builder_.Build3DModel(in);
    // The state names the meshes in use, as the builds leave them.
    const auto& names = builder_.table().resourceNames;
    // The state counts from 1: names[0] goes to entry 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        ds_.ModelResourceNames[static_cast<long>(i + 1)] = QString::fromStdString(names[i]);
    // The drawing waits for the viewer to be shown; a model taken back is
    // the one the viewer has made its geometry of.
    if (renderer_ && built) renderer_->SetScene(&builder_.scene());
}

void View3DPanel::Follow3DInputs()
{
    if (isVisible()) FollowNow();
}

void View3DPanel::FollowNow()
{
    ModelInputs in = ReadModelInputs(ds_);
    if (readControls) readControls(in);
    if ((ds_.Bib3DDllHandle != nullptr) == meshesLoaded_ && builder_.BuiltFrom(in)) return;
    Clear3DModel();
    Build3DModel();
}

void View3DPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!probed_) CreateViewer();
    // Runs after CreateViewer so that a rebuild reaches the new renderer through SetScene.
    FollowNow();
    if (noOpenGL_) noOpenGL_->setText(NoOpenGLText(ds_.Language));
}

void View3DPanel::CreateViewer()
{
    probed_ = true;
    if (OpenGLAvailable()) {
        renderer_ = new SceneRenderer(meshes_, this);
        renderer_->setObjectName(QStringLiteral("SceneRenderer"));
        renderer_->camera().SetScale(ds_.SceneScale);
        renderer_->SetScene(&builder_.scene());
        layout()->addWidget(renderer_);
    } else {
        noOpenGL_ = new QLabel(this);
        noOpenGL_->setObjectName(QStringLiteral("L_NoOpenGL"));
        noOpenGL_->setAlignment(Qt::AlignCenter);
        noOpenGL_->setWordWrap(true);
        layout()->addWidget(noOpenGL_);
    }
}

void View3DPanel::SceneScaleChanged()
{
    // Before the viewer exists nothing is lost: CreateViewer reads the scale from the state.
    if (!renderer_) return;
    renderer_->camera().SetScale(ds_.SceneScale);
    if (renderer_->isVisible()) renderer_->update();
}

void View3DPanel::GLSceneViewer1MouseMove(QPoint at, Qt::MouseButtons held)
{
    // A drag from (100, 50) to (110, 45) calls Orbit(5, -10).
    if ((held & Qt::LeftButton) && renderer_) {
        // One degree per pixel of mouse travel.
        renderer_->camera().Orbit(ds_.SceneMouseY - at.y(), ds_.SceneMouseX - at.x());
        renderer_->update();
    }
    ds_.SceneMouseX = at.x();
    ds_.SceneMouseY = at.y();
}

void View3DPanel::GLSceneViewer1MouseDown(QPoint at)
{
    ds_.SceneMouseX = at.x();
    ds_.SceneMouseY = at.y();
    const std::string tag = renderer_ ? renderer_->PickAt(at) : std::string();
    if (onPick) onPick(tag);
}

void View3DPanel::mouseMoveEvent(QMouseEvent* e)
{
    GLSceneViewer1MouseMove(e->position().toPoint(), e->buttons());
}

void View3DPanel::mousePressEvent(QMouseEvent* e)
{
    GLSceneViewer1MouseDown(e->position().toPoint());
}

} // namespace brevanto::view3d
