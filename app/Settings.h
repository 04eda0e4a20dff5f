#pragma once
// The settings file "Veltrino.ini" in the program folder: four sections,
// twelve keys, written whole in a fixed order and read at start. The fields
// live in the design state while the program runs.

#include <QString>

namespace brevanto {

struct DesignState;

inline constexpr const char* kSettingsFileName = "Veltrino.ini";

// Program folder (ending in "/") + "Veltrino.ini".
QString SettingsFilePath(const QString& programFolder);

// Reads the twelve keys into their fields. A missing key, or an integer that
// is not a number, leaves its field as it was; a missing file leaves every
// field. A language outside 0..2 or an edition outside 1..3 falls back to the
// default, since every text and the update check depend on them.
void ReadSettings(DesignState& ds, const QString& programFolder);
// Reads only the style keys SkinN and Skin (the creation handler's read).
void ReadStyleSettings(DesignState& ds, const QString& programFolder);
// Rewrites the four sections from the fields, in the fixed order; other
// sections of the file stay. Throws std::runtime_error when the file cannot
// be written.
void WriteSettings(const DesignState& ds, const QString& programFolder);
void SetDefaultSettings(DesignState& ds, const QString& programFolder);
void WriteDefaultSettings(DesignState& ds, const QString& programFolder);

// An integer of the file: decimal, or hexadecimal after "0x" or "$".
bool ParseSettingsInt(const QString& text, int& value);

} // namespace brevanto
