// Result window and side-bar summary: the rows, warnings, colours and heights
// of the result tree, the texts of the check lines, the profile choice by
// focus, the bolt length list, the designations and Continue. Results are
// written into the design state by hand; the channel and concrete pages are
// the real ones.
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/FormErgebnis.h"
#include "pages/PageControls.h"

#include "widgets/ErrorBox.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "pages/support/LocaleScope.h"

#include <cmath>
#include <memory>

using namespace brevanto;

namespace {

struct ResultWindow : ::testing::Test {
    LocaleScope locale{"de_DE"};
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};
    PageControlServices controls;
    Services sv{controls, fake, fake, fake, fake};
    std::unique_ptr<TForm02_SchieneSchraube> f2;
    std::unique_ptr<TForm03_Beton> f3;
    std::unique_ptr<TForm08_Ergebnis> f8;
    std::unique_ptr<TFormErgebnis> win;

    void SetUp() override
    {
        SetErrorBoxForTesting([](const QString&) {});
        const PageContext context{*ds, sv, {}, {}, {}};
        f2 = std::make_unique<TForm02_SchieneSchraube>(context, controls);
        f3 = std::make_unique<TForm03_Beton>(context, controls);
        f8 = std::make_unique<TForm08_Ergebnis>(context);
        win = std::make_unique<TFormErgebnis>(*ds, sv);
        Form02_SchieneSchraube = f2.get();
        Form03_Beton = f3.get();
        Form08_Ergebnis = f8.get();
        f2->MaterialItemTexts = {"feuerverzinkt", "Edelstahl"};
        f2->AllChannelsText = "Alle Schienen";
        f2->LengthTypeItemTexts = {"Standard", "Benutzerdefiniert"};
        f2->SteelGradeItemTexts = {"verzinkt 4.6 bzw. 8.8", "Edelstahl A4-50 bzw. A4-70"};
        f2->GrB_Schiene->setTitle("Schiene");
        f3->CubeStrengthTexts = {"Würfel", " N/mm²"};
        f3->ConcreteConditionItemTexts = {"gerissener Beton", "ungerissener Beton"};
        ds->MaterialSuffixText = "fv";
        ds->MsgMemberTooThin = "Die Betondicke ist zu klein!";
        const std::pair<int, const char*> texts[] = {
            {10, "Anker"}, {11, "Zug - Verbindung zwischen Anker und Schiene"}, {12, "Zug - Herausziehen"},
            {16, "Quer - Betonkantenbruch c"}, {17, "Interaktion Anker Stahl"}, {21, "Laststelung"},
            {22, "Lastpunkt"}, {23, "Zug - Aufbiegung der Schiene"}, {25, "Quer - Schraube Y"},
            {29, "- Der Randabstand cmin vom Anker zum Betonrand c11 ist zu klein! "}};
        for (const auto& [i, t] : texts) win->CheckTexts[i] = QString::fromUtf8(t);
        SetDefaultDesignState(*ds, sv);
        f2->InitPage();
        f3->InitPage();
        f8->InitPage();
        fake.calls.clear();
    }
    void TearDown() override
    {
        Form02_SchieneSchraube = nullptr;
        Form03_Beton = nullptr;
        Form08_Ergebnis = nullptr;
        SetErrorBoxForTesting({});
    }
    // The user fixes profile `p` on the channel page (0: all channels).
    void FixProfile(int p)
    {
        f2->CB_Schienenprofil->setCurrentIndex(p);
        emit f2->CB_Schienenprofil->activated(p);
    }
    ResultRow* Row(QTreeWidgetItem* item) const { return static_cast<ResultRow*>(item); }
    ResultRow* Top(int i) const { return Row(win->VST->topLevelItem(i)); }
    // Anchor k's check lines of the first profile row, then load point k's.
    QTreeWidgetItem* Anchor(int k) const { return Top(0)->child(0)->child(k - 1); }
    QTreeWidgetItem* LoadPoint(int k) const { return Top(0)->child(1)->child(k - 1); }
};

TEST_F(ResultWindow, MemberTooThinAndEdgeTooSmallShowBothWarningsRedWithoutProofs)
{
    FixProfile(3);
    f3->ChB_Randabstand4->setChecked(true);
    ds->BetonDicke = 60.0f;   // 40/25 needs its height, anchor and the cover
    ds->Randabstand4 = 45.0f; // below the 50 mm of the profile
    ds->ProfileMaxUtil[3] = 0.4f;
    win->FormShow();

    ASSERT_EQ(win->VST->topLevelItemCount(), 1);
    const ResultRowData& r = Top(0)->row;
    const float needed = ds->ProfileTable[3][3] + ds->ProfileTable[3][6] + ds->BetonDeckung;
    ASSERT_GT(needed, 60.0f);
    EXPECT_EQ(r.ResultText, "- Die Betondicke ist zu klein!60 mm < " + QString::number(std::lround(needed))
                                + " mm\n- Der Randabstand cmin vom Anker zum Betonrand c11 ist zu klein! \n45 mm < 50 mm\n");
    EXPECT_EQ(r.WarningKind, 1);
    EXPECT_TRUE(r.UtilisationText.isEmpty());
    EXPECT_EQ(Top(0)->childCount(), 0);
    EXPECT_EQ(Top(0)->background(1).color(), QColor(255, 100, 100));
    EXPECT_EQ(Top(0)->background(2).color(), QColor(255, 100, 100));
    EXPECT_EQ(Top(0)->sizeHint(0).height(), 74);
}

TEST_F(ResultWindow, ThicknessWarningAloneKeepsTheProofRows)
{
    FixProfile(3);
    ds->BetonDicke = 60.0f;
    win->FormShow();
    EXPECT_EQ(Top(0)->row.WarningKind, 3);
    EXPECT_EQ(Top(0)->childCount(), 2);
    EXPECT_EQ(Top(0)->sizeHint(0).height(), 46);
    EXPECT_EQ(Top(0)->background(1).color(), QColor(255, 100, 100));
}

TEST_F(ResultWindow, ColourLimitIsOneHundredPercentAndNotANumberFails)
{
    const struct {
        float u;
        int kind;
        QColor colour;
    } cases[] = {{1.0f, 0, QColor(100, 255, 100)},   {1.0001f, 0, QColor(255, 100, 100)},
                 {0.0f, 0, QColor(100, 255, 100)},   {0.5f, 2, QColor(255, 100, 100)},
                 {NAN, 0, QColor(255, 100, 100)},    {INFINITY, 0, QColor(255, 100, 100)}};
    for (const auto& c : cases) {
        ResultRowData r;
        r.Utilisation = c.u;
        r.WarningKind = c.kind;
        EXPECT_EQ(TFormErgebnis::VSTBeforeCellPaint(r), c.colour) << c.u << " kind " << c.kind;
    }
}

// A failed profile reads red and a passed one green: in its selected tree
// row, where the selection must not hide the verdict, and on the
// designations of the window and of the side-bar summary.
TEST_F(ResultWindow, SelectedRowAndDesignationsShowTheVerdictOfTheChosenProfile)
{
    FixProfile(1);
    const auto redOrGreen = [](const QColor& c, bool passes) {
        return passes ? c.green() > c.red() + 60 : c.red() > c.green() + 60;
    };
    const struct {
        float u;
        bool passes;
    } cases[] = {{11.92f, false}, {0.6f, true}, {11.92f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        ds->ProfileMaxUtil[1] = c.u;
        win->show(); // the show builds the tree and selects the profile's row
        QApplication::processEvents();
        QTreeWidgetItem* row = win->VST->topLevelItem(0);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->isSelected());
        const QImage tree = win->VST->viewport()->grab().toImage();
        const int y = win->VST->visualItemRect(row).center().y();
        for (int col : {1, 2}) {
            // The right end of the cell, clear of its text.
            const int x = win->VST->header()->sectionViewportPosition(col) + win->VST->columnWidth(col) - 5;
            EXPECT_TRUE(redOrGreen(tree.pixelColor(x, y), c.passes)) << "column " << col;
        }
        for (QLabel* l : {win->L_Schiene_Bez, win->L_Schraube_Bez, f8->L_Schiene_Bez, f8->L_Schraube_Bez}) {
            const QImage face = l->grab().toImage();
            EXPECT_TRUE(redOrGreen(face.pixelColor(face.width() - 2, face.height() / 2), c.passes))
                << l->objectName().toStdString();
        }
        win->BitBtn_WeiterClick();
    }
}

// At its design size the tree's columns fit the window side by side, each
// caption whole, and the size list shows the size the run designed, also
// when the channel page leaves the size to the run.
TEST_F(ResultWindow, ColumnsFitTheDesignSizeAndTheSizeListShowsTheDesignedSize)
{
    FixProfile(3);
    win->ColumnCaptionTexts = {"Bezeichnung", "Maximale Auslastung", "Ergebnis"};
    ASSERT_EQ(f2->CB_Durchmesser->currentIndex(), 0); // "auto"
    ds->Durchmesser[3] = 4;
    win->show();
    QApplication::processEvents();
    ASSERT_EQ(win->size(), QSize(840, 595));
    const QTreeWidget* tree = win->VST;
    int total = 0;
    for (int c = 0; c < 3; ++c) {
        total += tree->columnWidth(c);
        EXPECT_LE(tree->header()->fontMetrics().horizontalAdvance(win->ColumnCaptionTexts[c]) + 8,
                  tree->columnWidth(c))
            << c;
    }
    EXPECT_LE(total, tree->viewport()->width());
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
    EXPECT_EQ(win->CB_Durchmesser->currentText(), "M16");
    EXPECT_FALSE(win->CB_Durchmesser->isEnabled());
    win->BitBtn_WeiterClick();
}

TEST_F(ResultWindow, CheckLineTextsPieceByPiece)
{
    FixProfile(3);
    ds->BetonDicke = 300.0f;
    ds->AnzahlAnker[3] = 2;
    ds->AnchorTension[1][3] = 12.5f;
    ds->UtilAnchorChannelN[1][3] = 0.5f;
    ds->ResistanceAnchorChannelN[3] = 25.0f;
    ds->UtilPulloutN[1][3] = 0.0f;        // not used: the resistance still shows
    ds->ResistancePulloutN[3] = 31.5f;
    ds->AnchorShearY[1][3] = 3.0f;
    ds->Randabstand4EdgeProof = 1;
    ds->Randabstand3EdgeProof = 1;
    ds->UtilEdgeFailure[1][1][3] = 0.25f;
    ds->UtilEdgeFailure[1][2][3] = 0.9f;
    ds->ResistanceEdgeFailure[1][1][3] = 12.0f;
    ds->UtilInteractionAnchorSteel[3][1] = 0.875f;
    ds->AnzahlLast = 1;
    ds->KraftN[3][1] = 123456.0f;
    ds->UtilLipsN[1][3] = 1.0f;
    ds->ResistanceLipsN[1][3] = 123456.0f;
    ds->KraftVy[1] = 2.0f;
    ds->Abstand = 10.0f;
    ds->UtilBoltVy[1][3] = 0.1f;
    ds->UtilBoltVyLever[1][3] = 0.8f;    // with a stand-off the lever line counts
    ds->ResistanceBoltVy[1][3] = 2.5f;
    win->FormShow();

    QTreeWidgetItem* a = Anchor(1);
    EXPECT_EQ(a->text(0), "Anker1");
    EXPECT_EQ(a->child(0)->text(0), "Zug - Verbindung zwischen Anker und Schiene");
    EXPECT_EQ(a->child(0)->text(1), "50,00 %");
    EXPECT_EQ(a->child(0)->text(2), "NEd,a = 12,50 kN <=  NRd,s,c = 25,00 kN");
    EXPECT_EQ(a->child(1)->text(2), "NEd,a = 12,50 kN <= NRd,p = 31,50 kN");
    // Lines 6 and 7: c1,1 and c1,2 with the same utilisation.
    EXPECT_EQ(a->child(5)->text(0), "Quer - Betonkantenbruch c1,1");
    EXPECT_EQ(a->child(6)->text(0), "Quer - Betonkantenbruch c1,2");
    EXPECT_EQ(a->child(5)->text(2), "VEd,a = 3,00 kN <= VRd,c = 12,00 kN");
    EXPECT_EQ(a->child(6)->text(1), a->child(5)->text(1));
    EXPECT_EQ(a->childCount(), 9);
    EXPECT_EQ(a->child(7)->text(2), QString::fromUtf8("ßN^2 + ßVx^2 + ßVy^2 = 87,50 %"));

    QTreeWidgetItem* lp = LoadPoint(1);
    EXPECT_EQ(lp->text(0), "Lastpunkt1");
    EXPECT_EQ(Top(0)->child(1)->text(0), "Laststelung");
    EXPECT_EQ(lp->child(0)->text(2), "NEd = 123456,00 kN <=  NRd,s,l = 123456,00 kN");
    EXPECT_EQ(lp->child(2)->text(2), "VEd,y = 2,00 kN <=  VRd,s = 2,50 kN");
    EXPECT_EQ(lp->child(2)->text(1), "80,00 %");

    LocaleScope c("C");
    win->FormShow();
    EXPECT_EQ(Anchor(1)->child(0)->text(2), "NEd,a = 12.50 kN <=  NRd,s,c = 25.00 kN");
}

// The concrete interaction line gives the formula of its value, as the
// reports print it: the sum over its limit where that is the smaller, 0.94
// + 0.25 = 1.19, 1.19 / 1.2 = 0.991667 (below 0.94^1.5 + 0.25^1.5 = 1.036);
// the power form where that is the smaller (0.7^1.5 + 0.45^1.5 = 0.8875
// below 1.15 / 1.2 = 0.9583) or where a part exceeds 1 on its own (1.40^1.5
// + 0.26^1.5 = 1.79, the sum not counting).
TEST_F(ResultWindow, ConcreteInteractionLineGivesTheFormulaOfItsValue)
{
    FixProfile(3);
    ds->BetonDicke = 300.0f;
    ds->AnzahlAnker[3] = 2;
    win->CheckTexts[18] = "Interaktion Anker Beton";
    const struct {
        float betaN, betaV, pow, sum, value;
        const char* text;
    } cases[] = {
        {0.94f, 0.25f, 1.0364f, 1.19f, 1.19f / 1.2f, "(ßN + ßVx + ßVy) / 1,2 = 99,17 %"},
        {1.40f, 0.26f, 1.7891f, 1.66f, 1.7891f, "ßN^1,5 + ßVx^1,5 + ßVy^1,5 = 178,91 %"},
        {0.7f, 0.45f, 0.8875f, 1.15f, 0.8875f, "ßN^1,5 + ßVx^1,5 + ßVy^1,5 = 88,75 %"},
    };
    for (const auto& c : cases) {
        ds->UtilConcreteN[1][3] = c.betaN;
        ds->UtilConcreteV[1][3] = c.betaV;
        ds->InteractionConcretePow[1][3] = c.pow;
        ds->InteractionConcreteSum[1][3] = c.sum;
        ds->UtilInteractionAnchorConcrete[3][1] = c.value;
        win->FormShow();
        QTreeWidgetItem* a = Anchor(1);
        QString line;
        for (int i = 0; i < a->childCount(); ++i)
            if (a->child(i)->text(0) == win->CheckTexts[18]) line = a->child(i)->text(2);
        EXPECT_EQ(line, QString::fromUtf8(c.text));
    }
}

// A profile whose anchors the run could not lay out had no proof, so no
// bolt was checked for it: the window and the side bar name none.
TEST_F(ResultWindow, AProfileWithoutProofsNamesNoBolt)
{
    FixProfile(3);
    ds->BetonDicke = 300.0f;
    ds->Durchmesser[3] = 3; // M12
    ds->BoltLength = 60.0f;
    ds->BoltGrade[3] = 1;
    ds->LayoutFault[3] = ChannelLayoutFault::LoadsBeyondEndDistances;
    win->FormShow();
    EXPECT_EQ(win->L_Schraube_Bez->text(), QStringLiteral("\u2013"));
    EXPECT_EQ(f8->L_Schraube_Bez->text(), QStringLiteral("\u2013"));
    ds->LayoutFault[3] = ChannelLayoutFault::None;
    win->ShowDesignations();
    EXPECT_TRUE(win->L_Schraube_Bez->text().endsWith("M12x60 verzinkt 4.6")) << win->L_Schraube_Bez->text().toStdString();
}

// A reason wider than the result column wraps at word breaks in its row,
// instead of being cut after its first words: the cell shows it on more
// than one line.
TEST_F(ResultWindow, AReasonWiderThanItsColumnWraps)
{
    FixProfile(3);
    ds->BetonDicke = 300.0f;
    ds->MsgAnchorSpacingTooLarge = "Der Abstand der Anker ist zu groß! ";
    ds->LayoutFault[3] = ChannelLayoutFault::SpacingTooLarge;
    ds->AnchorSpacing[3] = 450.0f;
    ds->MaxAnchorSpacing[3] = 300.0f;
    ds->ProfileMaxUtil[3] = 0.4f;
    win->show();
    QApplication::processEvents();
    const ResultRow* row = Top(0);
    ASSERT_EQ(row->row.ResultText, QString::fromUtf8("- Der Abstand der Anker ist zu groß! 450 mm > 300 mm\n"));
    QTreeWidget* tree = win->VST;
    const int left = tree->header()->sectionViewportPosition(2), width = tree->columnWidth(2);
    ASSERT_GT(tree->fontMetrics().horizontalAdvance(row->row.ResultText.trimmed()), width);
    const QRect cell = tree->visualItemRect(row) & QRect(left, 0, width, tree->viewport()->height());
    ASSERT_FALSE(cell.isEmpty());
    const QImage image = tree->viewport()->grab().toImage();
    // The bands of pixel rows that hold the text's black ink.
    int bands = 0;
    bool inBand = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        bool ink = false;
        for (int x = cell.left(); x <= cell.right() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 60;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    EXPECT_GE(bands, 2);
    win->BitBtn_WeiterClick();
}

TEST_F(ResultWindow, FixedProfileRowIsCurrentAndACheckLineGivesTheFocusBack)
{
    FixProfile(5);
    ds->BetonDicke = 300.0f;
    win->FormShow();
    ASSERT_EQ(win->VST->topLevelItemCount(), 1);
    EXPECT_EQ(Top(0)->text(0), "KLVA 54/33-fv");
    EXPECT_EQ(win->CurrentProfileRow, Top(0));
    EXPECT_EQ(win->VST->currentItem(), Top(0));

    win->VST->setCurrentItem(Anchor(1)->child(2));
    QApplication::processEvents();
    EXPECT_EQ(win->VST->currentItem(), Top(0));
    EXPECT_EQ(ds->Schienenprofil, 5);
    // Group rows leave the profile as it is.
    win->VST->setCurrentItem(Top(0)->child(1));
    QApplication::processEvents();
    EXPECT_EQ(ds->Schienenprofil, 5);
}

TEST_F(ResultWindow, AllChannelsFocusOnTheNinthProfileMakesItCurrent)
{
    FixProfile(0);
    ds->BetonDicke = 300.0f;
    ds->ProfilesToDesign = 9;
    ds->Schienenprofil = 3; // the run's choice
    win->FormShow();
    ASSERT_EQ(win->VST->topLevelItemCount(), 9);
    EXPECT_EQ(win->VST->currentItem(), Top(2));
    EXPECT_TRUE(f8->L_Schiene_Bez->text().startsWith("KLVA 40/25-"));

    win->VST->setCurrentItem(Top(8));
    QApplication::processEvents();
    EXPECT_EQ(ds->Schienenprofil, 9);
    EXPECT_TRUE(win->L_Schiene_Bez->text().startsWith("KLVA 52/34-")) << win->L_Schiene_Bez->text().toStdString();
    EXPECT_EQ(f8->L_Schiene_Bez->text(), win->L_Schiene_Bez->text());
    // Focus changes never enable the report commands.
    EXPECT_EQ(fake.calls.count("SetReportCommandsEnabled(1)"), 0);
}

TEST_F(ResultWindow, ProfileWithAnEdgeWarningIsCurrentOnlyForAMoment)
{
    FixProfile(0);
    f3->ChB_Randabstand4->setChecked(true);
    ds->BetonDicke = 300.0f;
    ds->Randabstand4 = 60.0f; // enough for 40/25 (50 mm), too small for 49/30 (75 mm)
    ds->ProfilesToDesign = 9;
    ds->Schienenprofil = 3;
    win->FormShow();
    ASSERT_EQ(Top(3)->childCount(), 0);
    ASSERT_EQ(Top(3)->row.WarningKind, 1);
    win->VST->setCurrentItem(Top(3));
    EXPECT_EQ(ds->Schienenprofil, 4);
    QApplication::processEvents();
    EXPECT_EQ(win->VST->currentItem(), Top(2));
    EXPECT_EQ(ds->Schienenprofil, 3);
    EXPECT_TRUE(win->L_Schiene_Bez->text().startsWith("KLVA 40/25-"));
}

TEST_F(ResultWindow, ChannelDesignations)
{
    const struct {
        const char* name;
        int material; // 0 galvanised, 1 stainless
        int language;
        const char* suffix;
        float length;
        int anchors;
        const char* expected;
    } cases[] = {
        {"English galvanised", 0, 1, "hdg", 300, 3, "KLVA 40/25-0300-3A-"},
        {"German galvanised", 0, 0, "fv", 999, 3, "KLVA 40/25-0999-3A-"},
        {"a thousand", 0, 0, "fv", 1000, 4, "KLVA 40/25-1000-4A-"},
        {"stainless", 1, 0, "fv", 1050, 5, "KLVA 40/25-1050-5A-A4"},
    };
    for (const auto& c : cases) {
        ds->MaterialSuffixText = c.suffix;
        f2->CB_Material->setCurrentIndex(c.material);
        emit f2->CB_Material->activated(c.material);
        FixProfile(3);
        ds->Language = c.language;
        ds->ChannelLength = c.length;
        ds->AnzahlAnker[3] = c.anchors;
        win->ShowDesignations();
        EXPECT_EQ(win->L_Schiene_Bez->text(), c.expected) << c.name;
        EXPECT_EQ(f8->L_Schiene_Bez->text(), c.expected) << c.name;
    }
}

TEST_F(ResultWindow, BoltDesignationFollowsTheBoltMaterial)
{
    FixProfile(3);
    ds->BetonDicke = 300.0f;
    ds->Durchmesser[3] = 3; // M12
    ds->BoltLength = 60.0f;
    ds->Anbauteildicke = 0.0f;
    ds->BoltGrade[3] = 1;
    ds->BoltTypeTable[1][3][3] = 2;
    win->FormShow();
    EXPECT_EQ(win->CB_Gute->currentText(), "verzinkt 4.6 bzw. 8.8");
    EXPECT_EQ(win->L_Schraube_Bez->text(), "HS/QZP M12x60 verzinkt 4.6");
    ds->Language = 1;
    win->ShowDesignations();
    EXPECT_EQ(f8->L_Schraube_Bez->text(), "HS/QZP M12x60 galvanised 4.6");

    // A galvanised channel with a stainless bolt.
    ds->Language = 0;
    f2->CB_Werkstoffgute->setCurrentIndex(1);
    ds->Werkstoffgute = 2;
    ds->BoltGrade[3] = 3;
    ds->BoltTypeTable[2][3][3] = 1;
    win->FormShow();
    EXPECT_EQ(win->CB_Gute->currentText(), "Edelstahl A4-50 bzw. A4-70");
    EXPECT_EQ(win->L_Schraube_Bez->text(), "HS M12x60 Edelstahl A4-50");
}

TEST_F(ResultWindow, SummaryOptionFollowsTheCalculationOptionAndTheLanguage)
{
    FixProfile(3);
    EXPECT_TRUE(f8->L_Schiene_Bez->text().isEmpty()); // nothing before the first result window
    // The number stands at the language's place, or further right where the
    // caption here ends later, always a gap after the caption's last letter.
    const struct {
        int option, language, left;
        const char* caption;
        const char* text;
    } cases[] = {{1, 0, 176, "Berechnung nach Option ", "1"},
                 {2, 1, 152, "Calculation by option ", "2"},
                 {2, 2, 106, "根據計算選項 ", "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        f8->L_BerechnungOption->setText(QString::fromUtf8(c.caption));
        ds->CalcOption = c.option;
        ds->Language = c.language;
        win->ShowDesignations();
        EXPECT_EQ(f8->L_BerechnungOption_Bez->text(), c.text);
        const QLabel* caption = f8->L_BerechnungOption;
        const int lastLetter = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text().trimmed());
        EXPECT_GE(f8->L_BerechnungOption_Bez->x(), c.left);
        EXPECT_GE(f8->L_BerechnungOption_Bez->x() - lastLetter, 3);
    }
    // A language switch without a new result moves the number with its caption.
    f8->L_BerechnungOption->setText(QStringLiteral("Berechnung nach Option "));
    f8->PlaceOptionNumber();
    const QLabel* caption = f8->L_BerechnungOption;
    EXPECT_GE(f8->L_BerechnungOption_Bez->x() - caption->x()
                  - caption->fontMetrics().horizontalAdvance(caption->text().trimmed()),
              3);
}

TEST_F(ResultWindow, LengthListOffersNothingShorterAndAChoiceIsKept)
{
    FixProfile(3);
    ds->Durchmesser[3] = 3; // M12 in 40/25: 20..300 mm
    ds->BoltLength = 60.0f;
    win->FormShow();
    QStringList items;
    for (int i = 0; i < win->CB_Lange->count(); ++i) items << win->CB_Lange->itemText(i);
    EXPECT_EQ(items, QStringList({"60", "65", "70", "75", "80", "100", "125", "150", "200", "250", "300"}));
    EXPECT_EQ(win->CB_Lange->currentText(), "60");
    EXPECT_FALSE(win->CB_Lange->isEnabled()); // first show after start

    win->CB_Lange->setCurrentIndex(win->CB_Lange->findText("100"));
    win->CB_LangeChange();
    EXPECT_EQ(ds->BoltLength, 100.0f);
    EXPECT_EQ(ds->BoltLengthChosen, 1);
    EXPECT_TRUE(win->L_Schraube_Bez->text().contains("M12x100 "));

    // 15 mm is never offered: the list shows no choice, the designation keeps it.
    ds->Durchmesser[3] = 1;
    FixProfile(1);
    ds->Durchmesser[1] = 1; // M8 in 28/15: 15..200 mm
    ds->BoltLength = 15.0f;
    win->FillBoltLengthList();
    EXPECT_EQ(win->CB_Lange->currentIndex(), -1);
    EXPECT_EQ(win->CB_Lange->itemText(0), "20");
}

TEST_F(ResultWindow, ContinueTakesTheBoltSizeOverEnablesReportsAndEmptiesTheTree)
{
    FixProfile(3);
    f2->CB_Durchmesser->setCurrentIndex(2); // M10 fixed by the user
    ds->Durchmesser[3] = 4;                 // the run used M16
    win->FormShow();
    EXPECT_EQ(fake.calls.count("SetReportCommandsEnabled(1)"), 0);
    win->BitBtn_WeiterClick();
    EXPECT_EQ(f2->CB_Durchmesser->currentIndex(), 4);
    EXPECT_EQ(fake.calls.count("SetReportCommandsEnabled(1)"), 1);
    EXPECT_EQ(win->VST->topLevelItemCount(), 0);
    EXPECT_TRUE(win->CB_Lange->isEnabled());
    EXPECT_FALSE(win->CB_Gute->isEnabled());
    EXPECT_FALSE(win->GrB_Optim->isEnabled());
    win->FormShow();
    EXPECT_TRUE(win->GrB_Optim->isEnabled());

    // With "auto" the list stays on "auto".
    f2->CB_Durchmesser->setCurrentIndex(0);
    win->BitBtn_WeiterClick();
    EXPECT_EQ(f2->CB_Durchmesser->currentIndex(), 0);
}

TEST_F(ResultWindow, TreeReadsOnlyListedProfilesAndAtMostFiftyAnchorsAndLoads)
{
    FixProfile(0);
    ds->BetonDicke = 300.0f;
    ds->ProfilesToDesign = 12; // more than the list holds
    ds->Schienenprofil = 9;
    ds->AnzahlAnker[1] = 60;
    ds->AnzahlLast = 70;
    win->FormShow();
    EXPECT_EQ(win->VST->topLevelItemCount(), 9);
    EXPECT_EQ(Top(0)->child(0)->childCount(), 50);
    EXPECT_EQ(Top(0)->child(1)->childCount(), 50);
}

TEST_F(ResultWindow, EscapeAndTheWindowManagerCannotCloseIt)
{
    FixProfile(3);
    win->show();
    QApplication::processEvents();
    win->reject();
    EXPECT_TRUE(win->isVisible());
    win->close();
    EXPECT_TRUE(win->isVisible());
    win->BitBtn_WeiterClick();
    EXPECT_FALSE(win->isVisible());
}

} // namespace
