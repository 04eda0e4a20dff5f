// The loads' remark and the input row of the sliding area say what the
// design run did: with a sliding area the half range it slid the loads in,
// without one the search over the whole channel with the range of load
// point 1, in the three languages, in both report forms.
#include "design/NumberFormat.h"
#include "tests/app/LongFormTestSupport.h"

using namespace brevanto;
using namespace brevanto::testing;

namespace {

// Three any-loads 300 apart on a 49/30 channel of 450 mm.
void ThreeLoadsPosition(LongFormPosition& s, bool sliding)
{
    DesignState& ds = s.ds;
    ThreeAnyLoadsOnA4930Channel(s);
    for (int k = 1; k <= 3; ++k) {
        for (int p = 1; p <= 10; ++p)
            ds.KraftN[p][k] = 3;
        ds.KraftVy[k] = 2;
    }
    ds.VerschibDefEnable = sliding ? 1 : 0;
    ds.VerschibDef = 20;
}

struct RemarkCase {
    const char* name;
    int language;
    bool sliding;
    // The remark's words and, without sliding, the sentence before the
    // numbers of the range; the input row's value without sliding.
    const char* remark;
    const char* inputRow;
};

const RemarkCase kRemarkCases[] = {
    {"GermanWithoutSliding", 0, false,
     "Ohne Verschiebebereich werden die Lasten in 1-mm-Schritten über die ganze Schiene verschoben (Lastpunkt 1 "
     "von x = %1 mm bis x = %2 mm).",
     "nicht begrenzt (ganze Schiene)"},
    {"EnglishWithoutSliding", 1, false,
     "Without a sliding area the loads are moved along the whole channel in steps of 1 mm (load point 1 from x = "
     "%1 mm to x = %2 mm).",
     "not limited (whole channel)"},
    {"ChineseWithoutSliding", 2, false, "无滑动区时，荷载以1 mm步长沿整个槽移动（荷载点1从 x = %1 mm 到 x = %2 mm）。",
     "不限（整个槽）"},
    {"GermanWithSliding", 0, true, "Die Lasten werden im Verschiebebereich ", nullptr},
    {"EnglishWithSliding", 1, true, "The loads are moved in the sliding area ", nullptr},
};

class LoadSearchRemark : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(LoadSearchRemark, BothFormsSayWhatTheRunDid)
{
    const RemarkCase& c = GetParam();
    LongFormPosition position([&](LongFormPosition& s) { ThreeLoadsPosition(s, c.sliding); });
    DesignState& ds = position.ds;
    const int p = ds.Schienenprofil;
    ReportTextTable texts;
    FillReportTexts(texts, c.language);

    const ShortFormBuild shortForm(ds, texts);
    QStringList shortCells;
    for (const ReportPage& pg : shortForm.layout.Report.pages)
        for (const ReportItem& item : pg.items)
            if (const auto* cell = std::get_if<ReportTextCell>(&item))
                shortCells << cell->text;
    LongFormReport longForm(ds, c.language);
    longForm.Build();
    const QStringList longCells = longForm.Cells().split(QLatin1Char('\n'));

    for (const QStringList& cells : {shortCells, longCells}) {
        if (c.sliding) {
            // The sliding area the user entered, cut to what fits: 20 mm.
            EXPECT_TRUE(cells.contains(QString::fromUtf8(c.remark)));
            EXPECT_TRUE(cells.filter(QStringLiteral("x = ±20 mm ")).size() == 1) << cells.join('|').toStdString();
            EXPECT_TRUE(cells.contains(QStringLiteral("x = ±20 mm.")));
            continue;
        }
        // Load point 1 ranges from the end distance e to L - e - 300 (the
        // group is 300 long).
        const float e = ds.ProfileTable[p][4];
        const QString remark = QString::fromUtf8(c.remark).arg(FormatReportGeneral(e),
                                                               FormatReportGeneral(450.0f - e - 300.0f));
        EXPECT_TRUE(cells.contains(remark)) << remark.toStdString() << "\n" << cells.join('|').toStdString();
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.inputRow)));
        // No sliding area is described that nobody entered.
        EXPECT_FALSE(cells.contains(texts[793]));
        EXPECT_TRUE(cells.filter(QStringLiteral("x = ±")).isEmpty()) << cells.join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadSearchRemark, ::testing::ValuesIn(kRemarkCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
