// Loads typed into the load grid of the real main window keep every value
// typed: the rows stand where the engineer types them while the entry goes
// on, so that the row typed next still holds the load it showed, and the
// loads go into the design (and the file) in their order along the channel.
// Leaving the load page puts the rows in that order.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/project/support/ProjectFileFixture.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

struct LoadGridEntry : test::ProgramFixture {
    LocaleScope locale{"de_DE"};

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        form->CategoryPanel7->expand();
        ASSERT_TRUE(test::Settle(form));
    }

    static StringGrid& grid() { return *Form07_Belastung->StrGrid; }

    // A click into the cell, the value typed, Return, and a click that
    // takes the focus out of the grid.
    void TypeIntoCell(int col, int row, const QString& value)
    {
        const QRect cell = grid().visualRect(grid().model()->index(row - 1, col));
        ASSERT_FALSE(cell.isEmpty()) << "row " << row;
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(grid().Row(), row);
        ASSERT_EQ(grid().Col(), col);
        QTest::keyClick(&grid(), value.at(0).toLatin1());
        QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << "no cell editor opened on row " << row;
        editor->selectAll();
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        form->E_FocusAus->setFocus(Qt::MouseFocusReason);
    }
};

TEST_F(LoadGridEntry, LoadsTypedFromTheLastRowUpKeepEveryValue)
{
    TForm07_Belastung* f7 = Form07_Belastung;
    f7->CB_Lasttyp->setCurrentIndex(3); // any loads
    f7->CB_Lasttyp->OnChange();
    f7->BitBtn_Hinzufugen->click();
    f7->BitBtn_Hinzufugen->click();
    ASSERT_EQ(grid().RowCount() - 1, 3);
    const int x = 4; // the position column of design loads
    // The rows Add placed lie beyond 70 mm: the first value typed is the
    // smallest position of all for a moment.
    for (int row = 1; row <= 3; ++row)
        ASSERT_GT(QLocale().toDouble(grid().Cells(x, row)), 70.0) << row;

    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(x, 3, QStringLiteral("70")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(x, 2, QStringLiteral("50")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(x, 1, QStringLiteral("30")));

    const float typed[] = {30, 50, 70};
    ASSERT_EQ(form->ds.AnzahlLast, 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(grid().Cells(x, k), QString::number(typed[k - 1])) << "row " << k;
        EXPECT_EQ(form->ds.KraftX1[k], typed[k - 1]) << "load " << k;
    }
    EXPECT_EQ(test::Sqlite3(data->workingFile(), QStringLiteral("SELECT group_concat(KraftX1, '/') FROM "
                                                                "(SELECT KraftX1 FROM Menu07_LastGrid ORDER BY rowid)")),
              QStringLiteral("30.0/50.0/70.0"));

    // A row typed past the others stays where it was typed while the page
    // is open; leaving the page puts it last.
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(x, 1, QStringLiteral("90")));
    EXPECT_EQ(grid().Cells(x, 1), QStringLiteral("90"));
    form->CategoryPanel3->expand();
    const float sorted[] = {50, 70, 90};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(grid().Cells(x, k), QString::number(sorted[k - 1])) << "row " << k;
        EXPECT_EQ(grid().Cells(0, k), QStringLiteral("Last %1").arg(k));
        EXPECT_EQ(form->ds.KraftX1[k], sorted[k - 1]) << "load " << k;
    }
}

} // namespace
