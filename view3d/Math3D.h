#pragma once
// Small vector and matrix types of the 3D view: 3-vectors and column-major
// 4x4 matrices in single precision, as OpenGL takes them. Only what the
// scene description, the camera and the picking need.

#include <array>
#include <cmath>

namespace brevanto::view3d {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// Unit vector; the zero vector stays zero.
inline Vec3 Normalized(Vec3 a)
{
    const float l = Length(a);
    return l > 0 ? a * (1.0f / l) : Vec3{};
}

// Column-major: element (row r, column c) is m[c * 4 + r]; the translation
// is m[12..14].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float operator()(int r, int c) const { return m[static_cast<std::size_t>(c * 4 + r)]; }
    float& operator()(int r, int c) { return m[static_cast<std::size_t>(c * 4 + r)]; }
    bool operator==(const Mat4&) const = default;
};

inline Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}

inline Vec3 TransformPoint(const Mat4& a, Vec3 p)
{
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

inline Vec3 TransformVector(const Mat4& a, Vec3 v)
{
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Column of the upper 3x3 part: the image of a local axis.
inline Vec3 Axis(const Mat4& a, int c) { return {a(0, c), a(1, c), a(2, c)}; }

inline Mat4 Translation(Vec3 t)
{
    Mat4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

inline Mat4 Scaling(Vec3 s)
{
    Mat4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Rotation by `degrees` about the unit axis (right-handed).
Mat4 Rotation(Vec3 axis, double degrees);

inline bool IsFinite(const Mat4& a)
{
    for (float v : a.m)
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace brevanto::view3d
