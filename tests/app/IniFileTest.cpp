/*
 * Checks settings text from bytes to disk and back: how it is decoded, looked up, edited and
 * written out. The first tests work on text in memory and through a save and load, the later ones
 * make the write itself fail. Writing reports failure as a non-empty reason string and success as
 * an empty one, so the tests compare strings instead of catching exceptions.
 */
#include "app/IniFile.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevanto;

TEST(IniFile, KeepsOrderAndForeignSectionsAcrossRewrite)
{
    // Line ends are mixed on purpose: the rewritten text below has plain \n throughout, while the
    // comment line and the blanks in "Z = 9 " come back as they were.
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
    EXPECT_EQ(ini.save(path), "");
    EXPECT_EQ(IniFile::Load(path).value("SavePfad", "Prj_Pfad"),
              QString::fromUtf8("/home/jörg/Projekte/"));
    // Nothing else is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.ini"});
}

TEST(IniFile, MissingFileIsEmptyAndUnwritableFolderGivesTheReason)
{
    // Starts as Text so that Missing below can only come from Load.
    IniFile::Found found = IniFile::Found::Text;
    EXPECT_TRUE(IniFile::Load("/nonexistent/dir/x.ini", &found).sectionNames().isEmpty());
    EXPECT_EQ(found, IniFile::Found::Missing);
    IniFile ini;
    ini.setValue("A", "B", "C");
    EXPECT_FALSE(ini.save("/nonexistent/dir/x.ini").isEmpty());
}

TEST(IniFile, WriteToAFullDeviceIsAnError)
{
    // /dev/full takes every write into the buffer and refuses it when the
    // buffer goes to the device, as a full disk does.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_FALSE(WriteWhole(full, QByteArray(100, 'x')).isEmpty());
}

TEST(IniFile, ReplacingOnAFullDiskKeepsTheOldFileByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Veltrino.ini");
    const QByteArray old = "[Other]\nKeep=1\n[Language]\nLanguage=1\n";
    {
        // The inner block closes the file, which puts the old bytes on disk before the replacement
        // starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    QString error;
    {
        // The old text has 37 bytes, itself over the limit of 16, so the limit may start only
        // after it is written.
        FileSizeLimit full(16); // the new file does not fit
        error = ReplaceFile(path, QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // No half-written temporary is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Veltrino.ini"});
}

namespace {
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    const char16_t* text; // nullptr: no text
};
} // namespace

TEST(IniFile, TextIsUtf8ElseLatin1AndControlCharactersMeanNoText)
{
    // The UTF-16 case passes its length of 8 because the zero bytes would end a plain literal
    // early. "\x7F" stands apart from "ELF", or the E would be read as another hex digit. A lone
    // F6 is not valid UTF-8, so it becomes the Latin-1 ö.
    const DecodeCase cases[] = {
        {"Utf8", "P=/home/j\xC3\xB6rg/", u"P=/home/jörg/"},
        {"Utf8WithMark", "\xEF\xBB\xBFP=\xE5\xB7\xA5\xE7\xA8\x8B", u"P=工程"},
        {"Latin1", "P=/home/j\xF6rg/\r\n", u"P=/home/jörg/\r\n"},
        {"Utf16WithMark", QByteArray("\xFF\xFEP\0=\0\xFC\0", 8), u"P=ü"},
        {"Empty", "", u""},
        {"Zeros", QByteArray(64, '\0'), nullptr},
        {"Binary", "\x7F" "ELF\x02\x01\x01", nullptr},
    };
    for (const DecodeCase& c : cases) {
        const std::optional<QString> text = IniFile::DecodeText(c.bytes);
        // A null text expects no result at all, unlike the Empty case, which expects a text of
        // length zero.
        if (!c.text) {
            EXPECT_FALSE(text) << c.name;
            continue;
        }
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, QString::fromUtf16(c.text)) << c.name;
    }
}
