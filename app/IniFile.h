#pragma once
// A small ordered INI file: sections and keys keep the order in which they
// stand in the file, foreign sections survive a rewrite, and the whole file is
// replaced atomically so that a crash mid-write never leaves half a file.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace brevanto {

class IniFile {
public:
    // Reads the file; a missing or unreadable file gives an empty one.
    static IniFile Load(const QString& path);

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

    // Writes the whole file to a temporary beside it and renames it over the
    // old one. Throws std::runtime_error when the file cannot be written.
    void save(const QString& path) const;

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

} // namespace brevanto
