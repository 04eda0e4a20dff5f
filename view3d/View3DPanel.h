#pragma once
// The viewer of the 3D tab and the 3D model service of the main window.
// Every clear and build of the model runs here (cheaply, without OpenGL);
// the OpenGL widget is made at the first show of the viewer, after a probe
// that a context can be made, and draws the last model whenever it is
// shown. Without OpenGL the viewer shows a short note instead.

#include "design/DesignState.h"
#include "design/Services.h"
#include "view3d/MeshLibrary.h"
#include "view3d/ModelBuilder.h"

#include <QWidget>
#include <functional>
#include <string>

class QLabel;

namespace brevanto::view3d {

class SceneRenderer;

class View3DPanel : public QWidget, public View3DServices {
public:
    View3DPanel(DesignState& ds, QWidget* parent = nullptr);
    ~View3DPanel() override;

    void Clear3DModel() override;
    void Build3DModel() override;
    // Builds the model anew when what it is built from (the state, the
    // controls, the meshes at hand) is no longer what the model in place
    // was built from; else leaves it as it is. A viewer not on screen
    // builds nothing here: nobody sees its model until it is shown or read
    // (showEvent, builder()), which bring the model up to date first.
    void Follow3DInputs();

    // A press on the viewer found the part with this pick tag (empty for
    // none); the main window maps it to an input.
    std::function<void(const std::string& pickTag)> onPick;
    // Fills the inputs that controls hold rather than the state (the kind
    // of edge stirrups, whether the loads panel is open); unset, the
    // defaults of ModelInputs stand.
    std::function<void(ModelInputs&)> readControls;

    // The viewer's handlers (pixels of the viewer).
    void GLSceneViewer1MouseMove(QPoint at, Qt::MouseButtons held);
    void GLSceneViewer1MouseDown(QPoint at);
    // The scene scale of the state changed (wheel or resize).
    void SceneScaleChanged();

    // The OpenGL widget, once made; nullptr before the first show or
    // without OpenGL.
    SceneRenderer* renderer() const { return renderer_; }
    // The model as the inputs now give it.
    const ModelBuilder& builder()
    {
        FollowNow();
        return builder_;
    }
    // The builds of the model so far, the model left as it stands.
    int builds() const { return builder_.builds(); }

protected:
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void CreateViewer();
    void FollowNow();

    DesignState& ds_;
    MeshLibrary meshes_;
    bool meshesLoaded_ = false; // as the meshes were set for the last build
    ModelBuilder builder_;
    SceneRenderer* renderer_ = nullptr;
    QLabel* noOpenGL_ = nullptr;
    bool probed_ = false;
};

// The note shown without OpenGL, in the interface language 0..2.
QString NoOpenGLText(int language);

} // namespace brevanto::view3d
