/*
 * Turns mouse travel, wheel steps and the model's size into view and projection matrices, and
 * pixels into picks. The camera is kept as a unit direction from the pivot to the eye plus a
 * distance: Orbit changes only the direction, Fit the distance and depth range, SetScale the zoom.
 * View, Projection and PixelRay derive their results from that state at each call, so a pick
 * matches the picture as long as both use the same viewport ratio. PickDrawable then tests the ray
 * against the world triangles.
 */
#include "view3d/Camera.h"

#include "view3d/SceneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace brevanto::view3d {

namespace {
constexpr double kFovY = 45;          // degrees, vertical field of view at scale 1
constexpr float kMinScale = 0.5f, kMaxScale = 3.0f;
} // namespace

void Camera::Orbit(double pitchDegrees, double turnDegrees)
{
    // The eye moves round the pivot: the pitch changes its angle from the
    // camera's up axis, which stays put, and stops just short of looking
    // along it (0.025 rad); the turn goes about that up axis.
    constexpr double kPoleGap = 0.025;
    const double pi = std::numbers::pi;
    const Vec3 up = up_;
    Vec3 level = eyeDir_ - up * Dot(eyeDir_, up);
    // With the eye on the up axis nothing level remains to normalize, so a perpendicular is made
    // from X, or from Z when up itself lies along X.
    if (Length(level) < 1e-6f) level = Normalized(Cross(up, {1, 0, 0}));
    if (Length(level) < 1e-6f) level = Normalized(Cross(up, {0, 0, 1}));
    level = Normalized(level);
    const double now = std::acos(std::clamp(static_cast<double>(Dot(eyeDir_, up)), -1.0, 1.0));
    // A positive pitch widens the angle from up and so lowers the eye: from level, 90 degrees, a
    // pitch of 10 gives 100. Staying off both poles keeps Cross(f, up_) in View and PixelRay from
    // vanishing.
    const double angle = std::clamp(now + pitchDegrees * pi / 180, kPoleGap, pi - kPoleGap);
    Vec3 eye = up * static_cast<float>(std::cos(angle)) + level * static_cast<float>(std::sin(angle));
    if (turnDegrees != 0) eye = TransformVector(Rotation(up, turnDegrees), eye);
    eyeDir_ = Normalized(eye);
}

void Camera::Fit(float radius)
{
    if (!std::isfinite(radius) || radius <= 0) radius = 100;
    const double halfFov = kFovY / 2 * std::numbers::pi / 180;
    // The sine, not the tangent, makes the edge of the view touch the sphere. Radius 100 gives
    // 261.3, with the 5% margin 274.4, and a depth range of about 164.4 to 384.4.
    distance_ = static_cast<float>(radius / std::sin(halfFov) * 1.05);
    near_ = std::max(distance_ - radius * 1.1f, distance_ * 0.01f);
    far_ = distance_ + radius * 1.1f;
}

void Camera::SetScale(float sceneScale)
{
    // The finite test comes first because std::clamp would let NaN through.
    scale_ = std::isfinite(sceneScale) ? std::clamp(sceneScale, kMinScale, kMaxScale) : 1.0f;
}

double Camera::TanHalfFov() const
{
    // Dividing the tangent magnifies evenly: scale 2 halves 0.414 to 0.207 and doubles the
    // picture.
    return std::tan(kFovY / 2 * std::numbers::pi / 180) / scale_;
}

Mat4 Camera::View() const
{
    const Vec3 f = -eyeDir_;
    const Vec3 s = Normalized(Cross(f, up_));
    const Vec3 u = Cross(s, f);
    const Vec3 eye = Eye();
    Mat4 m;
    m(0, 0) = s.x, m(0, 1) = s.y, m(0, 2) = s.z, m(0, 3) = -Dot(s, eye);
    m(1, 0) = u.x, m(1, 1) = u.y, m(1, 2) = u.z, m(1, 3) = -Dot(u, eye);
    m(2, 0) = -f.x, m(2, 1) = -f.y, m(2, 2) = -f.z, m(2, 3) = Dot(f, eye);
    return m;
}

Mat4 Camera::Projection(float aspect) const
{
    const double t = TanHalfFov();
    const double n = near_, fa = far_;
    Mat4 m;
    m(0, 0) = static_cast<float>(1 / (t * std::max(aspect, 1e-3f)));
    m(1, 1) = static_cast<float>(1 / t);
    // Depth runs from -1 at the near plane to 1 at the far plane after the division by w, which is
    // -z.
    m(2, 2) = static_cast<float>(-(fa + n) / (fa - n));
    m(2, 3) = static_cast<float>(-2 * fa * n / (fa - n));
    m(3, 2) = -1;
    m(3, 3) = 0;
    return m;
}

Ray Camera::PixelRay(float x, float y, float width, float height) const
{
    const float aspect = width / std::max(height, 1.0f);
    const float t = static_cast<float>(TanHalfFov());
    // Pixel rows count downwards, hence the flipped y: in 800 x 600, pixel (600, 150) gives 0.5
    // and 0.5.
    const float nx = 2 * x / std::max(width, 1.0f) - 1, ny = 1 - 2 * y / std::max(height, 1.0f);
    const Vec3 f = -eyeDir_;
    const Vec3 s = Normalized(Cross(f, up_));
    const Vec3 u = Cross(s, f);
    return {Eye(), Normalized(f + s * (nx * t * aspect) + u * (ny * t))};
}

float WheelScale(float sceneScale, bool down)
{
    double v = static_cast<double>(sceneScale) + (down ? 0.1 : -0.1);
    float r = static_cast<float>(v);
    // The step is undone rather than clamped, so 2.9 stays 2.9 instead of becoming 3.
    if (down && r >= kMaxScale) r = static_cast<float>(static_cast<double>(r) - 0.1);
    if (!down && r <= kMinScale) r = static_cast<float>(static_cast<double>(r) + 0.1);
    return r;
}

int PickDrawable(const SceneGeometry& g, const Ray& ray)
{
    // Moeller-Trumbore on every triangle; the nearest hit in front wins.
    float best = std::numeric_limits<float>::infinity();
    int hit = -1;
    for (std::size_t ri = 0; ri < g.ranges.size(); ++ri) {
        const auto& r = g.ranges[ri];
        for (int i = r.first; i + 2 < r.first + r.count; i += 3) {
            const Vec3 a = g.vertices[static_cast<std::size_t>(i)].position;
            const Vec3 e1 = g.vertices[static_cast<std::size_t>(i + 1)].position - a;
            const Vec3 e2 = g.vertices[static_cast<std::size_t>(i + 2)].position - a;
            const Vec3 p = Cross(ray.direction, e2);
            const float det = Dot(e1, p);
            // Near zero the ray runs parallel to the triangle or the triangle has no area; the
            // sign is not tested, so both faces can be hit.
            if (std::fabs(det) < 1e-12f) continue;
            const float inv = 1 / det;
            const Vec3 tv = ray.origin - a;
            const float u = Dot(tv, p) * inv;
            if (u < 0 || u > 1) continue;
            const Vec3 q = Cross(tv, e1);
            const float v = Dot(ray.direction, q) * inv;
            if (v < 0 || u + v > 1) continue;
            const float t = Dot(e2, q) * inv;
            if (t > 0 && t < best) {
                best = t;
                hit = static_cast<int>(ri);
            }
        }
    }
    return hit;
}

} // namespace brevanto::view3d
