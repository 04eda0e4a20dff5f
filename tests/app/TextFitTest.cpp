// No text of the program is cut off: every label, button, tick, radio
// button and list entry of every window, in the three languages, with the
// main window at its smallest size, is narrower than the room its control
// gives it (measured with the control's own font).
#include "tests/app/MainWindowTestSupport.h"

#include "app/PictureLibrary.h"
#include "widgets/CategoryPanel.h"
#include "pages/FormErgebnis.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using namespace brevanto;
using brevanto::testing::MainWindowTest;

namespace {

// The width a text takes, its last fraction of a pixel included, with the
// glyphs fitted to whole pixels as a desktop's font settings may ask for
// (the widest of the ways the same face is drawn).
int Advance(QFont font, const QString& text)
{
    double widest = 0;
    for (auto hinting : {QFont::PreferDefaultHinting, QFont::PreferFullHinting, QFont::PreferNoHinting}) {
        font.setHintingPreference(hinting);
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(text));
    }
    return static_cast<int>(std::ceil(widest));
}

QString Where(const QWidget* w)
{
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) path.prepend(p->objectName());
    return path.join(u'/');
}

// Room for the text of a tick or radio button: the contents rectangle the
// style gives it beside the indicator.
int ButtonTextRoom(const QAbstractButton* b)
{
    const QStyle* s = b->style();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (qobject_cast<const QCheckBox*>(b))
        return s->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width();
    if (qobject_cast<const QRadioButton*>(b))
        return s->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width();
    // A push button: its frame and margins off, and an icon with its gap.
    int room = b->width() - 2 * s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
               - 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
    return room;
}

int ComboTextRoom(const QComboBox* c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
}

// Pixels of `w` that its parents cut off on the right (a side-bar panel
// narrower than its page); -1 when nothing of it shows, above or below them
// (a page's box that waits for its choice out of sight).
int CutOffRight(const QWidget* w, const QWidget* window)
{
    QRect visible(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        visible &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (visible.isEmpty()) return -1;
    return w->mapTo(window, QPoint(w->width(), 0)).x() - (visible.right() + 1);
}

// Every text of `window` that does not fit, one line each; `measured`
// counts the texts seen, so that a window that shows none cannot pass.
QStringList CutTexts(QWidget* window, int& measured)
{
    QStringList cut;
    const auto check = [&](const QWidget* w, const QString& text, int need, int room) {
        const int cutOff = CutOffRight(w, window);
        if (cutOff < 0) return;
        ++measured;
        room -= cutOff;
        if (need > room)
            cut << QStringLiteral("%1 \"%2\": %3 px in %4 px").arg(Where(w), text).arg(need).arg(room);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = l->text();
            if (text.isEmpty() || !l->pixmap().isNull() || Qt::mightBeRichText(text)) continue;
            const QRect room = l->contentsRect().adjusted(l->indent() > 0 ? l->indent() : 0, 0, 0, 0);
            if (l->wordWrap()) {
                const QRect need = fm.boundingRect(room, Qt::TextWordWrap | int(l->alignment()), text);
                check(w, text, need.height(), room.height());
                check(w, text, need.width(), room.width());
            } else {
                for (const QString& line : text.split(u'\n')) check(w, line, Advance(l->font(), line), room.width());
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (qobject_cast<QToolButton*>(w) || b->text().isEmpty()) continue;
            QString text = b->text();
            text.remove(u'&');
            check(w, text, Advance(b->font(), text), ButtonTextRoom(b));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                check(w, c->itemText(i), Advance(c->font(), c->itemText(i)), ComboTextRoom(c));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem* item = list->item(i);
                // An entry wider than the list's visible area is cut at its edge.
                const int room = std::min(list->visualItemRect(item).width(), list->viewport()->width());
                check(w, item->text(), Advance(item->font(), item->text()) + margin, room);
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QTreeWidgetItem* item = *it;
                const QRect row = tree->visualItemRect(item);
                for (int col = 0; col < tree->columnCount(); ++col) {
                    if (tree->isColumnHidden(col) || item->text(col).isEmpty()) continue;
                    const int left = col == 0 ? row.left() : tree->header()->sectionViewportPosition(col);
                    const int right = tree->header()->sectionViewportPosition(col) + tree->header()->sectionSize(col);
                    const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
                    for (const QString& line : item->text(col).split(u'\n'))
                        check(w, line, Advance(item->font(col), line) + margin,
                              right - left);
                }
            }
        }
    }
    return cut;
}

// The program's windows as the program makes them: its default style in
// force before the main window is built.
struct TextFit : MainWindowTest {
    QPalette palette = QApplication::palette();
    QString sheet = qApp->styleSheet();
    void SetUp() override
    {
        ApplyVisualStyle(LoadResourceLibrary(kPictureLibraryFile, QCoreApplication::applicationDirPath() + "/../app/"),
                         QStringLiteral("Veltrino_Standard"));
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QApplication::setPalette(palette);
        qApp->setStyleSheet(sheet);
    }
};

TEST_F(TextFit, EveryTextOfEveryWindowFitsItsControlInEveryLanguage)
{
    form->resize(form->minimumSize());
    settle();
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        if (language == 0) form->Deutsch1Click();
        if (language == 1) form->English1Click();
        if (language == 2) form->Chinesisch1Click();
        settle();
        QStringList cut;
        int inMain = 0, inResult = 0, elsewhere = 0;
        // The result window of a design run, every row of its tree open.
        form->seams.showResultWindow = [&] {
            FormErgebnis->FormShow();
            FormErgebnis->show();
            settle();
            FormErgebnis->VST->expandAll();
            settle();
            cut << CutTexts(FormErgebnis, inResult);
            FormErgebnis->BitBtn_WeiterClick();
        };
        form->SpBtn_CalcClick();
        ASSERT_EQ(form->ds.ResultsValid, 1);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == FormErgebnis) continue;
            if (window->objectName() == "FormHint" || qobject_cast<QMenu*>(window) || window->windowType() == Qt::ToolTip)
                continue;
            const bool shown = window->isVisible();
            if (!shown) {
                window->show();
                settle();
            }
            cut << CutTexts(window, window == form.get() ? inMain : elsewhere);
            // Every panel of the side bar open in turn.
            if (window == form.get())
                for (int n = 1; n <= 10; ++n) {
                    // Opening the result panel starts a design run; its
                    // result window is checked on its own.
                    CategoryPanel* panel = form->categoryPanel(n);
                    if (n == 8 || !panel->isVisibleTo(window)) continue;
                    panel->expand();
                    settle();
                    cut << CutTexts(window, inMain);
                    panel->collapse();
                }
            if (!shown) window->hide();
        }
        EXPECT_GT(inMain, 0);
        EXPECT_GT(inResult, 0);
        EXPECT_GT(elsewhere, 0);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
}

} // namespace
