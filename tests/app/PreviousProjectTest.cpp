// The program as it starts, with two saved projects: whatever the user does
// in one of them without changing a value (fields entered and left with the
// mouse and the keyboard, a value typed over as it stood, a list or a load
// cell committed unchanged, the position chosen again, a design run, another
// position chosen before), opening the other project through the tool bar
// leaves the first byte for byte as it was, SQLite's header (its change
// counter) included, with no journal or log left beside it.
#include "app/MainWindow.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/StringGrid.h"
#include "project/support/ProjectFileFixture.h"
#include "support/EventLoopIdle.h"
#include "support/ProgramFixture.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace brevanto;
using brevanto::test::FileHash;
using brevanto::test::ProcessEventsUntilIdle;

namespace {

struct PreviousProject : test::ProgramFixture {
    QString chosen; // what the file dialogs answer
    QString a, b;

    void SetUp() override
    {
        createProgram();
        ConfirmResultsAtOnce();
        startProgram();
        ASSERT_TRUE(test::ShowActive(form));
        data->seams.saveFileName = [this](const QString&, const QString&, const QString&) { return chosen; };
        data->seams.openFileName = [this](const QString&, const QString&) { return chosen; };
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return mrNo; };
        data->seams.showMessage = [this](const QString& m) { messages << m; };
        AddPositionsAsOffered();

        // Project A: values of its own on two pages, two loads and a second
        // position; project B: the same saved under another name.
        form->CategoryPanel3->expand();
        visit(Form03_Beton->E_BetonDicke, QStringLiteral("260"));
        form->CategoryPanel7->expand();
        Form07_Belastung->CB_Lasttyp->setCurrentIndex(3); // any loads
        Form07_Belastung->CB_Lasttyp->OnChange();
        Form07_Belastung->BitBtn_HinzufugenClick();
        TypeLoadCell(1, 2, "4");
        AddAndChoosePosition();
        ChoosePosition(1);
        a = dir.path() + "/a.qzp";
        b = dir.path() + "/b.qzp";
        chosen = a;
        form->SpBtn_SaveAsClick();
        chosen = b;
        form->SpBtn_SaveAsClick();
        ASSERT_EQ(data->workingFile(), b);
        ASSERT_TRUE(ProcessEventsUntilIdle());
    }

    void open(const QString& file)
    {
        chosen = file;
        form->SpBtn_PrjOpenClick();
        ASSERT_EQ(data->workingFile(), file);
        ASSERT_TRUE(ProcessEventsUntilIdle());
    }
    // Into the field with the mouse, `text` typed over what it shows when
    // given, and out with Tab.
    static void visit(QLineEdit* edit, const QString& text = {})
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(ProcessEventsUntilIdle());
        if (!text.isNull()) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_TRUE(ProcessEventsUntilIdle());
    }
    // The fields of the rail, concrete and load pages entered and left.
    void visitFields(bool retype)
    {
        const auto one = [retype](QLineEdit* edit) { visit(edit, retype ? edit->text() : QString()); };
        form->CategoryPanel2->expand();
        one(Form02_SchieneSchraube->E_Anbauteildicke);
        one(Form02_SchieneSchraube->E_Einspanngrad);
        form->CategoryPanel3->expand();
        one(Form03_Beton->E_BetonDicke);
        one(Form03_Beton->E_BetonDeckung);
        form->CategoryPanel7->expand();
        one(Form07_Belastung->E_WertYG);
    }
};

TEST_F(PreviousProject, OpeningAnotherLeavesItByteForByteWhenNothingWasChanged)
{
    const struct {
        const char* name;
        std::function<void()> before; // a change, made and closed before the file is taken
        std::function<void()> act;    // must change no value
    } cases[] = {
        {"fields entered and left", {}, [this] { visitFields(false); }},
        {"fields typed over as they stood", {}, [this] { visitFields(true); }},
        {"lists and a load cell committed unchanged", {},
         [] {
             for (VclComboBox* list : {Form03_Beton->CB_Beton, Form02_SchieneSchraube->CB_Werkstoffgute}) {
                 list->setCurrentIndex(list->currentIndex());
                 list->OnChange();
             }
             TForm07_Belastung* f7 = Form07_Belastung;
             TypeLoadCell(1, 1, qPrintable(f7->StrGrid->Cells(1, 1)));
         }},
        {"the current position chosen again", {}, [] { ChoosePosition(1); }},
        {"a design run", {}, [this] { form->SpBtn_CalcClick(); }},
        {"another position chosen before, then it and its fields again", [] { ChoosePosition(2); },
         [this] {
             ChoosePosition(2);
             visitFields(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) {
            open(a);
            c.before();
            open(b);
        }
        open(a);
        const QByteArray before = FileHash(a).toHex();
        c.act();
        ASSERT_TRUE(ProcessEventsUntilIdle());
        open(b);
        EXPECT_EQ(FileHash(a).toHex(), before);
        EXPECT_EQ(QDir(dir.path()).entryList({"a.qzp*"}, QDir::Files | QDir::Hidden), QStringList{"a.qzp"});
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
