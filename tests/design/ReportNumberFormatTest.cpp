// The report's general number format: the stored float widened to double,
// up to 15 significant digits, no trailing zeros.
#include "design/NumberFormat.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace brevanto;

namespace {
// The process's default locale comes back after the test, whatever it sets.
class ReportNumberFormat : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};
} // namespace

TEST_F(ReportNumberFormat, GeneralFormatOfTheWidenedFloat)
{
    QLocale::setDefault(QLocale::c());
    const std::pair<float, const char*> cases[] = {
        {33.3f, "33.2999992370605"},
        {4.6f, "4.59999990463257"},
        {150.0f, "150"},
        {12.5f, "12.5"},
        {0.0f, "0"},
        {-2.5f, "-2.5"},
        {1e16f, "1.00000002725642E+16"},
        {1e14f, "100000000376832"},
        {2e-5f, "0.0000199999994947575"},
        {1.5e-6f, "1.50000005305628E-6"},
        {std::numeric_limits<float>::quiet_NaN(), "NAN"},
        {std::numeric_limits<float>::infinity(), "INF"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatReportGeneral(value).toStdString(), text) << value;
    // The shortest form of the pages stays as it is.
    EXPECT_EQ(FormatGeneral(33.3f), "33.3");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatReportGeneral(33.3f), "33,2999992370605");
}
