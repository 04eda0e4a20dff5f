#include "app/Settings.h"

#include "design/DesignState.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {
struct SettingsFile : ::testing::Test {
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    DesignState ds{};

    QString fileText() const
    {
        QFile f(SettingsFilePath(folder));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    void writeFile(const QString& text) const
    {
        QFile f(SettingsFilePath(folder));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};
} // namespace

TEST_F(SettingsFile, DefaultFileHoldsTheTwelveKeysInTheirOrder)
{
    WriteDefaultSettings(ds, folder);
    const QString f = folder;
    EXPECT_EQ(fileText(), "[Language]\nLanguage=0\n"
                          "[Skin]\nSkinN=2\nSkin=Veltrino_Standard\n"
                          "[Standard]\nHintEnab=1\nZusBetonEnab=0\nFirma_Nom=1\nQZP_ETA=1\n"
                          "[SavePfad]\nDxf_Pfad=" + f + "Dxf/\nPdf_Pfad=" + f + "Pdf/\n"
                          "Prj_Pfad=" + f + "Projects/\nLeztePrj_Pfad=\nUpdate_Pfad=" + f + "Update/\n");
}

TEST_F(SettingsFile, RoundTripKeepsEveryFieldAndForeignSections)
{
    writeFile("[Mine]\nKeep=yes\n[Standard]\nForeign=1\n");
    ds.Language = 2;
    ds.SkinN = 4;
    ds.Skin = "SapphireKamri";
    ds.HintEnab = 0;
    ds.ZusBetonEnab = 1;
    ds.Firma_Nom = 3;
    ds.QZP_ETA = 2;
    ds.Dxf_Pfad = QString::fromUtf8("/d/Zeichnungen für Jörg/");
    ds.Pdf_Pfad = "/p/";
    ds.Prj_Pfad = "/j/";
    ds.LeztePrj_Pfad = "/j/Halle 3.qzp";
    ds.Update_Pfad = "/u/";
    WriteSettings(ds, folder);

    DesignState back{};
    ReadSettings(back, folder);
    EXPECT_EQ(back.Language, 2);
    EXPECT_EQ(back.SkinN, 4);
    EXPECT_EQ(back.Skin, "SapphireKamri");
    EXPECT_EQ(back.HintEnab, 0);
    EXPECT_EQ(back.ZusBetonEnab, 1);
    EXPECT_EQ(back.Firma_Nom, 3);
    EXPECT_EQ(back.QZP_ETA, 2);
    EXPECT_EQ(back.Dxf_Pfad, ds.Dxf_Pfad);
    EXPECT_EQ(back.Pdf_Pfad, "/p/");
    EXPECT_EQ(back.Prj_Pfad, "/j/");
    EXPECT_EQ(back.LeztePrj_Pfad, "/j/Halle 3.qzp");
    EXPECT_EQ(back.Update_Pfad, "/u/");
    // A foreign section survives; a foreign key of one of the four is lost.
    EXPECT_TRUE(fileText().startsWith("[Mine]\nKeep=yes\n[Language]\n"));
    EXPECT_FALSE(fileText().contains("Foreign"));
}

TEST_F(SettingsFile, MissingOrUnreadableValuesLeaveFieldsAndBadLanguageOrEditionFallBack)
{
    ds.SkinN = 5;
    ds.HintEnab = 1;
    ds.Skin = "Blue";
    ds.Prj_Pfad = "/keep/";
    writeFile("[Language]\nLanguage=3\n[Skin]\nSkinN=abc\n"
              "[Standard]\nHintEnab=0x0\nZusBetonEnab=$1\nFirma_Nom=7\nQZP_ETA=2x\n");
    ReadSettings(ds, folder);
    EXPECT_EQ(ds.Language, 0);   // 3 is no language: German
    EXPECT_EQ(ds.Firma_Nom, 1);  // 7 is no edition: the first
    EXPECT_EQ(ds.SkinN, 5);      // not a number: unchanged
    EXPECT_EQ(ds.Skin, "Blue");  // missing: unchanged
    EXPECT_EQ(ds.HintEnab, 0);   // hexadecimal 0x0
    EXPECT_EQ(ds.ZusBetonEnab, 1); // hexadecimal $1
    EXPECT_EQ(ds.QZP_ETA, 0);    // "2x" is not a number: unchanged from 0
    EXPECT_EQ(ds.Prj_Pfad, "/keep/");

    DesignState none{};
    none.Language = 1;
    ReadSettings(none, folder + "missing/");
    EXPECT_EQ(none.Language, 1); // no file: every field as it was (edition 0 -> 1)
    EXPECT_EQ(none.Firma_Nom, 1);
}

TEST_F(SettingsFile, StyleReadTakesOnlyTheSkinSection)
{
    writeFile("[Language]\nLanguage=1\n[Skin]\nSkinN=6\nSkin=Blue\n");
    ReadStyleSettings(ds, folder);
    EXPECT_EQ(ds.SkinN, 6);
    EXPECT_EQ(ds.Skin, "Blue");
    EXPECT_EQ(ds.Language, 0);
}
