#include "app/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using brevanto::IniFile;

TEST(IniFile, KeepsOrderAndForeignSectionsAcrossRewrite)
{
    IniFile ini = IniFile::FromText("[Foreign]\r\nA=1\r\n; note\r\n[Standard]\nHintEnab=1\nOld=x\n"
                                    "[Tail]\nZ = 9 \n");
    EXPECT_EQ(ini.value("standard", "hintenab"), QString("1")); // names without case
    EXPECT_EQ(ini.value("Tail", "Z"), QString("9"));             // blanks trimmed
    EXPECT_FALSE(ini.value("Standard", "Missing"));
    EXPECT_FALSE(ini.value("Nothing", "A"));

    // Rewriting a section drops its old keys and puts it at the end.
    ini.eraseSection("Standard");
    ini.setValue("Standard", "HintEnab", "0");
    ini.setValue("Standard", "ZusBetonEnab", "1");
    EXPECT_EQ(ini.toText(), "[Foreign]\nA=1\n; note\n[Tail]\nZ = 9 \n"
                            "[Standard]\nHintEnab=0\nZusBetonEnab=1\n");
}

TEST(IniFile, SavesAtomicallyAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    IniFile ini;
    ini.setValue("SavePfad", "Prj_Pfad", QString::fromUtf8("/home/jörg/Projekte/"));
    ini.save(path);
    EXPECT_EQ(IniFile::Load(path).value("SavePfad", "Prj_Pfad"),
              QString::fromUtf8("/home/jörg/Projekte/"));
    // Nothing else is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.ini"});
}

TEST(IniFile, MissingFileIsEmptyAndUnwritableFolderThrows)
{
    EXPECT_TRUE(IniFile::Load("/nonexistent/dir/x.ini").sectionNames().isEmpty());
    IniFile ini;
    ini.setValue("A", "B", "C");
    EXPECT_THROW(ini.save("/nonexistent/dir/x.ini"), std::runtime_error);
}
