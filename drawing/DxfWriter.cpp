#include "drawing/DxfWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <charconv>
#include <cmath>

namespace brevanto {

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kViewportHandle = "A";

class DxfText {
public:
    std::string text;

    void line(const char* value)
    {
        text += value;
        text += kEol;
    }
    void integer(long value)
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        text.append(buf, r.ptr);
        text += kEol;
    }
    void pair(int code, const char* value)
    {
        integer(code);
        line(value);
    }
    void pairInt(int code, long value)
    {
        integer(code);
        integer(value);
    }
    void pairReal(int code, double value)
    {
        integer(code);
        text += FormatDxfReal(value);
        text += kEol;
    }
};

// The viewport table: fixed constants, so that a CAD program opens every
// drawing on the same window. The entry carries a handle of its own: a reader
// gives a handle-less entry the next free one while it reads, which a later
// entity then takes again (a drawing of some hundred entities), and repairs the
// table. The entities' handles are decimal numerals, so a handle with a hex
// letter never meets one of them, neither as text nor as a hex number.
void WriteHead(DxfText& out)
{
    out.pair(0, "SECTION");
    out.pair(2, "TABLES");
    out.pair(0, "TABLE");
    out.pair(2, "VPORT");
    out.pairInt(70, 4);
    out.pair(0, "VPORT");
    out.pair(5, kViewportHandle);
    out.pair(2, "*ACTIVE");
    out.pairInt(70, 0);
    static constexpr struct {
        int code;
        double value;
    } kViewport[] = {
        {10, 0}, {20, 0}, {11, 1}, {21, 1},                            // corners
        {12, 210}, {22, 148.8390212418176},                            // view centre
        {13, 0}, {23, 0}, {14, 10}, {24, 10}, {15, 10}, {25, 10},      // snap, grid
        {16, 0}, {26, 0}, {36, 1}, {17, 0}, {27, 0}, {37, 0},          // direction, target
        {40, 301.0276665437856}, {41, 1.764378478664192}, {42, 50},    // height, aspect, lens
        {43, 0}, {44, 0}, {50, 0}, {51, 0},                            // clipping, angles
    };
    for (const auto& v : kViewport)
        out.pairReal(v.code, v.value);
    static constexpr int kViewportFlags[][2] = {
        {71, 0}, {72, 1000}, {73, 1}, {74, 3}, {75, 0}, {76, 0}, {77, 0}, {78, 0}};
    for (const auto& f : kViewportFlags)
        out.pairInt(f[0], f[1]);
    out.pair(0, "ENDTAB");
    out.pair(0, "ENDSEC");
    out.pair(0, "SECTION");
    out.pair(2, "ENTITIES");
    out.line("0");
}

// One record after its opening "0": type, handle, layer, colour, geometry,
// and the "0" that opens the next record.
void WriteEntity(DxfText& out, const DxfEntity& e, long handle)
{
    static constexpr const char* kTypes[] = {"LINE", "CIRCLE", "ARC"};
    out.line(kTypes[static_cast<int>(e.type)]);
    out.pairInt(5, handle);
    out.pairInt(8, 0);
    out.pairInt(62, e.colour);
    out.pairReal(10, e.x1);
    out.pairReal(20, e.y1);
    if (e.type == DxfEntity::Type::Line) {
        out.pairReal(11, e.x2);
        out.pairReal(21, e.y2);
    } else {
        out.pairInt(30, 0);
        out.pairReal(40, e.radius);
        if (e.type == DxfEntity::Type::Arc) {
            out.pairReal(50, e.startAngle);
            out.pairReal(51, e.endAngle);
        }
    }
    out.line("0");
}

} // namespace

std::string FormatDxfReal(double value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string DxfFileText(const std::vector<DxfEntity>& entities)
{
    DxfText out;
    out.text.reserve(200 + entities.size() * 120);
    WriteHead(out);
    long handle = 0;
    for (const DxfEntity& e : entities)
        WriteEntity(out, e, ++handle);
    out.line("ENDSEC");
    out.line("0");
    out.line("EOF");
    return std::move(out.text);
}

bool DxfContentFinite(const std::vector<DxfEntity>& entities)
{
    for (const DxfEntity& e : entities) {
        for (double v : {e.x1, e.y1, e.x2, e.y2, e.radius, e.startAngle, e.endAngle})
            if (!std::isfinite(v))
                return false;
    }
    return true;
}

DxfWriteResult WriteDxfFile(const QString& fileName, const std::vector<DxfEntity>& entities)
{
    if (entities.empty() || !DxfContentFinite(entities))
        return {DxfWriteStatus::InvalidDrawing, {}};
    const QFileInfo info(fileName);
    if (info.isDir())
        return {DxfWriteStatus::NameIsFolder, {}};
    if (!QFileInfo(info.absolutePath()).isDir())
        return {DxfWriteStatus::FolderMissing, {}};

    const std::string text = DxfFileText(entities);
    QSaveFile file(fileName);
    // Never fall back to writing over the old file in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every write reports what reached the file: a
    // buffered QSaveFile takes a short write at commit (disk full, file size
    // limit) for success and renames the cut file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {DxfWriteStatus::WriteFailed, file.errorString()};
    const auto size = static_cast<qint64>(text.size());
    for (qint64 done = 0; done < size;) {
        const qint64 n = file.write(text.data() + done, size - done);
        if (n <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return {DxfWriteStatus::WriteFailed, error};
        }
        done += n;
    }
    if (!file.commit())
        return {DxfWriteStatus::WriteFailed, file.errorString()};
    return {};
}

} // namespace brevanto
