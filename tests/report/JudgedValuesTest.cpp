// The judging rules both report forms share: a verdict compares the stored
// single-precision values, and a printed value never hides an excess that
// the verdict reports.
#include "report/ReportInputs.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace brevanto;

namespace {

struct CLocale : ::testing::Test {
    QLocale saved;
    CLocale() { QLocale::setDefault(QLocale::c()); }
    ~CLocale() override { QLocale::setDefault(saved); }
};

TEST_F(CLocale, PrintedUtilisationShowsTheExcessTheRoundingWouldHide)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The float just above the limit 1.03f: 1.03f x 100 is 103 as a float,
    // so the percentage needs five decimals to read above it.
    const float justAbove = std::nextafter(1.03f, 2.0f);
    const struct {
        float u, allowed;
        bool passes;
        const char *value, *percent;
    } cases[] = {
        {0.553846f, 1.0f, true, "0.55", "55.38"},
        {1.0f, 1.0f, true, "1.00", "100.00"},
        {1.2f, 1.2f, true, "1.20", "120.00"},
        {1.004f, 1.0f, false, "1.004", "100.40"},
        {1.00004f, 1.0f, false, "1.00004", "100.004"},
        {1.034f, 1.03f, false, "1.034", "103.40"},
        {1.036f, 1.03f, false, "1.04", "103.60"},
        {justAbove, 1.03f, false, "1.03000", "103.00001"},
        {nan, 1.0f, false, "NAN", "NAN"},
        {inf, 1.0f, false, "INF", "INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UtilisationPasses(c.u, c.allowed), c.passes) << c.u;
        EXPECT_EQ(JudgedValue(c.u, c.allowed).toStdString(), c.value) << c.u;
        EXPECT_EQ(JudgedPercent(c.u, c.allowed).toStdString(), c.percent) << c.u;
    }
}

TEST_F(CLocale, OnlyAValueThatSurvivesRoundingOrIsNotFiniteDecides)
{
    EXPECT_FALSE(UtilisationDecisive(0.0f));
    EXPECT_FALSE(UtilisationDecisive(0.004f));
    EXPECT_TRUE(UtilisationDecisive(0.0051f));
    EXPECT_TRUE(UtilisationDecisive(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(UtilisationDecisive(-std::numeric_limits<float>::infinity()));
}

// The proof's forces and relation, written alike in the window and both
// forms: two decimals of the stored float, half away from zero, no sign on
// a value that rounds to zero, no cut to significant digits above 1000; a
// relation that is not a number fails.
TEST_F(CLocale, ProofForcesAndRelationsFollowOneRule)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float kN;
        const char* text;
    } forces[] = {
        {17.2222f, "17.22"}, {0.125f, "0.13"}, {-0.125f, "-0.13"}, {-0.0f, "0.00"}, {-0.004f, "0.00"},
        // 0.005f is stored a little below 0.005, 2.675f a little below 2.675.
        {0.005f, "0.00"}, {2.675f, "2.67"}, {1180.86f, "1180.86"}, {123456.0f, "123456.00"},
        {nan, "NAN"}, {inf, "INF"}, {-inf, "-INF"},
    };
    for (const auto& c : forces)
        EXPECT_EQ(ProofForce(c.kN).toStdString(), c.text) << c.kN;

    // Above 1000 % the percentage keeps its two decimals.
    EXPECT_EQ(JudgedPercent(11.8086f, 1.0f).toStdString(), "1180.86");
    EXPECT_EQ(JudgedPercent(-0.0f, 1.0f).toStdString(), "0.00");

    EXPECT_EQ(ProofRelation(1.0f, 1.0f).toStdString(), "<=");
    EXPECT_EQ(ProofRelation(std::nextafter(1.0f, 2.0f), 1.0f).toStdString(), ">");
    EXPECT_EQ(ProofRelation(nan, 1.0f).toStdString(), ">");
    EXPECT_EQ(ProofRelation(inf, 1.0f).toStdString(), ">");
    EXPECT_EQ(ProofRelation(-inf, 1.0f).toStdString(), ">");

    // The user's decimal separator, whatever the C library's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ProofForce(1180.86f).toStdString(), "1180,86");
    EXPECT_EQ(JudgedPercent(11.8086f, 1.0f).toStdString(), "1180,86");
}

} // namespace
