#pragma once
// Base of the input pages: the page form that is never shown itself, its
// name -> control map (the language routines find docked controls through
// it), the docked flag and the docking of its group boxes into a side-bar
// panel of the main window.
//
// A page derives from PageForm, builds its controls with make<T>(parent,
// "Name") (which registers them), and in InitPage fills them and calls
// DockInto(panelNumber, {group boxes}). Handlers reach the design state and
// the services through ds() and sv().

#include "widgets/NamedControls.h"

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace brevanto {

class CategoryPanel;
struct DesignState;
struct Services;

// What a page needs of the main window.
struct PageContext {
    DesignState& ds;
    Services& sv;
    // Side-bar panel 1..10 (nullptr without a main window, as in tests).
    std::function<CategoryPanel*(int)> panel;
    // Gives the focus to the main window's focus sink E_FocusAus.
    std::function<void()> focusSink;
    // Switches the main window's key preview (Enter as Tab) on or off; the
    // grids keep it off while they have the focus.
    std::function<void(bool on)> keyPreview;
};

class PageForm : public QWidget, public LanguageTarget {
    Q_OBJECT
public:
    PageForm(const QString& objectName, PageContext context);

    QObject* namedControl(const QString& name) const override { return controls_.find(name); }

    bool docked() const { return docked_; }
    // SetDefaultDesignState clears it, so that InitPage runs in full again.
    void clearDocked() { docked_ = false; }

protected:
    template <typename T>
    T* make(QWidget* parent, const char* name)
    {
        auto* w = new T(parent);
        w->setObjectName(QLatin1String(name));
        controls_.add(w);
        return w;
    }
    // A control of the standard row height (22 px) at x, y with width w.
    template <typename T>
    T* makeAt(QWidget* parent, const char* name, int x, int y, int w)
    {
        T* c = make<T>(parent, name);
        c->setGeometry(x, y, w, 22);
        return c;
    }
    // A label beside a control row starting at y.
    QLabel* makeLabel(QWidget* parent, const char* name, int x, int y, int w,
                      const QString& text = QString());
    // Expands the panel (its expand handler runs), moves the group boxes into
    // it one below the other, sets the docked flag and collapses the panel.
    // DockOpening::Closed docks without expanding first (the result panel,
    // whose expanding starts a design run).
    enum class DockOpening { Expanded, Closed };
    void DockInto(int panelNumber, std::initializer_list<QWidget*> boxes,
                  DockOpening opening = DockOpening::Expanded);
    // Gives `w` the focus unless it is not on screen (a collapsed page).
    static void FocusIfShown(QWidget* w);
    void FocusSink() const;
    void KeyPreview(bool on) const;

    DesignState& ds() const { return ctx_.ds; }
    Services& sv() const { return ctx_.sv; }

    NamedControls controls_;

private:
    PageContext ctx_;
    bool docked_ = false;
};

} // namespace brevanto
