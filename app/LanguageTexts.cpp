// Assigning the texts of one language to the windows.
#include "app/LanguageTexts.h"

#include "app/QtTranslations.h"
#include "widgets/CategoryPanel.h"
#include "widgets/NamedControls.h"
#include "design/DesignState.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <cstring>

namespace brevanto {

namespace {

// Walks the language table once and writes each row's text into the live user interface.
// ApplyLanguageTexts first switches Qt's own texts and the design state, then resolves each
// remaining row in two steps: FindWindow picks the window by object name, FindTarget the control
// in it. Assign then chooses the property to set from the row's kind. Rows are applied in table
// order, so a later row for the same target overwrites an earlier one.
QWidget* FindWindow(const QList<QWidget*>& windows, const char* name)
{
    for (QWidget* w : windows)
        if (w && w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

QObject* FindTarget(QWidget* window, const char* name)
{
    if (window->objectName() == QLatin1String(name)) return window;
    // Pages keep their own map: their docked controls live in the side bar.
    if (auto* target = dynamic_cast<LanguageTarget*>(window))
        if (QObject* control = target->namedControl(QString::fromUtf8(name))) return control;
    return window->findChild<QObject*>(QLatin1String(name));
}

void SetCaption(QObject* target, const QString& text)
{
    // The plain QWidget branch has to stay last: buttons, labels and group boxes are widgets too
    // and would get a window title instead of their visible text.
    if (auto* panel = qobject_cast<CategoryPanel*>(target)) panel->setCaption(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target)) button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target)) label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(target)) group->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(target)) action->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(target)) widget->setWindowTitle(text);
}

void Assign(QObject* target, const LanguageText& t, const QString& text)
{
    switch (t.kind) {
    case TextKind::Caption:
    case TextKind::MenuItem:
        SetCaption(target, text);
        break;
    case TextKind::Hint:
        if (auto* action = qobject_cast<QAction*>(target)) action->setToolTip(text);
        else if (auto* widget = qobject_cast<QWidget*>(target)) widget->setToolTip(text);
        break;
    case TextKind::WindowCaption:
        if (auto* widget = qobject_cast<QWidget*>(target)) widget->setWindowTitle(text);
        break;
    case TextKind::ListEntry:
        // item() gives null for an index outside the list, -1 included, so such a row changes
        // nothing.
        if (auto* list = qobject_cast<QListWidget*>(target))
            if (QListWidgetItem* item = list->item(t.index)) item->setText(text);
        break;
    // A name that is no declared property becomes a dynamic one; TForm00_Haupt::MessageText reads
    // its texts back through property().
    case TextKind::Field:
        // Text fields of windows are properties that their readers use.
        target->setProperty(t.target, text);
        break;
    }
}

} // namespace

void ApplyLanguageTexts(DesignState& ds, int language, int firmaNom,
                        const QList<QWidget*>& windows)
{
    // LanguageText::text() gives Chinese for any number but 0 and 1, so a language of 5 must stop
    // here, before anything has changed.
    if (language < 0 || language > 2) return;
    // Qt's standard buttons and dialogs speak the same language.
    LoadQtTranslations(language);
    ApplyDesignStateTexts(ds, language);
    for (const LanguageText& t : LanguageTextTable()) {
        if (std::strcmp(t.window, "DesignState") == 0) continue;
        // With firmaNom 2, rows of edition 0 and 12 pass and those of edition 3 are skipped.
        if (!t.appliesToEdition(firmaNom)) continue;
        QWidget* window = FindWindow(windows, t.window);
        if (!window) continue;
        const QString text = QString::fromUtf8(t.text(language));
        // A page that accepts the field ends the row here; if setTextField returns false, the text
        // becomes a property of the window.
        if (t.kind == TextKind::Field)
            if (auto* page = dynamic_cast<LanguageTarget*>(window))
                if (page->setTextField(QString::fromUtf8(t.target), t.index, text)) continue;
        // A text field belongs to the window itself; other texts to a control.
        QObject* target = t.kind == TextKind::Field ? window : FindTarget(window, t.target);
        if (target)
            Assign(target, t, text);
    }
}

} // namespace brevanto
