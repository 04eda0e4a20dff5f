#pragma once
// Name -> control map of a window whose controls move into other windows.
// The input pages dock their group boxes into the side bar of the main
// window; after that a control is no longer a child of its page form, so a
// search by object name under the form finds nothing. A page registers each
// control once, by its object name, and the language routines find captions,
// hints and text fields through the page instead of through the widget tree.
//
// How a page uses it: derive from LanguageTarget, call controls().add(w) for
// every control after giving it its object name, and implement
// setTextField() for the page's text fields (list texts and the like).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace brevanto {

class NamedControls {
public:
    // Registers `control` under its object name (set before the call).
    void add(QObject* control);
    // The control of that name, or nullptr.
    QObject* find(const QString& name) const;

private:
    QHash<QString, QPointer<QObject>> byName_;
};

// A window whose texts the language routines set through its own map.
class LanguageTarget {
public:
    virtual ~LanguageTarget() = default;
    // The control of that name, wherever it is docked now.
    virtual QObject* namedControl(const QString& name) const = 0;
    // A text field of the window; `index` is the entry of a multi-entry field
    // (-1 for a single text). Returns false for a field the window lacks.
    virtual bool setTextField(const QString& name, int index, const QString& text) = 0;
};

} // namespace brevanto
