#pragma once
// A small ordered INI file: sections and keys keep the order in which they
// stand in the file, foreign sections survive a rewrite, and the whole file is
// replaced only by a complete new one, so that a full disk or a crash
// mid-write never leaves half a file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QFileDevice;

namespace brevanto {

class IniFile {
public:
    // What was found at the path when the file was read.
    enum class Found {
        Missing,    // no file: an empty one
        Text,       // read (UTF-8, or Latin-1 when not valid UTF-8)
        NotText,    // bytes that are no text file (control characters): an empty one
        Unreadable, // present but cannot be opened for reading: an empty one
    };

    // Reads the file; anything but a readable text file gives an empty one.
    static IniFile Load(const QString& path, Found* found = nullptr);

    std::optional<QString> value(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;

    // Removes the section with all its keys (nothing when it is absent).
    void eraseSection(const QString& section);
    // Sets a key; a new section goes to the end of the file, a new key to
    // the end of its section.
    void setValue(const QString& section, const QString& key, const QString& value);

    QStringList sectionNames() const;
    QStringList keys(const QString& section) const;

    QString toText() const;
    static IniFile FromText(const QString& text);
    // The text of a file's bytes: UTF-8 (a byte-order mark is dropped),
    // UTF-16 after its byte-order mark, otherwise Latin-1, in which older
    // files were written. Empty optional when the bytes are no text.
    static std::optional<QString> DecodeText(const QByteArray& bytes);

    // Writes the whole file as UTF-8 through ReplaceFile. Returns the error
    // text, empty on success.
    QString save(const QString& path) const;

private:
    struct Entry {
        QString key;   // empty for a line that is not key=value (kept as is)
        QString value;
        QString raw;
    };
    struct Section {
        QString name; // empty for lines before the first section
        std::vector<Entry> entries;
    };
    Section* find(const QString& name);
    const Section* find(const QString& name) const;

    std::vector<Section> sections_;
};

// Writes all of `bytes` to the open `file` and flushes it: a write that
// takes less than it was given, or a flush that fails (a full disk shows
// here), is an error. Returns the error text, empty on success.
QString WriteWhole(QFileDevice& file, const QByteArray& bytes);

// Replaces the file at `path` by `bytes` through a QSaveFile: the new file is
// written beside it, and renamed over the old one only when it is complete on
// disk (every write and the commit checked). On failure the old file stays
// untouched and nothing is left beside it. Returns the error text, empty on
// success.
QString ReplaceFile(const QString& path, const QByteArray& bytes);

} // namespace brevanto
