// The project file with the real pages: what the page handlers write reaches
// the file at once, a saved project comes back onto the pages after New and
// Open, and Open itself writes nothing. Run under de_DE and C number texts.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/PageRows.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "project/support/ProjectFileFixture.h"
#include "tests/app/ProjectFileTestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevanto;
using brevanto::test::FileHash;

namespace brevanto {
// Failures print a row as its column values.
template <class Row>
std::string RowText(const Row& row)
{
    QStringList values;
    for (const QVariant& v : EncodeRow(row)) values << v.toString();
    return values.join(" | ").toStdString();
}
void PrintTo(const Menu02SchieneschraubeRow& r, std::ostream* os) { *os << RowText(r); }
void PrintTo(const Menu03BetonRow& r, std::ostream* os) { *os << RowText(r); }
void PrintTo(const Menu04BewehrungRow& r, std::ostream* os) { *os << RowText(r); }
void PrintTo(const Menu05ZulagebewehrungRow& r, std::ostream* os) { *os << RowText(r); }
void PrintTo(const Menu06RbewehrungRow& r, std::ostream* os) { *os << RowText(r); }
void PrintTo(const Menu07BelastungRow& r, std::ostream* os) { *os << RowText(r); }
void PrintTo(const Menu07LastGridRow& r, std::ostream* os) { *os << RowText(r); }
} // namespace brevanto

namespace {

// Every row of the current position as the file holds it, read through a
// connection of its own.
struct StoredRows {
    Menu02SchieneschraubeRow m02;
    Menu03BetonRow m03;
    Menu04BewehrungRow m04;
    Menu05ZulagebewehrungRow m05;
    Menu06RbewehrungRow m06;
    Menu07BelastungRow m07;
    std::vector<Menu07LastGridRow> loads;
    static StoredRows Read(const QString& path)
    {
        ProjectFile file;
        file.open(path);
        const ReadContext c;
        const QString pos = QStringLiteral("Position 1");
        StoredRows r{*file.readOne<Menu02SchieneschraubeRow>(pos, c), *file.readOne<Menu03BetonRow>(pos, c),
                     *file.readOne<Menu04BewehrungRow>(pos, c), *file.readOne<Menu05ZulagebewehrungRow>(pos, c),
                     *file.readOne<Menu06RbewehrungRow>(pos, c), *file.readOne<Menu07BelastungRow>(pos, c),
                     file.read<Menu07LastGridRow>(pos, c)};
        file.close();
        return r;
    }
};

struct ProjectFilePages : ::testing::TestWithParam<const char*>, brevanto::testing::WiredProjectFile {
    ProjectFilePages() : WiredProjectFile(GetParam()) {}

    void SetUp() override
    {
        WireProgram();
        form->FormShow();
    }
    void TearDown() override { CloseProgram(); }
    static QString Num(double v, int decimals) { return QLocale().toString(v, 'f', decimals); }
    template <class Edit, class Exit>
    static void Type(Edit* edit, const QString& text, Exit exit)
    {
        edit->setText(text);
        exit();
    }
    static void Choose(VclComboBox* list, int item)
    {
        list->setCurrentIndex(item);
        list->OnChange();
    }

    // A user's changes on every page, each through its control and handler.
    void EditEveryPage()
    {
        TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
        Choose(f2->CB_TypLange, 1);
        Type(f2->E_Lange, "1250", [f2] { f2->E_LangeExit(); });
        f2->ChB_AnzahlAnker->setChecked(true);
        Type(f2->E_AnzahlAnker, "5", [f2] { f2->E_AnzahlAnkerExit(); });
        Type(f2->E_Anbauteildicke, "12", [f2] { f2->E_AnbauteildickeExit(); });
        Choose(f2->CB_Werkstoffgute, 1);
        f2->ChB_AbstMont->setChecked(true);
        Type(f2->E_Abstand, "20", [f2] { f2->E_AbstandExit(); });
        Type(f2->E_Einspanngrad, Num(1.5, 1), [f2] { f2->E_EinspanngradExit(f2->E_Einspanngrad); });

        TForm03_Beton* f3 = Form03_Beton;
        Choose(f3->CB_Beton, 6);
        Choose(f3->CB_Vgrund, 1);
        Type(f3->E_BetonDicke, "300", [f3] { f3->E_BetonDickeExit(); });
        Type(f3->E_BetonDeckung, "30", [f3] { f3->E_BetonDeckungExit(); });
        f3->ChB_Randabstand4->setChecked(true);
        Type(f3->E_Randabstand4, "300", [f3] { f3->E_Randabstand4Exit(); });
        f3->ChB_Randabstand1->setChecked(true);
        Type(f3->E_Randabstand1, "400", [f3] { f3->E_Randabstand1Exit(); });

        Form04_Bewehrung->RB_Dicht->setChecked(true);

        TForm05_Zulagebewehrung* f5 = Form05_Zulagebewehrung;
        f5->ChB_Zbewehrung->setChecked(true);
        Choose(f5->CB_DurchmesBug, 3);
        Choose(f5->CB_AnzAnker, 1);
        Choose(f5->CB_Verbund, 1);
        Choose(f5->CB_Bugelform, 1);

        TForm06_Randbewehrung* f6 = Form06_Randbewehrung;
        Choose(f6->CB_RandBewehrung, 2);
        Choose(f6->CB_Verbund2, 1);

        TForm07_Belastung* f7 = Form07_Belastung;
        Type(f7->E_VerschibDef, "0", [f7] { f7->E_VerschibDefExit(); });
        Choose(f7->CB_Lasttyp, 3); // any loads
        f7->BitBtn_HinzufugenClick();
        f7->StrGrid->SetCells(1, 1, Num(7.25, 2));
        f7->StrGrid->SetCol(1);
        f7->StrGrid->SetRow(1);
        f7->CommitGridCell();
    }
};

TEST_P(ProjectFilePages, HandlersWriteAtOnceAndEveryColumnComesBackAfterNewAndOpen)
{
    const QString scratch = data.workingFile();
    ASSERT_FALSE(scratch.isEmpty());
    EditEveryPage();

    // The handlers wrote their rows into the scratch file before any save.
    const StoredRows written = StoredRows::Read(scratch);
    EXPECT_EQ(written.m03.Randabstand4, 300.0f);
    EXPECT_TRUE(written.m03.Randabstand4Enable);
    EXPECT_EQ(written.m03.Randabstand1, 400.0f);
    EXPECT_EQ(written.m02.Edit_Lange, 1250.0f);
    EXPECT_EQ(written.m02.AnzahlAnker, 5.0);
    EXPECT_EQ(written.m02.Einspanngrad, 1.5f);
    EXPECT_EQ(written.m02.Schienenprofil, 0); // "Alle Schienen"
    EXPECT_EQ(written.m02.Durchmesser, 0);    // "auto"
    EXPECT_TRUE(written.m04.Dicht);
    EXPECT_TRUE(written.m05.ZbewehrungEnable);
    EXPECT_EQ(written.m05.Verbund, 1);
    EXPECT_EQ(written.m06.RandBewehrung, 2);
    EXPECT_EQ(written.m07.Lasttyp, 3);
    EXPECT_EQ(written.m07.WertYG, 1.35f);
    EXPECT_EQ(written.m07.WertYQ, 1.5f);
    ASSERT_EQ(written.loads.size(), 2u);
    EXPECT_EQ(written.loads[0].KraftN, 7.25f);

    // What the pages show is what the file holds, column for column.
    const auto onPages = [this] {
        StoredRows r{rows->ReadMenu02SchieneschraubeFromPages(), rows->ReadMenu03BetonFromPages(),
                     rows->ReadMenu04BewehrungFromPages(), rows->ReadMenu05ZulagebewehrungFromPages(),
                     rows->ReadMenu06RbewehrungFromPages(), rows->ReadMenu07BelastungFromPages(), {}};
        const QList<Menu07LastGridRow> loads = rows->ReadMenu07LastGridFromPages();
        r.loads.assign(loads.begin(), loads.end());
        for (auto* name : {&r.m02.PositionNames, &r.m03.PositionNames, &r.m04.PositionNames,
                           &r.m05.PositionNames, &r.m06.PositionNames, &r.m07.PositionNames})
            *name = QStringLiteral("Position 1");
        for (Menu07LastGridRow& l : r.loads) l.PositionNames = QStringLiteral("Position 1");
        return r;
    };
    const auto expectSame = [](const StoredRows& a, const StoredRows& b) {
        EXPECT_EQ(a.m02, b.m02);
        EXPECT_EQ(a.m03, b.m03);
        EXPECT_EQ(a.m04, b.m04);
        EXPECT_EQ(a.m05, b.m05);
        EXPECT_EQ(a.m06, b.m06);
        EXPECT_EQ(a.m07, b.m07);
        EXPECT_EQ(a.loads, b.loads);
    };
    expectSame(onPages(), written);

    chosen = folder + "demo.qzp";
    ASSERT_TRUE(data.SaveProjectAs());
    const StoredRows saved = StoredRows::Read(chosen);
    expectSame(saved, written);

    // No number column holds text.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "typeof-check");
        db.setDatabaseName(chosen);
        ASSERT_TRUE(db.open());
        for (const TableDef* t : BaseTables())
            for (const ColumnDef& c : t->columns) {
                if (c.sql == SqlType::Varchar)
                    continue;
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT typeof(%1) FROM %2").arg(c.name, t->name)));
                while (q.next())
                    EXPECT_TRUE(q.value(0).toString() == "integer" || q.value(0).toString() == "real")
                        << t->name.toStdString() << "." << c.name.toStdString() << " holds "
                        << q.value(0).toString().toStdString();
            }
        // The decimals typed on the pages stand in the file as SQLite itself
        // prints them, whatever decimal separator the user's locale has.
        const struct {
            const char* table;
            const char* column;
            const char* text;
        } decimals[] = {
            {"Menu07_Belastung", "WertYG", "1.35"},
            {"Menu07_Belastung", "WertYQ", "1.5"},
            {"Menu02_Schieneschraube", "Einspanngrad", "1.5"},
            {"Menu07_LastGrid", "KraftN", "7.25"},
        };
        for (const auto& d : decimals) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 ORDER BY rowid")
                                   .arg(QLatin1String(d.column), QLatin1String(d.table))));
            ASSERT_TRUE(q.next()) << d.table;
            EXPECT_EQ(q.value(0).toString().toStdString(), d.text) << d.table << "." << d.column;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("typeof-check");

    // New puts the pages back to their starting state.
    chosen = folder + "other.qzp";
    data.NewProject();
    EXPECT_FALSE(Form03_Beton->ChB_Randabstand4->isChecked());
    EXPECT_FALSE(Form05_Zulagebewehrung->ChB_Zbewehrung->isChecked());
    EXPECT_EQ(Form07_Belastung->StrGrid->RowCount(), 2);
    const StoredRows fresh = StoredRows::Read(chosen);
    EXPECT_FALSE(fresh.m03.Randabstand4Enable);
    EXPECT_FALSE(fresh.m05.ZbewehrungEnable);

    // Open brings every column back onto the pages and writes nothing.
    chosen = folder + "demo.qzp";
    const QByteArray before = FileHash(chosen);
    data.OpenProject();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(FileHash(chosen), before);
    expectSame(onPages(), saved);
    EXPECT_EQ(Form02_SchieneSchraube->CB_Schienenprofil->currentIndex(), 0);
    EXPECT_EQ(Form02_SchieneSchraube->CB_Durchmesser->currentIndex(), 0);
    EXPECT_EQ(Form02_SchieneSchraube->E_Einspanngrad->text(), Num(1.5, 1));
    EXPECT_EQ(Form07_Belastung->E_WertYG->text(), Num(1.35, 2));
    EXPECT_TRUE(Form03_Beton->ChB_Randabstand4->isChecked());
    EXPECT_EQ(Form03_Beton->E_Randabstand4->text(), "300");
    EXPECT_EQ(form->ds.Randabstand4, 300.0f);
    EXPECT_EQ(form->ds.Randabstand4Enable, 1);
    EXPECT_EQ(form->ds.ReinforcementDensity, 3);
    EXPECT_EQ(form->ds.TensionReinforcementBond, 2.0f);
    EXPECT_EQ(form->ds.AnzahlLast, 2);
    EXPECT_EQ(form->ds.KraftN[form->ds.Schienenprofil][1], 7.25f);

    // A later change on a page reaches the opened file.
    Type(Form03_Beton->E_Randabstand4, "350", [] { Form03_Beton->E_Randabstand4Exit(); });
    EXPECT_EQ(StoredRows::Read(chosen).m03.Randabstand4, 350.0f);
}

INSTANTIATE_TEST_SUITE_P(Locales, ProjectFilePages, ::testing::Values("de_DE", "C"),
                         [](const auto& info) { return std::string(info.param[0] == 'd' ? "de_DE" : "C"); });

} // namespace
