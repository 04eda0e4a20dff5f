/*
 * Turns OBJ text into a flat triangle list and keeps one parsed mesh per name. ReadObj cuts the
 * text into lines and tokens in place, and faces resolve their indices against the vertices read
 * so far. MeshLibrary::Get consults its cache, then the loaded flag and the missing names, and
 * only then opens the resource, so later asks for a name repeat neither the read nor the warning.
 */
#include "view3d/MeshLibrary.h"

#include "view3d/MeshNames.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <charconv>

namespace brevanto::view3d {

namespace {
// Cuts the token off the front of the caller's line, so repeated calls walk along it; an empty
// result means the line is used up. Counting '\r' as blank makes CRLF text work.
std::string_view NextToken(std::string_view& line)
{
    std::size_t b = line.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(b);
    std::size_t e = line.find_first_of(" \t\r");
    std::string_view tok = line.substr(0, e);
    line.remove_prefix(e == std::string_view::npos ? line.size() : e);
    return tok;
}

float ToFloat(std::string_view s)
{
    // OBJ numbers always carry a decimal point, whatever the user's locale;
    // std::from_chars reads them so (a leading '+' it leaves to us).
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0.0f;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A missing, malformed or non-finite number becomes 0, so "v 1 2" gives z = 0.
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0f;
}

// OBJ index (1-based, negative from the end) to a 0-based one, -1 if invalid.
long ToIndex(std::string_view s, std::size_t count)
{
    long i = 0;
    if (s.empty() || std::from_chars(s.data(), s.data() + s.size(), i).ec != std::errc()) return -1;
    // With a count of 8, "1" gives 0 and "-1" gives 7, while "0" and "9" end outside the range and
    // give -1.
    if (i < 0) i += static_cast<long>(count);
    else --i;
    return i >= 0 && static_cast<std::size_t>(i) < count ? i : -1;
}
} // namespace

MeshData ReadObj(std::string_view text)
{
    std::vector<Vec3> v, vn;
    std::vector<std::pair<float, float>> vt;
    MeshData out;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline takes all the remaining text, which ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        const std::string_view key = NextToken(line);
        if (key == "v" || key == "vn") {
            Vec3 p;
            p.x = ToFloat(NextToken(line));
            p.y = ToFloat(NextToken(line));
            p.z = ToFloat(NextToken(line));
            (key == "v" ? v : vn).push_back(p);
        } else if (key == "vt") {
            const float a = ToFloat(NextToken(line));
            vt.emplace_back(a, ToFloat(NextToken(line)));
        } else if (key == "f") {
            std::vector<MeshData::Vertex> corners;
            std::vector<bool> hasNormal;
            bool bad = false;
            for (std::string_view c = NextToken(line); !c.empty(); c = NextToken(line)) {
                const std::size_t s1 = c.find('/');
                // For "3/7/2" the slashes are at 1 and 3. "3//2" leaves the texture field empty,
                // which is allowed; an empty normal field after a second slash is not and spoils
                // the face.
                const std::size_t s2 = s1 == std::string_view::npos ? s1 : c.find('/', s1 + 1);
                const long pi = ToIndex(c.substr(0, s1), v.size());
                if (pi < 0) bad = true;
                MeshData::Vertex vert;
                if (pi >= 0) vert.position = v[static_cast<std::size_t>(pi)];
                if (s1 != std::string_view::npos) {
                    const std::string_view ts = c.substr(s1 + 1, s2 == std::string_view::npos ? s2 : s2 - s1 - 1);
                    if (!ts.empty()) {
                        const long ti = ToIndex(ts, vt.size());
                        if (ti < 0) bad = true;
                        else std::tie(vert.u, vert.v) = vt[static_cast<std::size_t>(ti)];
                    }
                }
                bool n = false;
                if (s2 != std::string_view::npos) {
                    const long ni = ToIndex(c.substr(s2 + 1), vn.size());
                    if (ni < 0) bad = true;
                    else {
                        vert.normal = Normalized(vn[static_cast<std::size_t>(ni)]);
                        n = true;
                    }
                }
                corners.push_back(vert);
                hasNormal.push_back(n);
            }
            // A bad index only sets the flag while the corners are read; the whole face is dropped
            // here.
            if (bad || corners.size() < 3) continue;
            // A quad 0 1 2 3 becomes the triangles 0 1 2 and 0 2 3.
            for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
                MeshData::Vertex tri[3] = {corners[0], corners[i], corners[i + 1]};
                const bool given[3] = {hasNormal[0], hasNormal[i], hasNormal[i + 1]};
                // Corner order sets the side this normal points to; a triangle without area gets
                // the zero vector.
                const Vec3 faceNormal = Normalized(
                    Cross(tri[1].position - tri[0].position, tri[2].position - tri[0].position));
                for (int k = 0; k < 3; ++k) {
                    if (!given[k]) tri[k].normal = faceNormal;
                    out.vertices.push_back(tri[k]);
                }
            }
        }
    }
    return out;
}

// Reads and caches the mesh as a side effect, so a following Get is just a lookup.
bool MeshLibrary::Has(std::string_view name)
{
    return Get(name) != nullptr;
}

// The pointer stays valid as long as the library, since map nodes do not move and nothing is
// erased.
const MeshData* MeshLibrary::Get(std::string_view name)
{
    if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
    // While not loaded, the name is not recorded as missing, so it can still be found after
    // SetLoaded(true).
    if (!loaded_ || missing_.count(name)) return nullptr;
    QFile f(QString::fromUtf8(kMeshPrefix.data(), static_cast<int>(kMeshPrefix.size()))
            + QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    if (!f.open(QIODevice::ReadOnly)) {
        // Logged once; the part is left out of every model.
        qWarning("3D library: no mesh %.*s", static_cast<int>(name.size()), name.data());
        missing_.emplace(name);
        return nullptr;
    }
    const QByteArray text = f.readAll();
    // ReadObj copies values out of the buffer, so the mesh outlives it. A file without usable
    // faces yields an empty mesh, not nullptr.
    return &meshes_.emplace(std::string(name), ReadObj({text.constData(), static_cast<std::size_t>(text.size())}))
                .first->second;
}

} // namespace brevanto::view3d
