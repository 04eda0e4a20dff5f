#pragma once
// The camera of the 3D view and the picking, without any window: the camera
// orbits the origin (the pivot of the view), keeps its distance from the
// model's bounding sphere, and scales the picture by the scene scale of the
// mouse wheel. A pick casts the ray through a pixel and finds the nearest
// triangle of the model's world geometry.

#include "view3d/Math3D.h"

#include <vector>

namespace brevanto::view3d {

struct SceneGeometry;

struct Ray {
    Vec3 origin, direction;
};

class Camera {
public:
    // Starts above the member, looking into it along +Z with +Y up.
    Camera() = default;

    // One mouse move with the left button: a pitch and a turn in degrees
    // about the pivot (one degree per pixel of travel).
    void Orbit(double pitchDegrees, double turnDegrees);
    // Distance and depth range for a model inside the sphere of `radius`
    // about the pivot; the direction of view is kept.
    void Fit(float radius);
    // Scale of the picture; the state keeps its own value, the drawing uses
    // it clamped to 0.5..3.
    void SetScale(float sceneScale);

    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    // The ray through pixel (x, y) of a viewport `width` x `height`.
    Ray PixelRay(float x, float y, float width, float height) const;
    Vec3 Eye() const { return eyeDir_ * distance_; }
    Vec3 EyeDirection() const { return eyeDir_; }
    Vec3 Up() const { return up_; }
    float Distance() const { return distance_; }
    float NearPlane() const { return near_; }
    float FarPlane() const { return far_; }

private:
    double TanHalfFov() const;
    Vec3 eyeDir_{0, 0, -1}; // from the pivot towards the eye
    Vec3 up_{0, 1, 0};
    float distance_ = 500, near_ = 1, far_ = 1100;
    float scale_ = 1;
};

// Wheel step of the scene scale: down adds 0.1 and takes it back when the
// result reaches 3, up subtracts 0.1 and takes it back when the result
// reaches 0.5; the step in double precision, the result in single.
float WheelScale(float sceneScale, bool down);

// Index of the drawable whose triangle the ray meets first, -1 for none.
int PickDrawable(const SceneGeometry& geometry, const Ray& ray);

} // namespace brevanto::view3d
