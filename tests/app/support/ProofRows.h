#pragma once
// Reading the proof rows of printed reports back from the PDF (poppler):
// each row's action, resistance and utilisation, and whether the row
// computes (action / resistance = utilisation within the printed rounding).
// The German report's words: "Nachweis ... (Anker 3)", "(Last 2)".

#include "tests/report/support/PdfTools.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brevanto::testing::proof_rows {

// A decimal of the German report, "1.180,86" never occurs (no group
// separator), "-3,00" does.
inline double Number(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Decimals of a printed number, with either separator (the locale's):
// "0,24" 2, "1.002" 3.
inline int DecimalsOf(const QString& text)
{
    const qsizetype separator = std::max(text.lastIndexOf(QLatin1Char(',')), text.lastIndexOf(QLatin1Char('.')));
    return separator < 0 ? 0 : static_cast<int>(text.size() - separator - 1);
}

// action / resistance against the printed utilisation (a ratio, or a
// percentage with `percent`), each printed number known only within half
// its last digit.
inline ::testing::AssertionResult Computes(const QString& row, const QString& action, const QString& resistance,
                                    const QString& utilisation, bool percent)
{
    const double a = std::fabs(Number(action)), r = Number(resistance), u = Number(utilisation);
    const double ha = 0.005, hr = 0.005, hu = 0.5 * std::pow(10.0, -DecimalsOf(utilisation));
    const double scale = percent ? 100.0 : 1.0;
    if (!(r > 0.0))
        return ::testing::AssertionFailure() << "resistance " << resistance.toStdString() << " in: "
                                             << row.toStdString();
    const double low = scale * std::max(0.0, a - ha) / (r + hr), high = scale * (a + ha) / std::max(1e-9, r - hr);
    if (u + hu >= low && u - hu <= high)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << action.toStdString() << " / " << resistance.toStdString() << " = "
                                         << scale * a / r << ", printed " << utilisation.toStdString()
                                         << " in: " << row.toStdString();
}

inline const QString kNum = QStringLiteral("(-?\\d+[.,]\\d+)");

// The numbers of one proof as a place shows them: utilisation (a ratio or a
// percentage), action and resistance.
struct Shown {
    QString utilisation, action, resistance;
};

// The text of `pdf` with the lines of each row joined by blanks.
inline QString Flat(const QString& pdf)
{
    return PdfText(pdf).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The short form's proof rows ("label 3.53 % NEd a = 4.20 kN <= NRd,s,c =
// 17.22 kN"), in their order.
inline std::vector<Shown> ShortFormRows(const QString& flat, const QString& text869, const QString& text847,
                                 float allowed)
{
    std::vector<Shown> rows;
    const qsizetype from = flat.indexOf(text869), to = flat.indexOf(text847, from);
    EXPECT_GE(from, 0);
    const QString section = flat.mid(from, to - from);
    static const QRegularExpression row(kNum + " % [NVM]Ed[^=%]*= " + kNum + " kN(?:cm)? (≤|>) ?[NVM]Rd[^=%]*= ?"
                                        + kNum + " kN");
    for (auto it = row.globalMatch(section); it.hasNext();) {
        const auto m = it.next();
        EXPECT_TRUE(Computes(m.captured(0), m.captured(2), m.captured(4), m.captured(1), true));
        const bool passes = Number(m.captured(1)) <= 100.0 * allowed;
        EXPECT_EQ(m.captured(3), passes ? QStringLiteral("≤") : QStringLiteral(">")) << m.captured(0).toStdString();
        rows.push_back({m.captured(1), m.captured(2), m.captured(4)});
    }
    return rows;
}

// The long form's proof blocks by heading ("Nachweis Anker / Schiene (Anker
// 3)"): the first value after the heading is the action, the last one before
// the utilisation row the resistance; the utilisation row ends in "= 0.24 <=
// 1.00 OK". Interaction rows "n = ßN + ßV = 1.44 + 1.96 (exponents) = 4.47"
// add up their own terms.
struct ProofBlock {
    QString heading;
    bool decisive = false;
    Shown shown;
};

inline std::vector<ProofBlock> LongFormBlocks(const QString& flat, const QString& notDecisive, const QString& interactionHeading)
{
    std::vector<ProofBlock> blocks;
    // The single proofs end where the interaction section begins.
    const QString proofs = flat.left(flat.indexOf(interactionHeading));
    static const QRegularExpression heading(QStringLiteral("Nachweis [^()]+\\((?:Anker|Last) \\d+\\)"));
    static const QRegularExpression value("= " + kNum + " (?:kN|kNcm)\\b");
    static const QRegularExpression verdict("= " + kNum + " ?(≤|>) ?" + kNum + " (OK|nicht OK)");
    std::vector<std::pair<qsizetype, QString>> starts;
    for (auto it = heading.globalMatch(proofs); it.hasNext();) {
        const auto m = it.next();
        starts.push_back({m.capturedEnd(), m.captured(0)});
    }
    for (size_t b = 0; b < starts.size(); ++b) {
        const qsizetype end = b + 1 < starts.size() ? starts[b + 1].first : proofs.size();
        const QString block = proofs.mid(starts[b].first, end - starts[b].first);
        blocks.push_back({starts[b].second, false, {}});
        const auto v = verdict.match(block);
        if (!v.hasMatch()) {
            // A proof either is not decisive or ends in a verdict that reads
            // (a NAN or a missing number never passes unread).
            EXPECT_TRUE(block.contains(notDecisive)) << "no verdict in: " << block.toStdString();
            continue;
        }
        if (block.left(v.capturedStart()).contains(notDecisive))
            continue;
        const QString rows = block.left(v.capturedStart());
        QStringList values;
        for (auto it = value.globalMatch(rows); it.hasNext();)
            values << it.next().captured(1);
        if (values.size() < 2) {
            ADD_FAILURE() << "no action and resistance in: " << block.toStdString();
            continue;
        }
        const QString where = starts[b].second + ": " + block.left(v.capturedEnd());
        EXPECT_TRUE(Computes(where, values.first(), values.last(), v.captured(1), false));
        const bool passes = Number(v.captured(1)) <= Number(v.captured(3));
        EXPECT_EQ(v.captured(2), passes ? QStringLiteral("≤") : QStringLiteral(">")) << where.toStdString();
        blocks.back() = {starts[b].second, true, {v.captured(1), values.first(), values.last()}};
    }
    // The squares of the steel, the lips and the bolt (the concrete's row
    // with supplementary reinforcement holds the reinforced form instead).
    static const QRegularExpression interaction("n = ß N \\+ ß V = " + kNum + " \\+ " + kNum
                                                + " ((?:2,0 )+)= " + kNum + " ?(≤|>)");
    int squares = 0;
    for (auto it = interaction.globalMatch(flat); it.hasNext(); ++squares) {
        const auto m = it.next();
        const QStringList exponents = m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const double e = exponents.isEmpty() ? 1.0 : Number(exponents.first());
        const double bN = Number(m.captured(1)), bV = Number(m.captured(2)), n = Number(m.captured(4));
        // Each term is known within half a hundredth.
        const double low = std::pow(std::max(0.0, bN - 0.005), e) + std::pow(std::max(0.0, bV - 0.005), e);
        const double high = std::pow(bN + 0.005, e) + std::pow(bV + 0.005, e);
        EXPECT_TRUE(n + 0.005 >= low && n - 0.005 <= high) << m.captured(0).toStdString();
    }
    // The steel, the channel at the load and the bolt: each read, none
    // passing unread.
    EXPECT_EQ(squares, 3);
    return blocks;
}

// Every resistance formula of the long form is one of named quantities:
// "= 31,00 kN / 1,80 = 17,22 kN" computes, and no factor follows the
// partial factor unnamed ("= 46,40 kN / 1,50 * 0,231 = 7,15 kN"). A
// reduction factor stands first ("= 0,875 * 75,00 kN / 1,80 = 36,46 kN"),
// is the lip-sharing factor ψs,l and is worked out from the neighbouring
// bolt's spacing in the rows that follow. Returns the reduced rows found.
inline int ExpectNamedFactors(const QString& flat)
{
    static const QRegularExpression unnamed("kN / " + kNum + " \\* " + kNum);
    for (auto it = unnamed.globalMatch(flat); it.hasNext();) {
        const auto m = it.next();
        ADD_FAILURE() << "a factor without a name: " << flat.mid(m.capturedStart() - 60, 120).toStdString();
    }
    static const QRegularExpression plain("= " + kNum + " kN / " + kNum + " = " + kNum + " kN");
    for (auto it = plain.globalMatch(flat); it.hasNext();) {
        const auto m = it.next();
        const double rk = Number(m.captured(1)), gamma = Number(m.captured(2)), rd = Number(m.captured(3));
        EXPECT_NEAR(rk / gamma, rd, 0.005 + 0.005 / gamma + rk * 0.005 / (gamma * gamma)) << m.captured(0).toStdString();
    }
    static const QRegularExpression reduced("= " + kNum + " \\* " + kNum + " kN / " + kNum + " = " + kNum + " kN");
    static const QRegularExpression origin("\\(1 \\+ " + kNum + " mm / " + kNum + " mm\\) / 2 = " + kNum);
    int found = 0;
    for (auto it = reduced.globalMatch(flat); it.hasNext();) {
        const auto m = it.next();
        const double psi = Number(m.captured(1)), rk = Number(m.captured(2)), gamma = Number(m.captured(3));
        // The printed numbers give the printed resistance to its rounding.
        EXPECT_NEAR(psi * rk / gamma, Number(m.captured(4)), 0.005 + 1e-9) << m.captured(0).toStdString();
        // A lip resistance names its factor before the numbers and gives
        // its origin after them (other factors, such as the pull-out's,
        // are named in their own formula).
        if (!flat.mid(m.capturedStart() - 60, 60).contains(QStringLiteral("ψ")))
            continue;
        const auto o = origin.match(flat.mid(m.capturedEnd(), 400));
        if (!o.hasMatch()) {
            ADD_FAILURE() << "no origin of the factor after " << m.captured(0).toStdString();
            continue;
        }
        ++found;
        EXPECT_EQ(o.captured(3), m.captured(1));
        // The printed spacings give the printed factor to its last digit.
        const qsizetype separator = m.captured(1).lastIndexOf(QRegularExpression("[.,]"));
        const int digits = separator < 0 ? 0 : static_cast<int>(m.captured(1).size() - separator - 1);
        EXPECT_NEAR((1.0 + Number(o.captured(1)) / Number(o.captured(2))) / 2.0, psi,
                    0.5 * std::pow(10.0, -digits) + 1e-9)
            << o.captured(0).toStdString();
    }
    return found;
}

} // namespace brevanto::testing::proof_rows
