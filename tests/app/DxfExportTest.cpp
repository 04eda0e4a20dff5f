// The DXF button of the main window: dialog, export, the folder the next
// dialog opens in, and the warning box of a failed export, which leaves every
// file and setting as it was. Files that are written go through ezdxf.
#include "app/MainWindow.h"
#include "design/DerivedValues.h"
#include "design/Defaults.h"
#include "drawing/DxfContent.h"
#include "drawing/DxfWriter.h"
#include "drawing/support/DxfReader.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDialogWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <cmath>

using namespace brevanto;
using brevanto::test::ExpectReadCleanly;
using brevanto::test::ModalDialogWatcher;
using brevanto::test::ReadDxfFiles;

namespace {

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct DxfButton : ::testing::Test {
    QTemporaryDir dir;
    QString program = dir.path() + "/program/";
    QString user = dir.path() + "/Zeichnungen Träger/";
    std::unique_ptr<TForm00_Haupt> form;
    QStringList offered; // folders the dialog opened in
    QString chosen;      // what the dialog returns; empty: cancelled
    QStringList warnings;

    void SetUp() override
    {
        offered.clear();
        warnings.clear();
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(user));
        form = std::make_unique<TForm00_Haupt>(program);
        form->seams.askDxfFileName = [this](const QString& folder) {
            offered << folder;
            return chosen;
        };
        form->seams.showWarning = [this](const QString& text, const QString& caption) {
            warnings << caption + "|" + text;
        };
        DesignState& ds = form->ds;
        SetDefaultDesignState(ds, form->services());
        // As the core leaves it after start.
        StoreAnchorSpacing(ds, ds.Schienenprofil);
    }
    std::string expectedText() const { return DxfFileText(DxfDrawingContent(form->ds)); }
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(DxfButton, ExportsAndTheNextDialogOpensInTheChosenFolder)
{
    DesignState& ds = form->ds;
    const QString dxfFolder = program + "Dxf/";
    ASSERT_EQ(ds.Dxf_Pfad, dxfFolder);
    QDir(dxfFolder).removeRecursively();
    chosen = user + "Halle 3 – Träger.dxf";
    form->SpBtn_Dxf->click(); // the button runs the handler
    EXPECT_EQ(offered, QStringList{dxfFolder});
    EXPECT_TRUE(QDir(dxfFolder).exists()) << "the dialog's folder is made again";
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
    EXPECT_EQ(Contents(chosen).toStdString(), expectedText());
    const auto first = ReadDxfFiles({chosen});
    ASSERT_EQ(first.size(), 1);
    ExpectReadCleanly(first[0]);
    EXPECT_EQ(entries(user), QStringList{"Halle 3 – Träger.dxf"});
    EXPECT_EQ(ds.DxfFileName, chosen);
    EXPECT_EQ(ds.Dxf_Pfad, user);
    EXPECT_EQ(ds.DxfProgramFolder, program);

    // Over an existing, longer file: its whole content is replaced.
    Put(chosen, QByteArray(100000, 'x'));
    ds.Schienenprofil = 7;
    StoreAnchorSpacing(ds, 7);
    form->SpBtn_DxfClick();
    EXPECT_EQ(offered.last(), user);
    EXPECT_EQ(Contents(chosen).toStdString(), expectedText());
    EXPECT_TRUE(warnings.isEmpty());

    const auto read = ReadDxfFiles({chosen});
    ASSERT_EQ(read.size(), 1);
    ExpectReadCleanly(read[0]);
    EXPECT_EQ(read[0].value("handles").toArray().size(), 52 + 13 * 2);
}

// The dialog itself: it opens in Dxf_Pfad, offers "*.dxf", appends the
// suffix to a bare name and asks before it replaces a file.
TEST_F(DxfButton, SaveDialogAppendsTheSuffixAndAsksBeforeReplacing)
{
    form->seams.askDxfFileName = nullptr;
    form->ds.Dxf_Pfad = user;
    QStringList seen;
    ModalDialogWatcher watcher;
    watcher.answer<QFileDialog>([&](QFileDialog* dialog) {
        seen << "dialog " + QDir(dialog->directory()).absolutePath() + "/ " + dialog->nameFilters().join(";");
        // Typed into the name field: selectFile() leaves the field alone
        // while it has the focus.
        QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("Halle");
        QMetaObject::invokeMethod(dialog, "accept"); // as a click on Save
    });
    watcher.answer<QMessageBox>([&](QMessageBox* box) {
        seen << "question";
        box->button(QMessageBox::Yes)->click();
    });
    watcher.run([&] { form->SpBtn_DxfClick(); });
    const QString file = user + "Halle.dxf";
    EXPECT_EQ(Contents(file).toStdString(), expectedText());
    EXPECT_EQ(form->ds.Dxf_Pfad, user);
    watcher.run([&] { form->SpBtn_DxfClick(); });
    const QString opened = "dialog " + QDir(user).absolutePath() + "/ *.dxf";
    EXPECT_EQ(seen, (QStringList{opened, opened, "question"}));
    EXPECT_EQ(entries(user), QStringList{"Halle.dxf"});
    const auto read = ReadDxfFiles({file});
    ASSERT_EQ(read.size(), 1);
    ExpectReadCleanly(read[0]);
}

TEST_F(DxfButton, CancelledDialogWritesNothing)
{
    DesignState& ds = form->ds;
    ds.Dxf_Pfad = user;
    chosen.clear();
    form->SpBtn_DxfClick();
    EXPECT_EQ(offered, QStringList{user});
    EXPECT_TRUE(entries(user).isEmpty());
    EXPECT_EQ(ds.Dxf_Pfad, user);
    EXPECT_TRUE(ds.DxfFileName.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}

// Each failure shows the box once, in the language of the interface, naming
// the file and the reason, and changes nothing: an old file keeps its bytes,
// no temporary file remains, the dialog's folder stays.
TEST_F(DxfButton, FailedExportShowsTheBoxAndLeavesEverythingAsItWas)
{
    struct Case {
        const char* name;
        int language;
        QString fileName;
        const char* failed;
        QString reason; // how the box ends
    };
    const QString old = user + "Bestand.dxf";
    const Case cases[] = {
        {"missing folder", 0, user + "fehlt/a.dxf", "Die DXF-Datei kann nicht geschrieben werden:",
         "Der Ordner existiert nicht."},
        {"name is a folder", 2, user + "Ordner.dxf", "无法写入DXF文件:", "该名称是一个文件夹。"},
        {"writer fails midway", 1, old, "The DXF file cannot be written:", qt_error_string(EFBIG)},
        // The folder takes no name of 304 bytes.
        {"name too long", 0, user + QString(300, 'x') + ".dxf",
         "Die DXF-Datei kann nicht geschrieben werden:", qt_error_string(ENAMETOOLONG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        DesignState& ds = form->ds;
        ds.Language = c.language;
        // A drawing of an earlier export lies in the folder.
        ds.Schienenprofil = 3;
        StoreAnchorSpacing(ds, 3);
        ASSERT_TRUE(form->ExportDxf(old));
        const QByteArray before = Contents(old);
        ds.Schienenprofil = 1;
        ds.Dxf_Pfad = program + "Dxf/";
        ds.DxfFileName.clear();
        ds.DxfProgramFolder.clear();
        ASSERT_TRUE(QDir().mkpath(user + "Ordner.dxf"));
        const QStringList beforeEntries = entries(user);
        chosen = c.fileName;
        {
            // Far less than the drawing's some 11 kB.
            std::optional<FileSizeLimit> limit;
            if (c.fileName == old) limit.emplace(4096);
            form->SpBtn_DxfClick();
        }
        ASSERT_EQ(warnings.size(), 1);
        const QString box = warnings[0];
        EXPECT_TRUE(box.startsWith(QString("Veltrino|") + QString::fromUtf8(c.failed) + "\n"))
            << box.toStdString();
        EXPECT_TRUE(box.contains(c.fileName)) << box.toStdString();
        EXPECT_TRUE(box.endsWith("\n\n" + c.reason)) << box.toStdString();
        EXPECT_EQ(Contents(old), before);
        EXPECT_EQ(entries(user), beforeEntries);
        EXPECT_EQ(ds.Dxf_Pfad, program + "Dxf/");
        EXPECT_TRUE(ds.DxfFileName.isEmpty());
        EXPECT_TRUE(ds.DxfProgramFolder.isEmpty());
        const auto read = ReadDxfFiles({old});
        ASSERT_EQ(read.size(), 1);
        ExpectReadCleanly(read[0]);
    }
}

TEST_F(DxfButton, NonFiniteValueRefusesTheExport)
{
    DesignState& ds = form->ds;
    ds.BetonDicke = std::nanf("");
    chosen = user + "nan.dxf";
    form->SpBtn_DxfClick();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].endsWith("\n\nDie Zeichnung enthält einen ungültigen Zahlenwert."))
        << warnings[0].toStdString();
    EXPECT_TRUE(entries(user).isEmpty());
    EXPECT_EQ(ds.Dxf_Pfad, program + "Dxf/");
}

} // namespace
