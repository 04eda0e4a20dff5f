#pragma once
// The contrast of every text a window draws, measured on the text's own
// pixels.
//
// The window is grabbed twice with nothing in between that could move a
// control (no events run): once as it is, once with every text taken out.
// A pixel that differs between the two grabs belongs to a glyph, and its
// colour in the second grab is the background drawn under that very glyph
// (a cell's face, a selection, a header's gradient, a style sheet's fill).
// A text's contrast is the ratio of its most covered glyph pixel (the one
// farthest in colour from the background under it) to that background:
// where a stroke covers a pixel fully the pixel shows the text's colour
// itself. Anti-aliased edge pixels are blends of text and background; a
// blend of two hues (magenta on green) can stand further in luminance from
// the background than the text colour does, so the highest ratio over all
// glyph pixels would flatter such a text. Thin strokes that cover no pixel
// fully score below their colour, never above it.
// A grid line, a border or a frame is the same in both grabs and so never
// counts for a text; a text drawn in its background's colour changes no
// pixel and scores 1 : 1.
//
// Icons beside a text are swapped for transparent ones of the same size
// before the first grab, and arrows of tool buttons taken off, so that the
// text stays where it was while the icon's pixels do not count as glyphs.
// Disabled controls are measured like the others: a value that cannot be
// edited (a result, a fixed factor, a list the run chose from) is read all
// the same. Tab captions are left out (a tab bar sizes its tabs to their
// texts). The two lines of a grid header cell are two texts.
//
// Contrast ratio and relative luminance as the web content accessibility
// guidelines define them.
#include "pages/common/StringGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace brevanto::test {

inline double LinearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double RelativeLuminance(QColor c)
{
    return 0.2126 * LinearChannel(c.red()) + 0.7152 * LinearChannel(c.green()) + 0.0722 * LinearChannel(c.blue());
}

inline double ContrastRatio(QColor a, QColor b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextReading {
    QString name;  // the control (and cell) that draws the text
    QString text;  // what it says
    QRect area;    // in the window's coordinates
    double ratio;  // 1 when no glyph pixel differs from its background
    QColor glyph, background; // the pair that gave the ratio
};

// The texts of `window` and their contrasts. `only` restricts the controls
// measured to those inside it (the whole window when null).
class GlyphContrast {
public:
    explicit GlyphContrast(QWidget* window, QWidget* only = nullptr) : window_(window), only_(only ? only : window) {}

    std::vector<TextReading> Measure()
    {
        collect();
        for (auto& prepare : prepares_) prepare();
        const QImage shown = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (auto& clear : clears_) clear();
        bare_ = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage& bare = bare_;
        for (auto& restore : restores_) restore();
        std::vector<TextReading> out;
        const qreal dpr = shown.devicePixelRatio();
        for (const Item& item : items_) {
            TextReading r{item.name, item.text, item.area, 1.0, {}, {}};
            const QRect px(QPointF(item.area.topLeft()) .toPoint() * dpr, item.area.size() * dpr);
            const QRect inside = px & shown.rect();
            int farthest = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = bare.pixel(x, y);
                    if (a == b) continue;
                    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
                    const int distance = dr * dr + dg * dg + db * db;
                    if (distance > farthest) {
                        farthest = distance;
                        r.ratio = ContrastRatio(QColor(a), QColor(b));
                        r.glyph = QColor(a);
                        r.background = QColor(b);
                    }
                }
            out.push_back(r);
        }
        return out;
    }

    // The window as grabbed without its texts.
    const QImage& Bare() const { return bare_; }

    // The most common colour inside `cell` (window coordinates, its edges
    // left out) of the grab without texts: a cell's face.
    QColor FaceOf(QRect cell) const
    {
        const QImage& bare = bare_;
        std::map<QRgb, int> count;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x) ++count[bare.pixel(x, y)];
        if (count.empty()) return {};
        return QColor(std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first);
    }

private:
    struct Item {
        QString name, text;
        QRect area;
    };

    bool measured(QWidget* w) const
    {
        return w->isVisible() && (w == only_ || only_->isAncestorOf(w));
    }

    // The part of `r` (in `w`'s coordinates) that `w` shows, in the window's.
    QRect shownArea(QWidget* w, QRect r) const
    {
        const QRect visible = w->visibleRegion().boundingRect() & r;
        if (visible.isEmpty()) return {};
        return QRect(w->mapTo(window_, visible.topLeft()), visible.size());
    }

    void add(QWidget* w, const QString& name, const QString& text, QRect r)
    {
        if (text.trimmed().isEmpty()) return;
        const QRect area = shownArea(w, r);
        if (!area.isEmpty()) items_.push_back({name, text, area});
    }

    void collect()
    {
        QList<QWidget*> all = window_->findChildren<QWidget*>();
        all.prepend(window_);
        for (QWidget* w : all) {
            if (!measured(w)) continue;
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                            : w->objectName();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                add(w, name, l->text(), l->contentsRect());
                const QString old = l->text();
                clears_.push_back([l] { l->setText(QString()); });
                restores_.push_back([l, old] { l->setText(old); });
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                QRect r = b->rect();
                if (auto* c = qobject_cast<QCheckBox*>(w)) {
                    QStyleOptionButton opt;
                    opt.initFrom(c);
                    r = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
                } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
                    QStyleOptionButton opt;
                    opt.initFrom(rb);
                    r = rb->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, rb);
                }
                add(w, name, b->text(), r);
                const QString old = b->text();
                const QIcon icon = b->icon();
                if (!icon.isNull()) {
                    QPixmap clearIcon(b->iconSize());
                    clearIcon.fill(Qt::transparent);
                    prepares_.push_back([b, clearIcon] { b->setIcon(QIcon(clearIcon)); });
                    restores_.push_back([b, icon] { b->setIcon(icon); });
                }
                if (auto* t = qobject_cast<QToolButton*>(w); t && t->arrowType() != Qt::NoArrow) {
                    const Qt::ArrowType arrow = t->arrowType();
                    prepares_.push_back([t] { t->setArrowType(Qt::NoArrow); });
                    restores_.push_back([t, arrow] { t->setArrowType(arrow); });
                }
                clears_.push_back([b] { b->setText(QString()); });
                restores_.push_back([b, old] { b->setText(old); });
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                add(w, name, e->text(), e->rect());
                const QString old = e->text(), hint = e->placeholderText();
                prepares_.push_back([e] {
                    e->setPlaceholderText(QString());
                    e->deselect();
                });
                clears_.push_back([e] {
                    const QSignalBlocker quiet(e);
                    e->setText(QString());
                });
                restores_.push_back([e, old, hint] {
                    const QSignalBlocker quiet(e);
                    e->setText(old);
                    e->setPlaceholderText(hint);
                });
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                if (c->isEditable()) continue; // its line edit is measured
                add(w, name, c->currentText(), c->rect());
                const int i = c->currentIndex();
                const QString old = c->currentText();
                clears_.push_back([c, i] {
                    const QSignalBlocker quiet(c);
                    c->setItemText(i, QString());
                });
                restores_.push_back([c, i, old] {
                    const QSignalBlocker quiet(c);
                    c->setItemText(i, old);
                });
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                // A title taken out would move the frame: its colours go
                // transparent instead (the children's texts are gone anyway).
                QStyleOptionGroupBox opt;
                opt.initFrom(g);
                opt.text = g->title();
                opt.subControls = QStyle::SC_GroupBoxLabel;
                const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
                add(w, name, g->title(), label);
                const QPalette old = g->palette();
                clears_.push_back([g] {
                    QPalette p = g->palette();
                    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                        p.setColor(role, Qt::transparent);
                    g->setPalette(p);
                });
                restores_.push_back([g, old] { g->setPalette(old); });
            } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                add(t->viewport(), name, t->toPlainText(), t->viewport()->rect());
                const QString old = t->toPlainText();
                clears_.push_back([t] {
                    const QSignalBlocker quiet(t);
                    t->setPlainText(QString());
                });
                restores_.push_back([t, old] {
                    const QSignalBlocker quiet(t);
                    t->setPlainText(old);
                });
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                add(t->viewport(), name, t->toPlainText(), t->viewport()->rect());
                const QString old = t->toHtml();
                clears_.push_back([t] {
                    const QSignalBlocker quiet(t);
                    t->clear();
                });
                restores_.push_back([t, old] {
                    const QSignalBlocker quiet(t);
                    t->setHtml(old);
                });
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                collectView(v, name);
            }
        }
    }

    void collectView(QAbstractItemView* v, const QString& name)
    {
        QAbstractItemModel* m = v->model();
        if (!m) return;
        std::vector<QModelIndex> cells;
        const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < m->rowCount(parent); ++r)
                for (int c = 0; c < m->columnCount(parent); ++c) {
                    const QModelIndex i = m->index(r, c, parent);
                    cells.push_back(i);
                    if (c == 0 && m->hasChildren(i)) walk(i);
                }
        };
        walk({});
        for (const QModelIndex& i : cells) {
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QRect cell = v->visualRect(i);
            if (cell.isEmpty()) continue;
            add(v->viewport(), QStringLiteral("%1 (%2,%3)").arg(name).arg(i.row()).arg(i.column()), text,
                cell & v->viewport()->rect());
            const QPersistentModelIndex at(i);
            clears_.push_back([v, at] {
                const QSignalBlocker quiet(v);
                v->model()->setData(at, QString(), Qt::DisplayRole);
            });
            restores_.push_back([v, at, text] {
                const QSignalBlocker quiet(v);
                v->model()->setData(at, text, Qt::DisplayRole);
            });
        }
        QHeaderView* heads[] = {nullptr, nullptr};
        if (auto* t = qobject_cast<QTableView*>(v)) {
            heads[0] = t->horizontalHeader();
            heads[1] = t->verticalHeader();
        } else if (auto* t = qobject_cast<QTreeView*>(v)) {
            heads[0] = t->header();
        }
        for (QHeaderView* h : heads) {
            if (!h || !h->isVisible()) continue;
            if (auto* grid = qobject_cast<StringGridHeader*>(h)) {
                collectGridHeader(grid, name);
                continue;
            }
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s)) continue;
                const QString text = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
                const QRect r = h->orientation() == Qt::Horizontal
                                    ? QRect(h->sectionViewportPosition(s), 0, h->sectionSize(s), h->height())
                                    : QRect(0, h->sectionViewportPosition(s), h->width(), h->sectionSize(s));
                add(h->viewport(), QStringLiteral("%1 head %2").arg(name).arg(s), text, r);
                const Qt::Orientation o = h->orientation();
                clears_.push_back([m, s, o] { m->setHeaderData(s, o, QString(), Qt::DisplayRole); });
                restores_.push_back([m, s, o, text] { m->setHeaderData(s, o, text, Qt::DisplayRole); });
            }
        }
    }

    void collectGridHeader(StringGridHeader* h, const QString& name)
    {
        if (!h->Content) return;
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s)) continue;
            const StringGridHeader::Cell cell = h->Content(s);
            // The second line starts 15 px below the first (paintSection).
            const int x = h->sectionViewportPosition(s), w = h->sectionSize(s);
            add(h->viewport(), QStringLiteral("%1 head %2").arg(name).arg(s), cell.first.text, QRect(x, 0, w, 15));
            add(h->viewport(), QStringLiteral("%1 head %2 line 2").arg(name).arg(s), cell.second.text,
                QRect(x, 15, w, h->height() - 15));
        }
        const auto content = h->Content;
        clears_.push_back([h, content] {
            h->Content = [content](int col) {
                StringGridHeader::Cell c = content(col);
                c.first.text.clear();
                c.second.text.clear();
                return c;
            };
        });
        restores_.push_back([h, content] { h->Content = content; });
    }

    QWidget* window_;
    QWidget* only_;
    QImage bare_;
    std::vector<Item> items_;
    std::vector<std::function<void()>> prepares_, clears_, restores_;
};

} // namespace brevanto::test
