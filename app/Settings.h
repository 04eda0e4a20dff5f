#pragma once
// The settings file "Veltrino.ini" in the program folder: four sections,
// twelve keys, written whole in a fixed order and read at start. The fields
// live in the design state while the program runs.

#include <QString>
#include <QStringList>
#include <optional>

namespace brevanto {

struct DesignState;

inline constexpr const char* kSettingsFileName = "Veltrino.ini";
// A settings file that is no text is kept under this name beside it before
// the defaults replace it.
inline constexpr const char* kBadSettingsFileName = "Veltrino.ini.bad";

// Program folder (ending in "/") + "Veltrino.ini".
QString SettingsFilePath(const QString& programFolder);

// Reads the twelve keys into their fields. A key that is missing, empty or
// not readable (an integer that is not a number, a language, edition or
// visual style the program does not know) takes its default; a missing or
// unreadable file gives every field its default.
// What a read replaced by defaults, for the one message of the start.
struct SettingsReadNotes {
    bool fileUnreadable = false; // the file is no text: every key took its default
    QStringList resetKeys;       // keys present with a value out of range or unreadable
};
void ReadSettings(DesignState& ds, const QString& programFolder, SettingsReadNotes* notes = nullptr);
// Reads only the style keys SkinN and Skin (the creation handler's read),
// with the same defaults.
void ReadStyleSettings(DesignState& ds, const QString& programFolder);

// Why a write of the settings file failed.
struct SettingsWriteError {
    QString file;   // the settings file
    QString reason; // the system's reason
};

// Rewrites the four sections from the fields, in the fixed order; other
// sections of the file stay. The file is replaced only by a complete new
// one: on failure it stays untouched and the error is returned (nothing on
// success). A file that is no text is copied to
// "Veltrino.ini.bad" first; a file that cannot be read is not replaced,
// since its foreign sections would be lost.
[[nodiscard]] std::optional<SettingsWriteError> WriteSettings(const DesignState& ds, const QString& programFolder);
void SetDefaultSettings(DesignState& ds, const QString& programFolder);
[[nodiscard]] std::optional<SettingsWriteError> WriteDefaultSettings(
    DesignState& ds, const QString& programFolder);

// An integer of the file: decimal, or hexadecimal after "0x" or "$".
bool ParseSettingsInt(const QString& text, int& value);

} // namespace brevanto
