// Colours made readable on a face: kept where they already are, else moved
// towards the far end (black on a light face, white on a dark one) only as
// far as the ratio needs, in their own hue. References by hand from the
// relative luminance of sRGB channels (0.2126 R + 0.7152 G + 0.0722 B of the
// linearised channels) and (L1 + 0.05) / (L2 + 0.05).
#include "widgets/ReadableColours.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

TEST(ReadableColours, AColourMovesInItsHueOnlyAsFarAsTheRatioNeeds)
{
    const struct {
        const char* name;
        QColor wanted, face, expected;
    } cases[] = {
        // 8.59 : 1 already.
        {"blue on white stays", Qt::blue, Qt::white, Qt::blue},
        // Red on white is 4.00 : 1; (240,0,0) 4.46, (237,0,0) 4.56.
        {"red on white darkens", Qt::red, Qt::white, QColor(237, 0, 0)},
        // Blue on black is 2.44 : 1; (92,92,255) 4.43, (94,94,255) 4.52.
        {"blue on black lightens", Qt::blue, Qt::black, QColor(94, 94, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadableOn(c.wanted, c.face, 4.5).name().toStdString(), c.expected.name().toStdString());
    }
}

// The read-only mark stands 3 : 1 from the input face and from the face of
// the read-only cell, in a light and in a dark style; its text 4.5 : 1.
TEST(ReadableColours, TheReadOnlyMarkStandsApartFromBothFaces)
{
    const struct {
        const char* name;
        QColor base, window, text;
    } styles[] = {
        {"light", QColor("#ffffff"), QColor("#f0f0f0"), QColor("#000000")},
        {"dark", QColor("#1e1e1e"), QColor("#2d2d30"), QColor("#f0f0f0")},
    };
    for (const auto& s : styles) {
        SCOPED_TRACE(s.name);
        QPalette p;
        p.setColor(QPalette::Base, s.base);
        p.setColor(QPalette::Window, s.window);
        p.setColor(QPalette::WindowText, s.text);
        const ReadOnlyCellColours cells = ReadOnlyCells(p);
        EXPECT_GE(ContrastRatio(cells.mark, s.base), 3.0);
        EXPECT_GE(ContrastRatio(cells.mark, cells.face), 3.0);
        EXPECT_GE(ContrastRatio(cells.text, cells.face), 4.5);
    }
}

} // namespace
