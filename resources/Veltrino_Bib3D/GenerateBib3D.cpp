// Makes the meshes and the concrete texture of the 3D library from the
// product tables: the channel cross-section extruded along a unit length,
// the anchors revolved about their axis, the T-bolt heads as hammer heads
// that fit inside the channel, and the nuts as hexagons of the nut table's
// width across flats and height. Writes one OBJ file per mesh, the texture
// and a resource list for rcc into the folder given.
//
// Mesh axes: X along the channel, Y across it, Z into the member; the
// channel spans X -0.5..0.5 (the model scales it to the channel length) and
// Z 0..h from its face; an anchor and a T-bolt head start at Z = 0 and go
// deeper; a nut lies in Z -m..0, above its seat.

#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/ProductTables.h"
#include "view3d/Math3D.h"
#include "view3d/MeshNames.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace brevanto;
using brevanto::view3d::Vec3;

namespace {

class ObjWriter {
public:
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 n)
    {
        for (Vec3 p : {a, b, c}) v_.push_back(p);
        n_.push_back(n);
    }
    // Quad a b c d, counter-clockwise seen from the side `n` points to.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n)
    {
        Triangle(a, b, c, n);
        Triangle(a, c, d, n);
    }
    void Box(Vec3 lo, Vec3 hi)
    {
        const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
        Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});
        Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {-1, 0, 0});
        Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0});
        Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
        Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
        Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1});
    }
    // A ring of `sides` flat faces about the Z axis from z0 to z1, radius r
    // to the corners, first corner at angle a0; closed at both ends.
    void Prism(int sides, float r, float z0, float z1, double a0 = 0)
    {
        for (int i = 0; i < sides; ++i) {
            const double a = a0 + 2 * std::numbers::pi * i / sides;
            const double b = a0 + 2 * std::numbers::pi * (i + 1) / sides;
            const Vec3 p{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0};
            const Vec3 q{static_cast<float>(r * std::cos(b)), static_cast<float>(r * std::sin(b)), 0};
            const double m = (a + b) / 2;
            Quad({p.x, p.y, z0}, {q.x, q.y, z0}, {q.x, q.y, z1}, {p.x, p.y, z1},
                 {static_cast<float>(std::cos(m)), static_cast<float>(std::sin(m)), 0});
            Triangle({0, 0, z1}, {p.x, p.y, z1}, {q.x, q.y, z1}, {0, 0, 1});
            Triangle({0, 0, z0}, {q.x, q.y, z0}, {p.x, p.y, z0}, {0, 0, -1});
        }
    }
    bool Write(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        QTextStream s(&f);
        s.setRealNumberPrecision(6);
        s << "# generated from the product tables\n";
        for (Vec3 p : v_) s << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
        for (Vec3 n : n_) s << "vn " << n.x << ' ' << n.y << ' ' << n.z << '\n';
        for (std::size_t t = 0; t < n_.size(); ++t)
            s << "f " << 3 * t + 1 << "//" << t + 1 << ' ' << 3 * t + 2 << "//" << t + 1 << ' '
              << 3 * t + 3 << "//" << t + 1 << '\n';
        return s.status() == QTextStream::Ok;
    }

private:
    std::vector<Vec3> v_, n_;
};

// Profile cross-section: width b, height h, wall s, slot e (columns 2, 3,
// 11 and 13 of the profile table) as five bars: back, two sides, two lips.
ObjWriter Channel(const DesignState& ds, int p)
{
    const float b = ds.ProfileTable[p][2], h = ds.ProfileTable[p][3];
    const float s = ds.ProfileTable[p][11], e = ds.ProfileTable[p][13];
    ObjWriter w;
    w.Box({-0.5f, -b / 2, h - s}, {0.5f, b / 2, h});
    w.Box({-0.5f, -b / 2, 0}, {0.5f, -b / 2 + s, h - s});
    w.Box({-0.5f, b / 2 - s, 0}, {0.5f, b / 2, h - s});
    w.Box({-0.5f, -b / 2 + s, 0}, {0.5f, -e / 2, s});
    w.Box({-0.5f, e / 2, 0}, {0.5f, b / 2 - s, s});
    return w;
}

// Anchor: shaft of the diameter in column 8 down to the anchor depth of
// column 6 below the face, with a head of twice that diameter.
ObjWriter Anchor(const DesignState& ds, int p)
{
    const float d = ds.ProfileTable[p][8], length = ds.ProfileTable[p][6] - ds.ProfileTable[p][3];
    const float head = std::min(d / 2, length / 3);
    ObjWriter w;
    w.Prism(24, d / 2, 0, length - head);
    w.Prism(24, d, length - head, length);
    return w;
}

// Hammer head: across the channel nearly its inner width, along it the slot
// width, as deep as a third of the channel's inside.
ObjWriter Head(const DesignState& ds, int p)
{
    const float b = ds.ProfileTable[p][2], h = ds.ProfileTable[p][3];
    const float s = ds.ProfileTable[p][11], e = ds.ProfileTable[p][13];
    const float across = b - 2 * s - 2, along = e - 1, deep = (h - 2 * s) / 3;
    ObjWriter w;
    w.Box({-along / 2, -across / 2, 0}, {along / 2, across / 2, deep});
    return w;
}

// Nut: hexagon of the width across flats (column 2) and the height (column
// 1); the second nut mesh carries its washer under it.
ObjWriter Nut(const DesignState& ds, int size, bool withWasher)
{
    const float m = ds.BoltNutTable[size][1], flats = ds.BoltNutTable[size][2];
    ObjWriter w;
    w.Prism(6, flats / std::sqrt(3.0f), -m, 0, std::numbers::pi / 6);
    if (withWasher) w.Prism(24, ds.WasherDiameter[size] / 2, -ds.WasherThickness[size], 0);
    return w;
}

// Grey concrete with darker and lighter grains, the same every build.
QImage ConcreteTexture()
{
    QImage img(256, 256, QImage::Format_RGB32);
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = 170 + static_cast<int>(next() % 30);
            img.setPixel(x, y, qRgb(g, g, g - 6));
        }
    for (int k = 0; k < 400; ++k) {
        const int cx = static_cast<int>(next() % 256), cy = static_cast<int>(next() % 256);
        const int r = 1 + static_cast<int>(next() % 4), g = 110 + static_cast<int>(next() % 110);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) img.setPixel((cx + x) & 255, (cy + y) & 255, qRgb(g, g, g));
    }
    return img;
}

// Ribbed reinforcing steel: a rusty brown with darker ribs across the bar.
QImage RebarTexture()
{
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool rib = (x + y) % 16 < 3;
            img.setPixel(x, y, rib ? qRgb(92, 62, 44) : qRgb(150, 108, 78));
        }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    auto ds = std::make_unique<DesignState>();
    StoreSectionAndFactorTables(*ds);

    QString qrc = "<RCC>\n<qresource prefix=\"/\">\n";
    std::set<std::string> written;
    auto add = [&](std::string_view name, const ObjWriter& w) {
        if (!written.insert(std::string(name)).second) return true; // a shared mesh
        const QString file = QString::fromUtf8(name.data(), static_cast<int>(name.size())) + ".obj";
        qrc += "  <file alias=\"RCDATA/" + file.chopped(4) + "\">" + file + "</file>\n";
        return w.Write(out + '/' + file);
    };
    bool ok = true;
    for (int p = 1; p <= view3d::kModelProfiles; ++p) {
        const auto& names = view3d::kProfileMeshes[static_cast<std::size_t>(p - 1)];
        ok = add(names.channel, Channel(*ds, p)) && ok;
        ok = add(names.anchor, Anchor(*ds, p)) && ok;
        ok = add(names.head, Head(*ds, p)) && ok;
    }
    for (int size = 1; size <= view3d::kModelBoltSizes; ++size) {
        ok = add(view3d::kNutMeshes[static_cast<std::size_t>(size - 1)], Nut(*ds, size, false)) && ok;
        ok = add(view3d::kSecondNutMeshes[static_cast<std::size_t>(size - 1)], Nut(*ds, size, true)) && ok;
    }
    ok = ConcreteTexture().save(out + "/Beton2.png") && ok;
    qrc += "  <file alias=\"BITMAP/Beton2\">Beton2.png</file>\n";
    ok = RebarTexture().save(out + "/Armatura.png") && ok;
    qrc += "  <file alias=\"BITMAP/Armatura\">Armatura.png</file>\n</qresource>\n</RCC>\n";
    QFile f(out + "/Veltrino_Bib3D.qrc");
    ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(qrc.toUtf8()) > 0 && ok;
    if (!ok) std::fprintf(stderr, "could not write the 3D library's files into %s\n", argv[1]);
    return ok ? 0 : 1;
}
