/*
 * Exercises the program's settings file by writing it, reading it back and comparing both the raw
 * text and the fields of a DesignState. A test seeds the file or the state, calls the read or
 * write functions with the program folder, then checks what arrived on the other side. The cases
 * cover defaults, damaged values, foreign sections, text encodings, a file that is not text and a
 * write that cannot succeed. Each test gets its own temporary folder, so no settings carry over
 * between them.
 */
#include "app/Settings.h"

#include "design/DesignState.h"
#include "support/PseudoRandomBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {
struct SettingsFile : ::testing::Test {
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it. The trailing slash matters because file
    // and folder names are appended directly.
    QString folder = dir.path() + "/";
    DesignState ds{};

    // Returns a value, so it cannot use ASSERT_TRUE, which needs a void function. If the file does
    // not open, the expectation fails and the text comes back empty.
    QString fileText() const
    {
        QFile f(SettingsFilePath(folder));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    void writeFile(const QString& text) const { writeBytes(text.toUtf8()); }
    void writeBytes(const QByteArray& bytes) const
    {
        // A failed ASSERT here leaves only this helper, and the calling test runs on. The bytes
        // are flushed when f is destroyed, before the caller reads the file.
        QFile f(SettingsFilePath(folder));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file the defaults give, program folder and all.
    QString defaultText() const
    {
        const QString f = folder;
        return "[Language]\nLanguage=0\n"
               "[Skin]\nSkinN=2\nSkin=Veltrino_Standard\n"
               "[Standard]\nHintEnab=1\nZusBetonEnab=0\nFirma_Nom=1\nQZP_ETA=1\n"
               "[SavePfad]\nDxf_Pfad=" + f + "Dxf/\nPdf_Pfad=" + f + "Pdf/\n"
               "Prj_Pfad=" + f + "Projects/\nLeztePrj_Pfad=\nUpdate_Pfad=" + f + "Update/\n";
    }
};
} // namespace

TEST_F(SettingsFile, DefaultFileHoldsTheTwelveKeysInTheirOrder)
{
    // The write functions return something that tests false on success; after a failure it holds
    // the file and the reason.
    EXPECT_FALSE(WriteDefaultSettings(ds, folder));
    EXPECT_EQ(fileText(), defaultText());
}

TEST_F(SettingsFile, RoundTripKeepsEveryFieldAndForeignSections)
{
    // Seeded first, so the write has to merge with an existing file instead of creating one.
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
    EXPECT_FALSE(WriteSettings(ds, folder));

    // A fresh state, so each value checked below can only have come from the file.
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

TEST_F(SettingsFile, MissingEmptyOrUnreadableKeysTakeTheirDefaults)
{
    // These start away from their defaults, so a field that the read merely skipped would keep its
    // old value and fail below.
    ds.SkinN = 5;
    ds.HintEnab = 0;
    ds.Skin = "Blue";
    ds.Prj_Pfad = "/old/";
    writeFile("[Language]\nLanguage=3\n[Skin]\nSkinN=abc\nSkin=\n"
              "[Standard]\nZusBetonEnab=$1\nFirma_Nom=7\nQZP_ETA=2x\n"
              "[SavePfad]\nDxf_Pfad=\nPdf_Pfad=/pdf/\n");
    ReadSettings(ds, folder);
    EXPECT_EQ(ds.Language, 0);                // 3 is no language: German
    EXPECT_EQ(ds.Firma_Nom, 1);               // 7 is no edition: the first
    EXPECT_EQ(ds.Skin, "Veltrino_Standard");  // empty
    EXPECT_EQ(ds.SkinN, 2);                   // not a number
    EXPECT_EQ(ds.HintEnab, 1);                // missing: tooltips on
    EXPECT_EQ(ds.ZusBetonEnab, 1);            // hexadecimal $1
    EXPECT_EQ(ds.QZP_ETA, 1);                 // "2x" is not a number
    EXPECT_EQ(ds.Dxf_Pfad, folder + "Dxf/");  // empty
    EXPECT_EQ(ds.Pdf_Pfad, "/pdf/");
    EXPECT_EQ(ds.Prj_Pfad, folder + "Projects/"); // missing
    EXPECT_EQ(ds.Update_Pfad, folder + "Update/");

    DesignState none{};
    none.Language = 1;
    none.HintEnab = 0;
    ReadSettings(none, folder + "missing/");
    EXPECT_EQ(none.Language, 0); // no file: every field at its default
    EXPECT_EQ(none.HintEnab, 1);
    EXPECT_EQ(none.Skin, "Veltrino_Standard");
}

TEST_F(SettingsFile, UnknownStyleTakesTheDefaultAndABadIndexFollowsTheName)
{
    // The name decides first: Bogus falls back to index 2 although 6 is an index the style read
    // accepts elsewhere. With a known name, 9 is replaced by that name's own index 4, while 3
    // beside Blue is kept even though it need not match the name.
    const struct {
        const char* file;
        int skinN;
        const char* skin;
    } cases[] = {
        {"[Skin]\nSkin=Bogus\nSkinN=6\n", 2, "Veltrino_Standard"},
        {"[Skin]\nSkin=blue\n", 2, "Veltrino_Standard"}, // names are exact
        {"[Skin]\nSkin=SapphireKamri\nSkinN=9\n", 4, "SapphireKamri"},
        {"[Skin]\nSkin=Carbon\n", 0, "Carbon"},
        {"[Skin]\nSkin=Blue\nSkinN=3\n", 3, "Blue"}, // a valid index stays
    };
    for (const auto& c : cases) {
        writeFile(c.file);
        DesignState read{};
        ReadStyleSettings(read, folder);
        EXPECT_EQ(read.SkinN, c.skinN) << c.file;
        EXPECT_EQ(read.Skin, c.skin) << c.file;
    }
}

TEST_F(SettingsFile, FileThatIsNoTextIsKeptAsBadCopyAndReplacedByTheDefaults)
{
    const QByteArray noise = PseudoRandomBytes(4096, 12345);
    writeBytes(noise);
    ReadSettings(ds, folder);
    EXPECT_EQ(ds.Skin, "Veltrino_Standard");
    EXPECT_EQ(ds.HintEnab, 1);
    // The state holds only defaults after the read, so the text must equal the default file
    // exactly; any noise carried over as a foreign section would show.
    EXPECT_FALSE(WriteSettings(ds, folder));
    EXPECT_EQ(fileText(), defaultText());
    EXPECT_EQ(fileBytes(folder + "Veltrino.ini.bad"), noise);
}

TEST_F(SettingsFile, Latin1FileIsReadAndWrittenBackAsUtf8WithoutLoss)
{
    // "ü" and "ö" as an older program wrote them, one byte each.
    writeBytes("[SavePfad]\r\nPrj_Pfad=/home/j\xF6rg/Br\xFC""cken/\r\n[Fremd]\r\nA=\xE4\r\n");
    ReadSettings(ds, folder);
    EXPECT_EQ(ds.Prj_Pfad, QString::fromUtf8("/home/jörg/Brücken/"));
    EXPECT_FALSE(WriteSettings(ds, folder));
    const QByteArray written = fileBytes(SettingsFilePath(folder));
    // The literal is split before "cken" because c is a hex digit and would be taken into the
    // escape. The line now ends in a bare \n, although the input had \r\n.
    EXPECT_TRUE(written.contains("Prj_Pfad=/home/j\xC3\xB6rg/Br\xC3\xBC""cken/\n"));
    EXPECT_TRUE(written.startsWith("[Fremd]\nA=\xC3\xA4\n")); // the foreign section too

    // A Chinese path in UTF-8 comes back as it was.
    ds.Dxf_Pfad = QString::fromUtf8("/数据/图纸/");
    // The file is UTF-8 by now, so this round trip also shows that the Latin-1 reading is not
    // applied to it.
    EXPECT_FALSE(WriteSettings(ds, folder));
    DesignState back{};
    ReadSettings(back, folder);
    EXPECT_EQ(back.Dxf_Pfad, QString::fromUtf8("/数据/图纸/"));
    EXPECT_EQ(back.Prj_Pfad, QString::fromUtf8("/home/jörg/Brücken/"));
}

TEST_F(SettingsFile, FailedWriteNamesTheFileAndTheReason)
{
    // A program folder that is a plain file cannot take a settings file.
    QFile plain(folder + "plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto error = WriteSettings(ds, folder + "plain/");
    // Must stop the test here, since error is dereferenced next.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, folder + "plain/Veltrino.ini");
    EXPECT_FALSE(error->reason.isEmpty());
}

TEST_F(SettingsFile, StyleReadTakesOnlyTheSkinSection)
{
    // Language=1 is there to be ignored: had the read taken it, the last check would see 1 instead
    // of 0.
    writeFile("[Language]\nLanguage=1\n[Skin]\nSkinN=6\nSkin=Blue\n");
    ReadStyleSettings(ds, folder);
    EXPECT_EQ(ds.SkinN, 6);
    EXPECT_EQ(ds.Skin, "Blue");
    EXPECT_EQ(ds.Language, 0);
}
