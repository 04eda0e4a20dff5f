/*
 * Chooses colours by measured contrast. ContrastRatio compares relative luminances as WCAG does,
 * and the choosers walk in steps of one percent between two colours until the required ratio is
 * met. ReadOnlyCells derives a face, a text and a mark colour from a palette this way, and
 * ShowInColour attaches an object to a label that repeats the choice when the style or the
 * application palette changes.
 */
#include "widgets/ReadableColours.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace brevanto {

namespace {
// Undoes the sRGB curve of a channel 0..255, since luminance must be summed from linear values.
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QColor c)
{
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

QColor Mix(QColor from, QColor to, double t)
{
    const auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The first colour on the way from `from` to `to` that stands `ratio` : 1
// from `background`; `to` when none does.
QColor FirstAt(QColor from, QColor to, QColor background, double ratio)
{
    for (int step = 0; step <= 100; ++step) {
        const QColor c = Mix(from, to, step / 100.0);
        if (ContrastRatio(c, background) >= ratio) return c;
    }
    return to;
}
} // namespace

double ContrastRatio(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // Runs from 1 for equal luminance to 1.05 / 0.05 = 21 for black and white, in either order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(QColor wanted, QColor background, double ratio)
{
    if (ContrastRatio(wanted, background) >= ratio) return wanted;
    // On the grey 128 white reaches about 3.95 and black about 5.3, so the walk leads to black.
    const QColor far = ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background)
                           ? QColor(Qt::white)
                           : QColor(Qt::black);
    return FirstAt(wanted, far, background, ratio);
}

QColor FadedTowards(QColor text, QColor face, double ratio)
{
    // Starts halfway and goes back towards the text, so the first hit is the most faded. Black on
    // white at ratio 4.5 fails at steps 50 to 47 and gives the grey 117 at step 46.
    for (int step = 50; step > 0; --step) {
        const QColor c = Mix(text, face, step / 100.0);
        if (ContrastRatio(c, face) >= ratio) return c;
    }
    return text;
}

ReadOnlyCellColours ReadOnlyCells(const QPalette& palette, QPalette::ColorGroup group)
{
    const QColor base = palette.color(group, QPalette::Base);
    const QColor face = palette.color(group, QPalette::Window);
    const QColor text = ReadableOn(palette.color(group, QPalette::WindowText), face,
                                   kReadableText + kThinTextMargin);
    // The mark: from the input face towards the text colour until it stands
    // apart from both faces (a little beyond the limit for rounding).
    QColor mark = text;
    for (int step = 0; step <= 100; ++step) {
        const QColor c = Mix(base, text, step / 100.0);
        if (ContrastRatio(c, base) >= kDistinctMark + 0.2 && ContrastRatio(c, face) >= kDistinctMark + 0.2) {
            mark = c;
            break;
        }
    }
    return {face, text, mark};
}

namespace {
// Keeps a label's colour readable across changes of style.
class ColourKeeper : public QObject {
public:
    ColourKeeper(QWidget* label, QColor colour) : QObject(label), label_(label), colour_(colour)
    {
        label->installEventFilter(this);
        apply();
    }
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == label_ && (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::StyleChange))
            apply();
        return false;
    }

private:
    void apply()
    {
        // Starts from the application's palette and the wanted colour, not from what the label
        // shows now, so earlier adjustments do not add up.
        QPalette p = QApplication::palette(label_);
        const QColor shown = ReadableOn(colour_, p.color(QPalette::Active, QPalette::Window),
                                        kReadableText + kSmallTextMargin);
        for (auto group : {QPalette::Active, QPalette::Inactive}) p.setColor(group, QPalette::WindowText, shown);
        // This sends PaletteChange, which the filter does not react to, so apply() is not called
        // again.
        label_->setPalette(p);
    }
    QWidget* label_;
    QColor colour_;
};
} // namespace

void ShowInColour(QWidget* label, QColor colour)
{
    // The label is the parent and deletes the keeper.
    new ColourKeeper(label, colour);
}

} // namespace brevanto
