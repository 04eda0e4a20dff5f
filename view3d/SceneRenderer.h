#pragma once
// The only OpenGL code of the program: draws a scene description with
// OpenGL 2.1 / GLSL 1.20 under six fixed lights, the opaque parts first and
// then the transparent ones from back to front. The world geometry is made
// again only after the scene changed, when the widget next paints or picks.

#include "view3d/Camera.h"
#include "view3d/MeshLibrary.h"
#include "view3d/SceneGeometry.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <map>
#include <memory>
#include <string>

class QOpenGLShaderProgram;
class QOpenGLTexture;

namespace brevanto::view3d {

class SceneRenderer : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    SceneRenderer(MeshLibrary& meshes, QWidget* parent = nullptr);
    ~SceneRenderer() override;

    // The scene drawn from now on; it must live until the next call. Marks
    // the geometry for renewal and repaints when shown.
    void SetScene(const Scene* scene);
    Camera& camera() { return camera_; }
    // Pick tag of the part at pixel (x, y), empty for none.
    std::string PickAt(QPoint at);
    // The picture of the last paint is current: how many paints so far.
    int paintCount() const { return paints_; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void EnsureGeometry();
    void Upload();

    MeshLibrary& meshes_;
    const Scene* scene_ = nullptr;
    bool geometryDirty_ = true, uploadDirty_ = true;
    SceneGeometry geometry_;
    Camera camera_;
    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::map<std::string, std::unique_ptr<QOpenGLTexture>> textures_; // by material texture name
    QOpenGLBuffer vbo_{QOpenGLBuffer::VertexBuffer};
    int paints_ = 0;
};

// Whether an OpenGL context can be made on this display.
bool OpenGLAvailable();

} // namespace brevanto::view3d
