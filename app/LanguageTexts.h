#pragma once
// The texts of the user interface in German, English and Chinese, kept as
// one table: each row names its target (a window and a control, or a text
// field) and carries the three texts. The three language routines walk the
// table in its order and assign the text of their language to every target.

#include <QString>
#include <QList>
#include <span>

namespace brevanto {

struct DesignState;

enum class TextKind {
    Field,         // a text field that other code reads later
    Caption,       // caption of a label, button, group box, panel
    Hint,          // tool-tip hint
    MenuItem,      // caption of a menu item
    ListEntry,     // one entry of a list box, replaced in place by index
    WindowCaption, // the caption of the window itself
};

struct LanguageText {
    const char* window; // object name of the window, or "DesignState"
    const char* target; // object name of the control or name of the field
    TextKind kind;
    int index;          // list entry for ListEntry, else -1
    int edition;        // 0 every edition, 12 editions 1 and 2, 3 edition 3
    const char* german;
    const char* english;
    const char* chinese;

    const char* text(int language) const
    {
        return language == 0 ? german : language == 1 ? english : chinese;
    }
    bool appliesToEdition(int firmaNom) const
    {
        return edition == 0 || (edition == 12 && (firmaNom == 1 || firmaNom == 2))
               || (edition == 3 && firmaNom == 3);
    }
};

// Every text of the table, in the order the language routines assign them.
std::span<const LanguageText> LanguageTextTable();

// Writes the text fields of the design state (window caption parts, view
// titles, message texts) for one language: 0 German, 1 English, 2 Chinese.
void ApplyDesignStateTexts(DesignState& ds, int language);

// Looks a text up by window and target (for tests and for readers of text
// fields that live on windows not built yet); empty when not in the table.
QString LookUpText(const char* window, const char* target, int language, int index = -1,
                   int firmaNom = 1);

// A message of the data module (the table's window "DataModule1") in a
// language, for its text seam; for the target
// "Field:<table>.<column>" the page and field that show the stored value
// ("Schiene und Schraube → Schienenprofil"), empty for one no window shows.
QString DataModuleText(const char* target, int language);
// The page and field of a stored value (app/FieldNames.cpp); the page alone
// for a value without a field of its own, empty for a table no page shows.
QString FieldCaption(const QString& table, const QString& column, int language);

} // namespace brevanto

class QWidget;

namespace brevanto {

// Assigns every text of the table in one language: Qt's own texts of that
// language (LoadQtTranslations), the design state's text fields, and the
// captions, hints, menu items, list entries and text fields of the windows.
// `windows` are the top-level windows to search, found by their object
// names ("Form00_Haupt", "FormOption", ...); a window or control that does
// not exist is passed over. `firmaNom` selects the
// edition's home-page hint; any edition other than 1 to 3 leaves it as it was.
void ApplyLanguageTexts(DesignState& ds, int language, int firmaNom,
                        const QList<QWidget*>& windows);

} // namespace brevanto
