#pragma once
// The side bar: a column of collapsible panels with bold header captions.
// Only one panel is meant to be open at a time. Changing a panel's state
// runs its expand or collapse handler, whether the user clicked the header
// or code set the state; a handler runs only on a real change of state, and
// a handler that is already running is not entered again (the handlers of
// the panels expand and collapse each other).

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace brevanto {

class CategoryPanelGroup;

class CategoryPanel : public QWidget {
    Q_OBJECT
    // The header caption, under the name the other captioned controls use.
    Q_PROPERTY(QString text READ caption WRITE setCaption)
public:
    CategoryPanel(CategoryPanelGroup* group, QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const;

    bool collapsed() const { return collapsed_; }
    // Expands or collapses the panel; on a change the handler runs.
    void setCollapsed(bool collapsed);
    void expand() { setCollapsed(false); }
    void collapse() { setCollapsed(true); }

    // Height of the open panel's content; the pages place their controls
    // into content().
    void setContentHeight(int h);
    // Height of the whole open panel, header included.
    void setPanelHeight(int h);
    // Panel height h, or more where the shown content reaches further down.
    void setPanelHeightHolding(int h);
    int contentHeight() const;
    QWidget* content() const { return content_; }
    QToolButton* header() const { return header_; }

    std::function<void()> OnExpand;
    std::function<void()> OnCollapse;

private:
    void run(const std::function<void()>& handler, bool& running);

    CategoryPanelGroup* group_;
    QToolButton* header_;
    QWidget* content_;
    bool collapsed_ = true;
    bool inExpand_ = false;
    bool inCollapse_ = false;
};

class CategoryPanelGroup : public QScrollArea {
    Q_OBJECT
public:
    explicit CategoryPanelGroup(QWidget* parent = nullptr);

    // Appends a collapsed panel; its object name is given.
    CategoryPanel* addPanel(const QString& objectName);
    const std::vector<CategoryPanel*>& panels() const { return panels_; }

    // Collapses every panel but `keep`, in their order, hidden ones too;
    // each panel that closes runs its collapse handler.
    void collapseOthers(CategoryPanel* keep);
    void collapseAll() { collapseOthers(nullptr); }
    bool allCollapsed() const;

private:
    friend class CategoryPanel;
    QWidget* column_;
    QVBoxLayout* layout_;
    std::vector<CategoryPanel*> panels_;
};

} // namespace brevanto
