#pragma once
// The page kit: what every input page shares, written once. A page file
// holds its controls, layout and handlers; the behaviours below come from
// here and are never repeated per page.
//
// How a page uses the kit
// -----------------------
// 1. Controls: numeric edits are VclEdit, ticks VclCheckBox, lists
//    VclComboBox, radios VclRadioButton (widgets/VclControls.h); give
//    each its object name and register it in the page's NamedControls (the
//    language routines find docked controls through that map).
// 2. Key filter:   InstallNumberEdit(edit, KeyFilter::Integer, ds)
//    installs the key filter and select-all on click in one call (the page
//    may set edit->OnClick / OnKeyPress itself when it needs a named handler:
//    call FilterKey() and SelectAllOnClick() from it).
// 3. Commit (exit) handler, in the order the pages follow:
//        SilentCommitReset reset(ds);            // SilentCommit 0 on every path
//        auto v = ReadIntegerEdit(ds, E_X, FormatFixed(ds.X, 6, 0));
//        if (!v) return;                          // box shown, stored value back
//        ds.X = Clamp(*v ...);                    // store
//        E_X->setText(FormatFixed(ds.X, 6, 0));   // write back before the row
//        ...derived values...
//        RedrawUnlessSilent(ds, sv, bracketToo);
//        reset.now();                             // SilentCommit := 0
//        WritePageRow(&TDataModule1::Update_Menu0N_...);
//        RunInputChecks(ds, sv);                  // where a check concerns it
// 4. Hints: InstallHintPicture(control, id, ds) runs the hint window on
//    mouse enter/leave; InstallToolTipGate(root, ds) keeps tool tips off
//    while HintEnab is 0.
// 5. Numbers are read and written only through PageLocale(), FormatFixed(),
//    FormatGeneral(), ParseInteger() and ParseNumber().

#include "widgets/VclControls.h"
#include "design/NumberFormat.h"
#include "project/DataModule.h"

#include <QLocale>
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace brevanto {

struct DesignState;
struct Services;

// ---- Locale -----------------------------------------------------------

// PageLocale() and DecimalSeparator() come from design/NumberFormat.h.

// ---- Key filters --------------------------------------------------------

enum class KeyFilter {
    Integer,       // digits and backspace; a , or . is refused with MsgWholeNumbersOnly
    Decimal,       // digits, backspace, and + , - . through CheckNumberKey
    SignedInteger, // digits, backspace, and + - through CheckNumberKey; , . as Integer
    Grid,          // digits, backspace, Enter, + , - .
    AcceptAll,     // empty handler: every key stands
};

// The key check of the decimal and signed kinds: ds.ScratchText := "",
// ds.ScratchInt := 1 to reject `key` typed into `editText`, else 0. A sign
// only as first character of an empty text, one decimal separator at most.
void CheckNumberKey(DesignState& ds, const QString& key, const QString& editText);

// Rewrites ds.ScratchText for conversion: a leading separator gets a "0"
// (".5" -> "0.5", "-.5" -> "-0.5") and every "." or "," becomes the locale's
// decimal separator.
void NormalizeDecimalText(DesignState& ds);

// Runs the filter of `kind` on a key typed into `edit`; sets `key` to 0 when
// it is rejected. For the checked kinds a key typed over a selection
// replaces the selection at once (and the key itself is then swallowed).
void FilterKey(DesignState& ds, KeyFilter kind, QLineEdit* edit, char16_t& key);

// Gives the edit the focus and selects its whole text (OnClick of numeric edits).
void SelectAllOnClick(QLineEdit* edit);

// Installs FilterKey of `kind` as OnKeyPress and SelectAllOnClick as OnClick.
void InstallNumberEdit(VclEdit* edit, KeyFilter kind, DesignState& ds);

// ---- Number formats ------------------------------------------------------

// FormatFixed() and FormatGeneral() come from design/NumberFormat.h.

// A value as the edits of whole millimetres and kilonewtons show it (six
// places, no decimals), and as those of two decimals show it.
inline QString Whole(double v) { return FormatFixed(v, 6, 0); }
inline QString Hundredths(double v) { return FormatFixed(v, 8, 2); }

// Whole number in the page locale; false for anything else ("1.234" under
// de_DE, "", "-").
bool ParseInteger(const QString& text, int& value);
// Number in the page locale (decimal separator of the locale, no groups).
bool ParseNumber(const QString& text, double& value);

// ---- Commit skeleton ------------------------------------------------------

// SilentCommit := 0 when the handler ends, whichever way it ends, so that an
// error box in the middle of a commit never leaves later redraws skipped.
class SilentCommitReset {
public:
    explicit SilentCommitReset(DesignState& ds) : ds_(ds) {}
    ~SilentCommitReset();
    void now();
    SilentCommitReset(const SilentCommitReset&) = delete;
    SilentCommitReset& operator=(const SilentCommitReset&) = delete;

private:
    DesignState& ds_;
};

// The conversion error box (MsgInvalidNumber) for `text`.
void ShowInvalidNumberBox(const DesignState& ds, const QString& text);

// Steps 1 and 2 of a commit. An empty edit first shows `storedText`. A text
// that does not convert shows the error box (MsgInvalidNumber), puts
// `storedText` back into the edit and returns nothing; the field keeps its
// value and the handler stops.
std::optional<int> ReadIntegerEdit(const DesignState& ds, QLineEdit* edit, const QString& storedText);
// The same for a number converted as floating point without normalising.
std::optional<double> ReadNumberEdit(const DesignState& ds, QLineEdit* edit, const QString& storedText);
// The same for a decimal edit: through ScratchText and NormalizeDecimalText.
std::optional<double> ReadDecimalEdit(DesignState& ds, QLineEdit* edit, const QString& storedText);

// Step 7: unless SilentCommit is 1, the bracket views (when `bracketToo`
// and a bracket variant is set) and then the channel views are redrawn.
void RedrawUnlessSilent(const DesignState& ds, Services& sv, bool bracketToo);

// Step 9: writes the page's row through the data module, unless the data
// module's write guard is held or there is no data module.
void WritePageRow(void (TDataModule1::*update)());

// ---- Lists and radio groups set from code ---------------------------------

// Empties `list`, adds `items` and chooses item `index` (none when out of
// range); runs no change handler. A language switch refills a list this way
// with the index it stood on.
void FillList(QComboBox* list, const QStringList& items, int index = 0);

// Sets a radio button from code as a loader does. Checking runs its click
// handler when it becomes checked; unchecking runs nothing and, inside an
// exclusive QButtonGroup, lifts the group's exclusivity for that one change,
// so that a loader can clear the buttons one by one.
void SetRadioChecked(QAbstractButton* radio, bool checked);

// ---- Texts that must fit ----------------------------------------------------

// `font` with its letters narrowed (same height) in small steps until every
// sample is at most `room` pixels wide, never below half its width.
QFont FontNarrowedToFit(QFont font, const QStringList& samples, int room);
// A list whose entries are longer than its closed box shows them in a
// narrower face, so that the chosen entry reads whole.
void FitListFont(QComboBox* list);

// ---- Verdict colours --------------------------------------------------------

// The light green of a designation that passes or the light red of one that
// fails, under dark text: the shades are fixed, so the text is too, and a
// dark style's light text never stands on them.
QString VerdictLabelStyle(bool passes);
// The dark text on a verdict shade.
inline const QColor kVerdictText{0, 0, 0};

// ---- Hint pictures and tool tips ------------------------------------------

// The hint window (a picture beside the cursor).
class HintPictureService {
public:
    virtual ~HintPictureService() = default;
    // `show` 1 shows picture `id`, any other value hides the window.
    virtual void ShowHintPicture(int id, int show) = 0;
    // Places the window's top-left corner (screen pixels).
    virtual void MoveHintWindow(const QPoint& topLeft) = 0;
};
// The hint window the pages talk to; nullptr (the default) shows nothing.
void SetHintPictureService(HintPictureService* service);
HintPictureService* CurrentHintPictureService();

// Mouse enter: the window 5 px right of and below the cursor, then
// ShowHintPicture(id, HintEnab). Mouse leave: ShowHintPicture(leaveId, 0).
void ShowHintBesideCursor(const DesignState& ds, int id);
void HideHint(int id);
// `leaveId` is the id passed with the hide call (the same id when -1).
void InstallHintPicture(QWidget* control, int id, const DesignState& ds, int leaveId = -1);

// Tool tips of `root` and all its descendants show only while HintEnab is 1.
void InstallToolTipGate(QWidget* root, const DesignState& ds);

} // namespace brevanto
