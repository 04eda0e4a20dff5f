/*
 * Gives the input pages one way to filter typed keys, turn edit texts into numbers, fill lists,
 * fit fonts and show hints. FilterKey judges a key as it is typed and uses the scratch fields of
 * the design state for its checks on signs and separators. On commit a read function refills an
 * empty edit, parses the text in the page locale and returns the number, or nothing after an error
 * box. Redrawing and writing the row are separate steps, each held back by its own flag. Hint
 * pictures run through one service pointer shared by all pages.
 */
#include "pages/common/PageKit.h"

#include "widgets/ErrorBox.h"
#include "design/DesignState.h"
#include "design/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCursor>
#include <QSignalBlocker>
#include <QStringList>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace brevanto {

// ---- Locale -----------------------------------------------------------

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
} // namespace

// ---- Key filters --------------------------------------------------------

void CheckNumberKey(DesignState& ds, const QString& key, const QString& editText)
{
    // The answer is left in ScratchInt: 1 refuses the key, 0 lets it pass, so it must be read
    // before the next check. A text still waiting in ScratchText is lost here.
    ds.ScratchText.clear();
    ds.ScratchInt = 0;
    if (key.isEmpty()) return;
    const QChar c = key.at(0);
    const qsizetype n = editText.size();
    const bool hasSeparator = editText.contains(u'.') || editText.contains(u',');
    // A sign is taken only by an empty edit: with "5" in it, "-" is refused wherever the cursor
    // stands. Letters are not looked at, so the caller has to sort them out first.
    if ((c == u'+' || c == u'-') && n >= 1) ds.ScratchInt = 1;
    if ((c == u'.' || c == u',') && hasSeparator) ds.ScratchInt = 1;
}

void NormalizeDecimalText(DesignState& ds)
{
    // With a comma as the decimal separator, ".5" becomes "0.5" and then "0,5", and "-.5" becomes
    // "-0,5".
    QString& s = ds.ScratchText;
    const auto isSep = [](QChar c) { return c == u'.' || c == u','; };
    if (!s.isEmpty() && isSep(s.at(0))) s.prepend(u'0');
    if (s.size() >= 2 && isSep(s.at(1)) && (s.at(0) == u'+' || s.at(0) == u'-')) s.insert(1, u'0');
    if (DecimalSeparator() == u',') s.replace(u'.', u',');
    else s.replace(u',', u'.');
}

void FilterKey(DesignState& ds, KeyFilter kind, QLineEdit* edit, char16_t& key)
{
    // Digits and backspace (8) pass for each kind and never reach the selection handling below. A
    // character is refused by setting key to 0.
    if (kind == KeyFilter::AcceptAll || IsDigit(key) || key == 8) return;
    const auto oneOf = [key](const char16_t* set) {
        for (; *set; ++set)
            if (*set == key) return true;
        return false;
    };
    // A separator typed into a whole-number edit is refused with a word: left
    // out silently, "62,5" would read as 625.
    const auto refuseSeparator = [&] {
        if (key != u',' && key != u'.') return;
        ShowWarningBox(ds.MsgWholeNumbersOnly.isEmpty()
                           ? QStringLiteral("This field takes whole numbers only; a decimal separator cannot be entered.")
                           : ds.MsgWholeNumbersOnly);
    };
    switch (kind) {
    case KeyFilter::Integer:
        refuseSeparator();
        key = 0;
        return;
    case KeyFilter::Grid:
        // Enter passes here as well, and the text is not examined for a second sign or separator,
        // so a text such as "1,,2" has to be caught on conversion.
        if (!oneOf(u"\r+,-.")) key = 0;
        return;
    case KeyFilter::Decimal:
    case KeyFilter::SignedInteger: {
        if (!oneOf(kind == KeyFilter::Decimal ? u"+,-." : u"+-")) {
            // Only SignedInteger can raise the separator box here, since the Decimal set holds
            // both separators.
            refuseSeparator();
            key = 0;
            return;
        }
        const QString typed{QChar(key)};
        // Typed over a selection the character goes in at once; the check
        // then sees it in the text and the key itself is swallowed.
        if (edit && edit->hasSelectedText()) edit->insert(typed);
        // Example: "12,5" is wholly selected and "-" is typed. The insert leaves "-", the check
        // finds a text that is not empty and sets 1, and the key is cleared; otherwise the sign
        // would arrive twice.
        CheckNumberKey(ds, typed, edit ? edit->text() : QString());
        if (ds.ScratchInt == 1) key = 0;
        return;
    }
    case KeyFilter::AcceptAll:
        return;
    }
}

void SelectAllOnClick(QLineEdit* edit)
{
    edit->setFocus(Qt::MouseFocusReason);
    // With everything selected the next character replaces the old value, which is the case
    // FilterKey handles through hasSelectedText.
    edit->selectAll();
}

void InstallNumberEdit(VclEdit* edit, KeyFilter kind, DesignState& ds)
{
    // The handler keeps a reference to ds, so the design state must outlive the edit.
    edit->OnKeyPress = [&ds, kind, edit](char16_t& key) { FilterKey(ds, kind, edit, key); };
    edit->OnClick = [edit] { SelectAllOnClick(edit); };
}

// ---- Number formats ------------------------------------------------------

bool ParseInteger(const QString& text, int& value)
{
    bool ok = false;
    const int v = PageLocale().toInt(text, &ok);
    // On failure value keeps what the caller put there.
    if (ok) value = v;
    return ok;
}

bool ParseNumber(const QString& text, double& value)
{
    bool ok = false;
    const double v = PageLocale().toDouble(text, &ok);
    if (ok) value = v;
    return ok;
}

// ---- Commit skeleton ------------------------------------------------------

SilentCommitReset::~SilentCommitReset() { ds_.SilentCommit = 0; }
// Ends the silence before the scope does; the destructor then merely writes 0 again.
void SilentCommitReset::now() { ds_.SilentCommit = 0; }

void ShowInvalidNumberBox(const DesignState& ds, const QString& text)
{
    // A message from the design state needs the %1 mark, or the refused text does not appear in
    // it.
    const QString message = ds.MsgInvalidNumber.isEmpty()
                                ? QStringLiteral("'%1' is not a valid number.")
                                : ds.MsgInvalidNumber;
    ShowErrorBox(message.arg(text));
}

namespace {
// The conversion error: the box in the interface language, and the edit
// shows the stored value again, so that the page's row (written from the
// edit texts) stays writable.
void RefuseText(const DesignState& ds, QLineEdit* edit, const QString& text, const QString& storedText)
{
    // The refused text arrives as a string of its own, so overwriting the edit first does not lose
    // it for the box.
    edit->setText(storedText);
    ShowInvalidNumberBox(ds, text);
}

// The converted text may differ from the one in the edit: the box quotes what was typed, not the
// normalised form. An empty result means that the box was shown and the edit put back.
template <typename T, typename Parse>
std::optional<T> ReadEdit(const DesignState& ds, QLineEdit* edit, const QString& storedText,
                          const QString& textToConvert, Parse parse)
{
    T value{};
    if (parse(textToConvert, value)) return value;
    RefuseText(ds, edit, edit->text(), storedText);
    return std::nullopt;
}

void FillIfEmpty(QLineEdit* edit, const QString& storedText)
{
    // Clearing a field thus counts as keeping the stored value, which is then parsed like typed
    // text.
    if (edit->text().isEmpty()) edit->setText(storedText);
}
} // namespace

std::optional<int> ReadIntegerEdit(const DesignState& ds, QLineEdit* edit, const QString& storedText)
{
    FillIfEmpty(edit, storedText);
    return ReadEdit<int>(ds, edit, storedText, edit->text(), ParseInteger);
}

std::optional<double> ReadNumberEdit(const DesignState& ds, QLineEdit* edit, const QString& storedText)
{
    FillIfEmpty(edit, storedText);
    return ReadEdit<double>(ds, edit, storedText, edit->text(), ParseNumber);
}

std::optional<double> ReadDecimalEdit(DesignState& ds, QLineEdit* edit, const QString& storedText)
{
    FillIfEmpty(edit, storedText);
    // Only a copy is normalised: ",5" is read as 0.5 while the edit goes on showing ",5".
    ds.ScratchText = edit->text();
    NormalizeDecimalText(ds);
    return ReadEdit<double>(ds, edit, storedText, ds.ScratchText, ParseNumber);
}

void RedrawUnlessSilent(const DesignState& ds, Services& sv, bool bracketToo)
{
    // A silent commit skips both redraws. The bracket views also need KonBerJ above 0, the channel
    // views do not.
    if (ds.SilentCommit != 0) return;
    if (bracketToo && ds.KonBerJ > 0) sv.drawing.RedrawBracketViews();
    sv.drawing.RedrawChannelViews();
}

void WritePageRow(void (TDataModule1::*update)())
{
    // The member pointer selects the row to write. While writes are held, handlers may run without
    // storing a page that is only partly filled.
    if (DataModule1 && !DataModule1->RowWritesHeld()) (DataModule1->*update)();
}

// ---- Lists and radio groups set from code ---------------------------------

void FillList(QComboBox* list, const QStringList& items, int index)
{
    // Without the blocker, clearing and refilling would report index changes to the page's
    // handlers.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
    // Qt selects item 0 when an empty list is filled, so "no selection" must be set explicitly:
    // with 6 items index 5 stays, while 6 gives -1.
    list->setCurrentIndex(index >= 0 && index < items.size() ? index : -1);
}

void SetRadioChecked(QAbstractButton* radio, bool checked)
{
    if (checked || !radio->isChecked()) {
        radio->setChecked(checked);
        return;
    }
    // Qt will not uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // this one call and put back only if it was on. Afterwards no button of that group is checked.
    QButtonGroup* group = radio->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive) group->setExclusive(false);
    radio->setChecked(false);
    if (exclusive) group->setExclusive(true);
}

// ---- Texts that must fit ----------------------------------------------------

namespace {
// The widest of the ways a desktop may draw the samples: with the glyphs
// fitted to whole pixels or not.
double WidestSample(QFont font, const QStringList& samples)
{
    double widest = 0;
    for (auto hinting : {QFont::PreferDefaultHinting, QFont::PreferFullHinting, QFont::PreferNoHinting}) {
        font.setHintingPreference(hinting);
        const QFontMetricsF fm(font);
        for (const QString& s : samples) widest = std::max(widest, fm.horizontalAdvance(s));
    }
    return widest;
}
} // namespace

QFont FontNarrowedToFit(QFont font, const QStringList& samples, int room)
{
    // Tries 100, 98 and so on down to 50 percent and returns the first width that fits. Rounding
    // up makes a text of 80.2 px need 81.
    for (int stretch = 100; stretch >= 50; stretch -= 2) {
        font.setStretch(stretch);
        if (std::ceil(WidestSample(font, samples)) <= room) return font;
    }
    // A face the system cannot narrow that far: a smaller size of it.
    font.setStretch(QFont::AnyStretch);
    // pixelSize is -1 for a font set in points, and QFontInfo then gives the size in use. The loop
    // ends at 8 px even if the text is still too wide, so a fit is not guaranteed.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (int px = size; px >= 8; --px) {
        font.setPixelSize(px);
        if (std::ceil(WidestSample(font, samples)) <= room) break;
    }
    return font;
}

void FitListFont(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.editable = list->isEditable();
    opt.frame = list->hasFrame();
    // The style works out the room left for text beside the arrow, which depends on the list's
    // present size, frame and editable state. Items and geometry must therefore be set before the
    // fit.
    const int room = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list).width();
    QFont font = list->font();
    font.setStretch(QFont::AnyStretch);
    list->setFont(FontNarrowedToFit(font, items, room));
}

// ---- Verdict colours --------------------------------------------------------

QString VerdictLabelStyle(bool passes)
{
    return passes ? QStringLiteral("background-color: rgb(128, 255, 128); color: black;")
                  : QStringLiteral("background-color: rgb(255, 128, 128); color: black;");
}

// ---- Hint pictures and tool tips ------------------------------------------

namespace {
// Borrowed, not owned: whoever sets the service must set it back to null before destroying it.
// While it is null, showing and hiding do nothing.
HintPictureService* g_hintService = nullptr;

// While its picture is up, the control follows the pointer through the
// whole program: the leave event is lost when the control's drop-down list
// opens (the list takes the pointer) and when a pick there changes the
// page, and the picture would stay over whatever comes next. The first
// pointer event off the control takes the picture down and ends the watch.
class HintFilter : public QObject {
public:
    // Being a child of the control, the filter goes with it, and the watch goes with the filter.
    HintFilter(QWidget* w, int id, int leaveId, const DesignState& ds)
        : QObject(w), control_(w), watch_(new PointerWatch(this)), id_(id), leaveId_(leaveId), ds_(ds) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Enter) {
            ShowHintBesideCursor(ds_, id_);
            // A second Enter without a Leave between them must not install the watch again.
            if (!watching_) qApp->installEventFilter(watch_);
            watching_ = true;
        } else if (e->type() == QEvent::Leave || (e->type() == QEvent::Hide && watching_)) {
            // A Hide event counts only while the watch runs, so hiding a control whose picture is
            // not up leaves another control's picture alone.
            Hide();
        }
        return false;
    }

private:
    // The pointer events of every window, the open list's included.
    class PointerWatch : public QObject {
    public:
        explicit PointerWatch(HintFilter* hint) : QObject(hint), hint_(hint) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::Enter:
            case QEvent::Leave:
                // The control's own events reach its filter.
                if (o != hint_->control_ && !hint_->PointerOver()) hint_->Hide();
                break;
            default:
                break;
            }
            return false;
        }

    private:
        HintFilter* hint_;
    };

    bool PointerOver() const
    {
        // Child widgets count as the control, but an open drop-down list is a window of its own
        // and does not.
        const QWidget* under = QApplication::widgetAt(QCursor::pos());
        return control_->isVisible() && under && (under == control_ || control_->isAncestorOf(under));
    }
    void Hide()
    {
        // Often called from the watch's own eventFilter; Qt lets a filter remove itself while it
        // runs.
        if (watching_) qApp->removeEventFilter(watch_);
        watching_ = false;
        HideHint(leaveId_);
    }

    QWidget* control_;
    PointerWatch* watch_;
    bool watching_ = false;
    int id_;
    int leaveId_;
    const DesignState& ds_;
};

class ToolTipGate : public QObject {
public:
    ToolTipGate(QObject* parent, const DesignState& ds) : QObject(parent), ds_(ds) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning true swallows the tool tip. The flag is read at each event, so switching it
        // takes effect at once.
        return e->type() == QEvent::ToolTip && ds_.HintEnab != 1;
    }

private:
    const DesignState& ds_;
};
} // namespace

void SetHintPictureService(HintPictureService* service) { g_hintService = service; }
HintPictureService* CurrentHintPictureService() { return g_hintService; }

void ShowHintBesideCursor(const DesignState& ds, int id)
{
    if (!g_hintService) return;
    // Moved before it is shown, so that the picture does not first appear at its last place. With
    // the pointer at 200, 100 it goes to 205, 105.
    g_hintService->MoveHintWindow(QCursor::pos() + QPoint(5, 5));
    g_hintService->ShowHintPicture(id, ds.HintEnab);
}

void HideHint(int id)
{
    if (g_hintService) g_hintService->ShowHintPicture(id, 0);
}

void InstallHintPicture(QWidget* control, int id, const DesignState& ds, int leaveId)
{
    // A negative leaveId means that the same id is used for showing and hiding.
    control->installEventFilter(new HintFilter(control, id, leaveId < 0 ? id : leaveId, ds));
}

void InstallToolTipGate(QWidget* root, const DesignState& ds)
{
    auto* gate = new ToolTipGate(root, ds);
    root->installEventFilter(gate);
    // Reaches the widgets that exist now, at any depth; those created later are not gated.
    for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(gate);
}

} // namespace brevanto
