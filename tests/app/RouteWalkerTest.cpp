// Routes an engineer takes through the main window, each design compared
// with a fresh program's design of the same position as its file holds it.
//
// A position's design is a function of the inputs it holds (its rows in the
// project file and the program's options): whichever pages, panels, tabs,
// bracket variants, copies, languages, positions and files were visited
// before, a run over the same rows gives the same utilisations, the same
// decisive anchor and load, the same profile and bolt, the same 2D picture
// and the same printed report. The walker drives the real main window
// through random routes of such steps, each through a control the window
// offers at that moment (an enabled menu item, a button, a panel header, a
// tab, an edit on screen); at random points it calculates, confirms
// ("Weiter") and prints (F2 or F3), and a fresh program, started in a
// process of its own on a copy of the position's file as the walked
// program left it (the program writes every committed change to it at
// once; nothing is saved for the comparison), opens it and calculates the
// same position; the picture shown before the run is compared too, where
// no run was confirmed yet or a design stands. A print without a run
// prints the design standing on the position, which stands exactly while
// the rows and options its run read are those the position holds: printed
// where none stands, or refused where one does, is a difference too. Any
// difference fails with the route as a list of steps that replays it,
// shrunk to the fewest steps that still fail.
//
// A fixed seed walks a bounded number of steps in every run of the suite;
// BREVANTO_ROUTE_STEPS walks as many steps as asked, BREVANTO_ROUTE_SECONDS
// for as long as asked, BREVANTO_ROUTE_SEED from another seed;
// BREVANTO_ROUTE_REPLAY replays one route ("step; step; ..."),
// BREVANTO_ROUTE_LEAVE_OUT leaves steps out ("variant 0, new") and
// BREVANTO_ROUTE_RECORDS keeps both records of every comparison in a folder.
#include "app/FormOption.h"
#include "app/MainWindow.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/RecordingCanvas.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "project/DataModule.h"
#include "report/ReportModel.h"
#include "report/ReportWindow.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventLoopIdle.h"
#include "tests/support/ModalDialogWatcher.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>

using namespace brevanto;

namespace {

constexpr const char* kFreshProgram = "route-walker-fresh-program";
constexpr const char* kFreshRequest = "BREVANTO_ROUTE_FRESH_REQUEST";

// ---------------------------------------------------------------- what a design leaves to read

// A float with every bit: a run over the same inputs gives the same floats.
QString ExactText(float v) { return QString::number(static_cast<double>(v), 'g', 9); }

// The result window as it stands: every row of the tree (each profile with
// its utilisation and warnings, every check at every anchor and load point)
// and the designations of the channel and the T-bolt.
QStringList ResultWindowLines()
{
    QStringList lines;
    const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        QString line = QString(depth * 2, QLatin1Char(' '));
        for (int c = 0; c < item->columnCount(); ++c)
            line += item->text(c) + QStringLiteral(" | ");
        lines << line;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    QTreeWidget* tree = FormErgebnis->VST;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    lines << QStringLiteral("channel: ") + FormErgebnis->L_Schiene_Bez->text()
          << QStringLiteral("T-bolt: ") + FormErgebnis->L_Schraube_Bez->text();
    return lines;
}

// What the run left in the design state for the drawings and the reports:
// each designed profile's largest utilisations, decisive anchor and load
// and bolt, and the profile chosen. A profile the run did not reach is
// left out: its bolt is whatever the last list change left.
QStringList DesignLines(const DesignState& ds)
{
    QStringList lines{QStringLiteral("chosen profile %1, results valid %2, loads %3")
                          .arg(ds.SelectedProfile)
                          .arg(ds.ResultsValid)
                          .arg(ds.AnzahlLast)};
    // The loads the run designed, each at the place it left it.
    for (int k = 1; k <= std::min<int>(ds.AnzahlLast, 50); ++k) {
        const auto i = static_cast<std::size_t>(k);
        lines << QStringLiteral("load %1: Vyd %2 Vxd %3 x %4").arg(k).arg(ExactText(ds.KraftVy[i]), ExactText(ds.KraftVx[i]),
                                                                   ExactText(ds.KraftX1[i]));
    }
    for (int p = 1; p < static_cast<int>(kProfiles); ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (ds.ProfileMaxUtil[i] == 0.0f && ds.SelectedProfile != p) continue;
        lines << QStringLiteral("profile %1: max %2 anchors %3 loads %4, decisive anchor %5 load %6, bolt %7, "
                                "governing x %8, anchor tension %9, Nd1 %10")
                     .arg(p)
                     .arg(ExactText(ds.ProfileMaxUtil[i]), ExactText(ds.ProfileMaxUtilAnchors[i]),
                          ExactText(ds.ProfileMaxUtilLoads[i]))
                     .arg(ds.DecisiveAnchor[i])
                     .arg(ds.DecisiveLoad[i])
                     .arg(ds.Durchmesser[i])
                     .arg(ExactText(ds.GoverningLoadX[i]), ExactText(ds.MaxAnchorTension[i]), ExactText(ds.KraftN[i][1]));
    }
    return lines;
}

// Every item of a printed report, page by page: the texts where they stand,
// the lines, shapes and pictures of its drawings.
QStringList ReportLines(const ReportDocument& doc)
{
    const auto r = [](qreal v) { return QString::number(std::round(v * 10) / 10, 'f', 1); };
    const auto box = [&](const QRectF& b) { return r(b.x()) + ',' + r(b.y()) + ' ' + r(b.width()) + 'x' + r(b.height()); };
    QStringList lines;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        lines << QStringLiteral("page %1").arg(p + 1);
        for (const ReportItem& item : doc.pages[p].items) {
            if (const auto* t = std::get_if<ReportTextCell>(&item))
                lines << QStringLiteral("  text %1 \"%2\"").arg(box(t->box), t->text);
            else if (const auto* l = std::get_if<ReportLine>(&item))
                lines << QStringLiteral("  line %1,%2 %3,%4").arg(r(l->from.x()), r(l->from.y()), r(l->to.x()), r(l->to.y()));
            else if (const auto* s = std::get_if<ReportShape>(&item))
                lines << QStringLiteral("  shape %1").arg(box(s->box));
            else if (const auto* pic = std::get_if<ReportPicture>(&item))
                lines << QStringLiteral("  picture %1 %2").arg(pic->resource, box(pic->box));
        }
    }
    return lines;
}

// Every primitive of a 2D picture as the recording canvas holds it: the
// lines, rectangles and ellipses (the symbols of anchors, T-bolts, arrows
// and hatches are drawn of them) with their corners in whole pixels, the
// texts with their anchors and measured extents, and the pen, brush and
// font each was drawn with. `view` names the picture.
QStringList PictureLines(const QString& view, const QVector<Primitive>& primitives)
{
    static const char* const kinds[] = {"line", "rectangle", "ellipse", "text"};
    const auto point = [](QPoint p) { return QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y()); };
    QStringList lines;
    lines.reserve(primitives.size());
    for (const Primitive& p : primitives) {
        QString line = view + QLatin1Char(' ') + QLatin1String(kinds[p.kind]) + QLatin1Char(' ') + point(p.a);
        if (p.kind == Primitive::Text)
            line += QStringLiteral(" \"") + p.text + QStringLiteral("\" ") + QString::number(p.extent.width())
                    + QLatin1Char('x') + QString::number(p.extent.height()) + QStringLiteral(" font ")
                    + QString::number(p.font.height) + QLatin1Char(' ') + QString::number(p.font.angle)
                    + QLatin1Char(' ') + p.font.color.name(QColor::HexArgb);
        else
            line += QLatin1Char(' ') + point(p.b) + QStringLiteral(" pen ") + p.pen.color.name(QColor::HexArgb)
                    + QLatin1Char(' ') + QString::number(p.pen.width) + QLatin1Char(' ')
                    + QString::number(static_cast<int>(p.pen.style));
        lines << line + QStringLiteral(" brush ") + p.brush.name(QColor::HexArgb);
    }
    return lines;
}

// The rows `position` holds in the project file `path`, in every table that
// holds positions (the position list's row with its bracket variant, the
// rows of the pages, the loads, the rows of every bracket variant), without
// the names (of the position, its loads and bolts), which change with a
// rename or the interface language and never the design. Nor are the
// values that follow from others: the anchorage lengths of the
// supplementary and the edge reinforcement the last run found for its
// profile (a run works them out afresh, Save writes them beside the
// inputs), the bracket tick of the channel row (it follows the variant of
// the position list), and of each load the design values where the
// characteristic parts are entered (their sums with the partial factors)
// or the characteristic parts where design values are (kept for a switch
// back, not designed). The position the file opens on is none. Read from a
// copy: the walked program has the file open.
QStringList PositionRowsInFile(const QString& path, const QString& position)
{
    QStringList lines;
    const QString connection = QStringLiteral("route-walker-rows");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            lines << QStringLiteral("unreadable: ") + db.lastError().text();
        } else {
            QStringList tables;
            QSqlQuery names(db);
            names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
            while (names.next())
                tables << names.value(0).toString();
            bool designEntry = true;
            QSqlQuery entry(db);
            entry.prepare(QStringLiteral("SELECT BemesEnable FROM Menu07_Belastung WHERE PositionNames = ?"));
            entry.addBindValue(position);
            if (entry.exec() && entry.next())
                designEntry = entry.value(0).toString() != QLatin1String("false") && entry.value(0).toString() != QLatin1String("0");
            // A bracket's design reads the tables of its own variant only: rows
            // the other variants' pages wrote when they were chosen are no
            // input of it.
            int variant = 0;
            QSqlQuery chosen(db);
            chosen.prepare(QStringLiteral("SELECT KonBerJ FROM Menu01_Position WHERE PositionNames = ?"));
            chosen.addBindValue(position);
            if (chosen.exec() && chosen.next())
                variant = chosen.value(0).toInt();
            static const QRegularExpression variantTable(QStringLiteral("^Menu(?:09|10)_([1-3])_"));
            const QStringList derived =
                designEntry ? QStringList{QStringLiteral("LastNg"), QStringLiteral("LastNq"), QStringLiteral("LastVyg"),
                                          QStringLiteral("LastVyq"), QStringLiteral("LastVxg"), QStringLiteral("LastVxq")}
                            : QStringList{QStringLiteral("KraftN"), QStringLiteral("KraftVy"), QStringLiteral("KraftVx")};
            for (const QString& table : std::as_const(tables)) {
                if (table == QLatin1String("Menu01_AktuellePosition")) continue;
                // Nor does it read the load page or its list: its loads are the
                // forces the bracket puts on its T-bolts, whatever entry and
                // loads the position holds from the channel it was before.
                if (variant != 0 && table.startsWith(QLatin1String("Menu07_"))) continue;
                if (const QRegularExpressionMatch m = variantTable.match(table); m.hasMatch() && m.captured(1).toInt() != variant)
                    continue;
                QSqlQuery rows(db);
                rows.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE PositionNames = ? ORDER BY rowid").arg(table));
                rows.addBindValue(position);
                if (!rows.exec()) continue; // a table without positions
                while (rows.next()) {
                    const QSqlRecord record = rows.record();
                    QStringList values;
                    for (int c = 0; c < record.count(); ++c) {
                        const QString field = record.fieldName(c);
                        if (field == QLatin1String("PositionNames") || field == QLatin1String("LastNames")
                            || field == QLatin1String("BoltNames") || field == QLatin1String("zbzLb")
                            || field == QLatin1String("rbqLbZ") || field == QLatin1String("KonsoleEnable")
                            || (table == QLatin1String("Menu07_LastGrid") && derived.contains(field)))
                            continue;
                        values << field + QLatin1Char('=') + rows.value(c).toString();
                    }
                    lines << table + QStringLiteral(": ") + values.join(QLatin1Char(' '));
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return lines;
}

// Copies the project file `from` as it stands (with the log of a file in
// write-ahead mode) to `to`.
bool CopyProjectFile(const QString& from, const QString& to)
{
    if (from.isEmpty() || !QFileInfo::exists(from)) return false;
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-wal"));
    if (!QFile::copy(from, to)) return false;
    if (QFileInfo::exists(from + QStringLiteral("-wal")))
        QFile::copy(from + QStringLiteral("-wal"), to + QStringLiteral("-wal"));
    return true;
}

// ---------------------------------------------------------------- the program driven

// The program's objects as its start builds them, driven as the engineer
// drives them: every dialog answered, every box recorded.
struct DrivenProgram : test::ProgramFixture {
    void TestBody() override {}
    using test::ProgramFixture::dir;
    using test::ProgramFixture::errorBoxes;
    using test::ProgramFixture::form;
    using test::ProgramFixture::UseProjectFile;

    QStringList resultWindow;    // the result window of the last run, empty when none came up
    bool confirmed = false;      // a run's results were confirmed ("Weiter") since this was cleared
    std::optional<QStringList> report; // the report the last print built, nothing when refused
    int named = 0;               // project files named so far
    QString lastFile;            // the project file saved last
    QString filesFolder;         // where the project files go

    // Starts the program afresh in an empty program folder, with its
    // project files in `files`.
    // `settings`, when given, is the settings file it finds.
    void begin(const QString& files, const QByteArray& settings = {})
    {
        QDir(dir.path() + QStringLiteral("/program")).removeRecursively();
        if (!settings.isEmpty())
            writeSettings(settings);
        filesFolder = files;
        QDir().mkpath(files);
        named = 0;
        lastFile.clear();
        createProgram();
        form->seams.showResultWindow = [this] {
            FormErgebnis->FormShow();
            resultWindow = ResultWindowLines();
            FormErgebnis->BitBtn_WeiterClick();
            confirmed = true;
        };
        form->seams.showReportWindow = [this] {
            Form_FR->FormShow();
            report = ReportLines(Form_FR->Report);
        };
        // The position dialogs answered as by the engineer: the new position
        // as offered (a copy of the current one), yes to a removal.
        Form01_Projektverwaltung->showModal = [](QWidget* d) {
            if (auto* add = qobject_cast<TForm01_PositionHinzufugen*>(d)) {
                add->FormActivate();
                add->BitBtn_PosHin_OKClick();
            } else if (auto* remove = qobject_cast<TForm01_PositionEntfernen*>(d)) {
                remove->FormActivate();
                remove->BitBtn_PosEnt_OKClick();
            }
        };
        data->seams.saveFileName = [this](const QString&, const QString&, const QString&) {
            return lastFile = filesFolder + QStringLiteral("/p%1.qzp").arg(++named);
        };
        data->seams.openFileName = [this](const QString&, const QString&) { return lastFile; };
        // The question whether to save the project first: "No".
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return mrNo; };
        form->seams.askYesNoCancel = [](const QString&, const QString&) { return mrNo; };
        startProgram();
        QApplication::setActiveWindow(form);
        test::ProcessEventsUntilIdle();
    }
    void end()
    {
        program.reset();
        form = nullptr;
        data = nullptr;
    }
    void TearDown() override
    {
        end();
        test::ProgramFixture::TearDown();
    }

    // "Berechnen"; the result window, when one came up, and the error boxes.
    QStringList calculate()
    {
        resultWindow.clear();
        errorBoxes.clear();
        if (!form->SpBtn_Calc->isEnabled()) return {QStringLiteral("calculate not offered")};
        form->SpBtn_Calc->click();
        test::ProcessEventsUntilIdle();
        QStringList lines = resultWindow.isEmpty() ? QStringList{QStringLiteral("no result window")} : resultWindow;
        for (const QString& box : std::as_const(errorBoxes))
            lines << QStringLiteral("box: ") + box;
        return lines;
    }
    // F2 (short form) or F3 (long form): the report built, nothing when
    // the command refused.
    std::optional<QStringList> print(int kind)
    {
        report.reset();
        errorBoxes.clear();
        QAction* item = kind == ReportVariant::Long ? form->Langform : form->Kurzform;
        if (!item->isEnabled()) {
            errorBoxes << QStringLiteral("(not offered)");
            return std::nullopt;
        }
        item->trigger();
        test::ProcessEventsUntilIdle();
        return report;
    }
    // The report printed after a run that showed its results, or the
    // refusal's boxes; nothing without a run's results.
    std::optional<QStringList> printAfterRun(int kind)
    {
        if (resultWindow.isEmpty()) return std::nullopt;
        const auto printed = print(kind);
        return printed ? printed : QStringList{QStringLiteral("report refused: ") + errorBoxes.join(QStringLiteral(" / "))};
    }
    // The whole record of the 2D picture the drawing tab draws for the
    // state as it stands, and of the bracket's picture where one is chosen,
    // each in an area of the same size.
    QStringList drawing()
    {
        RecordingCanvas channel;
        PaintChannelViews(form->ds, form->services().pages, channel, 1200, 800);
        QStringList lines = PictureLines(QStringLiteral("2D"), channel.primitives());
        if (form->ds.KonBerJ > 0) {
            RecordingCanvas bracket;
            PaintBracketViews(form->ds, form->services().pages, bracket, 1200, 800);
            lines << PictureLines(QStringLiteral("bracket"), bracket.primitives());
        }
        return lines;
    }
    // Chooses the position of that name; false when the list has none.
    bool choosePositionNamed(const QString& name)
    {
        for (int row = 1; row < Form01_Projektverwaltung->StrGrid.RowCount(); ++row)
            if (Form01_Projektverwaltung->StrGrid.Cells(0, row) == name) {
                ChoosePosition(row);
                return true;
            }
        return false;
    }
    // The ticks of the options window as the engineer sets them.
    static void SetOptions(bool additionalConcrete, bool allow103, bool testReportOption)
    {
        FormOption->show();
        FormOption->FormActivate();
        TFormOptionStWerte* v = FormOptionStWerte;
        if (v->ChB_zusBeton->isChecked() != additionalConcrete)
            v->ChB_zusBeton->click();
        if (v->ChB_AuslastZul->isChecked() != allow103)
            v->ChB_AuslastZul->click();
        (testReportOption ? v->RB_Options2 : v->RB_Options1)->click();
        FormOption->BitBtn_Close->click();
        // Closed, the options window hands the keyboard back to the main window.
        QApplication::setActiveWindow(Form00_Haupt);
    }
};

// ---------------------------------------------------------------- the fresh program

// What the walker asks of the fresh program: the file, the position, the
// options of the program that left it, the report to print, and the
// picture to draw as the one shown before the run: none, the position's
// picture as it opens (no design stands on it), or as its run leaves it (a
// design stands).
struct FreshRequest {
    enum Shown { NoPicture, Undesigned, Designed };
    QString project, position, settings, answer;
    bool additionalConcrete = false, allow103 = false, testReportOption = false;
    int report = ReportVariant::Short;
    bool printOnly = false;
    int shownBefore = NoPicture;

    void write(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        const QStringList lines{project, position, settings, answer,
                                QString::number(additionalConcrete), QString::number(allow103),
                                QString::number(testReportOption), QString::number(report),
                                QString::number(printOnly), QString::number(shownBefore)};
        f.write(lines.join(QLatin1Char('\n')).toUtf8());
    }
    static std::optional<FreshRequest> Read(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        const QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (l.size() < 10) return std::nullopt;
        FreshRequest r{l[0], l[1], l[2], l[3]};
        r.additionalConcrete = l[4] == QLatin1String("1");
        r.allow103 = l[5] == QLatin1String("1");
        r.testReportOption = l[6] == QLatin1String("1");
        r.report = l[7].toInt();
        r.printOnly = l[8] == QLatin1String("1");
        r.shownBefore = l[9].toInt();
        return r;
    }
};

// The picture a program showed before a run, in the lines compared.
QStringList ShownBefore(QStringList picture)
{
    for (QString& l : picture)
        l = QStringLiteral("shown before the run: ") + l.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return picture;
}

// The design a program gives, in the lines compared: the result window (a
// print without a run has none), the state the run left, the drawing and
// the printed report.
QStringList DesignRecord(DrivenProgram& p, const QStringList& run, const std::optional<QStringList>& printed)
{
    QStringList lines = run;
    // What a design left, where a run showed its results or a design was
    // printed; a refused run leaves the state of its inputs alone.
    if (!p.resultWindow.isEmpty() || printed)
        lines << DesignLines(p.form->ds) << p.drawing();
    if (printed)
        lines << *printed;
    else
        lines << QStringLiteral("no report");
    // One line a line: a text of several lines is written on one.
    for (QString& l : lines)
        l.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return lines;
}

// The fresh program: started as a new start starts it, with the settings
// file of the program that saved the project, it opens the file, chooses
// the position, calculates, confirms and prints, and writes what it saw.
int FreshProgramMain()
{
    const auto request = FreshRequest::Read(qEnvironmentVariable(kFreshRequest));
    if (!request) return 3;
    DrivenProgram p;
    QFile settings(request->settings);
    QByteArray ini = settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    // The last project of the saving program is not this one's.
    ini.replace("LeztePrj_Pfad=", "LeztePrj_Pfad_=");
    p.begin(p.dir.path() + QStringLiteral("/files"), ini);
    p.UseProjectFile(request->project);
    p.form->SpBtn_PrjOpenClick();
    test::ProcessEventsUntilIdle();
    QStringList lines;
    if (!p.choosePositionNamed(request->position)) {
        lines << QStringLiteral("the file holds no position named ") + request->position;
    } else {
        DrivenProgram::SetOptions(request->additionalConcrete, request->allow103, request->testReportOption);
        QStringList shown;
        if (request->shownBefore == FreshRequest::Undesigned) shown = p.drawing();
        const QStringList run = p.calculate();
        if (request->shownBefore == FreshRequest::Designed) shown = p.drawing();
        lines = DesignRecord(p, request->printOnly ? QStringList() : run, p.printAfterRun(request->report))
                << ShownBefore(shown);
    }
    p.end();
    QFile answer(request->answer);
    if (!answer.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 4;
    answer.write(lines.join(QLatin1Char('\n')).toUtf8());
    return 0;
}

const bool kFreshProgramRegistered = test::RegisterChildMain(kFreshProgram, FreshProgramMain);

// ---------------------------------------------------------------- routes

// One walk of the main window. A step is a short line of words that
// replays it ("variant 2", "load 1 3 12", "choose position 2"); a step the
// window does not offer at the moment (a position that is not there, a
// disabled button) does nothing, so that any part of a route replays.
struct RouteWalker : DrivenProgram {
    std::mt19937 rng;
    int checks = 0;

    int below(int n) { return n > 0 ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0; }
    template <class T>
    T oneOf(std::initializer_list<T> values)
    {
        return values.begin()[below(static_cast<int>(values.size()))];
    }

    int positions() const { return Form01_Projektverwaltung->StrGrid.RowCount() - 1; }

    // A step drawn at random from what the engineer may do now.
    QString randomStep()
    {
        const int kind = below(31);
        switch (kind) {
        case 0: case 1: case 2: return QStringLiteral("variant %1").arg(below(4));
        case 3: case 4: return QStringLiteral("add position");
        case 5: return QStringLiteral("remove position %1").arg(1 + below(positions()));
        case 6: case 7: return QStringLiteral("choose position %1").arg(1 + below(positions()));
        case 8: case 9: return QStringLiteral("%1 panel %2").arg(oneOf({"open", "close"})).arg(1 + below(10));
        case 10: return QStringLiteral("tab %1").arg(below(3));
        case 11: return QStringLiteral("language %1").arg(oneOf({"de", "en", "zh"}));
        case 12: return QStringLiteral("load add");
        case 13: return QStringLiteral("load remove %1").arg(1 + below(Form07_Belastung->StrGrid->RowCount() - 1));
        case 14: case 15: {
            const int rows = std::max(1, Form07_Belastung->StrGrid->RowCount() - 1);
            const int col = oneOf({1, 1, 2, 3, 4, 5, 6, 7});
            const int value = col == 4 ? oneOf({0, 30, 50, 70, 140, 400}) : oneOf({0, 1, 3, 4, 12, 30});
            return QStringLiteral("load %1 %2 %3").arg(col).arg(1 + below(rows)).arg(value);
        }
        case 16: return QStringLiteral("design loads");
        case 17: return QStringLiteral("profile %1").arg(below(Form02_SchieneSchraube->CB_Schienenprofil->count()));
        case 18: return QStringLiteral("thickness %1").arg(oneOf({120, 200, 240, 260, 400}));
        case 19: return QStringLiteral("thickness %1 typed").arg(oneOf({120, 200, 240, 260, 400}));
        case 20: return QStringLiteral("edge %1 %2").arg(1 + below(4)).arg(oneOf({50, 100, 150, 600}));
        case 21: return QStringLiteral("bracket force %1 %2").arg(oneOf({"Nd", "Vyd", "Vxd"})).arg(oneOf({0, 2, 4, 9}));
        case 22: return QStringLiteral("options %1").arg(oneOf({"concrete", "103", "option"}));
        case 23: return QStringLiteral("new");
        case 24: return QStringLiteral("save");
        case 25: return QStringLiteral("save as");
        case 26: return QStringLiteral("open");
        case 27: case 28: return QStringLiteral("calculate");
        case 29: return QStringLiteral("print %1").arg(oneOf({"F2", "F3"}));
        default: return QStringLiteral("check %1").arg(oneOf({"F2", "F3"}));
        }
    }

    // ---- the controls, used as the engineer uses them

    // Clicks the header of side panel `n` to open it, where the side bar
    // shows it; whether it is open then.
    bool openPanel(int n)
    {
        CategoryPanel* panel = form->categoryPanel(n);
        if (panel->isHidden() || !panel->header()->isEnabled()) return false;
        if (panel->collapsed()) {
            panel->header()->click();
            test::ProcessEventsUntilIdle();
        }
        return !panel->collapsed();
    }
    // Clicks the header of side panel `n` to close it, where it is open.
    void closePanel(int n)
    {
        CategoryPanel* panel = form->categoryPanel(n);
        if (panel->isHidden() || panel->collapsed() || !panel->header()->isEnabled()) return;
        panel->header()->click();
    }
    // A menu item or tool-bar command, where it is enabled.
    static bool Trigger(QAction* item)
    {
        if (!item->isEnabled()) return false;
        item->trigger();
        return true;
    }
    static bool Click(QAbstractButton* button)
    {
        if (!button->isEnabled() || !button->isVisible()) return false;
        button->click();
        return true;
    }
    // A click with the mouse into column `column` of node `node` of the
    // position list (node 0: the line that adds a position), with the
    // project panel opened first; false where the list shows no such cell.
    bool clickPositionList(int column, int node)
    {
        if (!openPanel(1)) return false;
        QTreeWidget* tree = Form01_Projektverwaltung->VST_Form01;
        QTreeWidgetItem* item = tree->topLevelItem(node);
        if (!item || !tree->isEnabled() || !tree->isVisible()) return false;
        tree->scrollToItem(item);
        const QRect row = tree->visualItemRect(item);
        const int x = tree->header()->sectionViewportPosition(column) + tree->header()->sectionSize(column) / 2;
        if (row.isEmpty() || x < 0 || x >= tree->viewport()->width()) return false;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
        test::ProcessEventsUntilIdle();
        return true;
    }
    // A click on tab `index` of the drawing tabs, where it is shown.
    void clickTab(int index)
    {
        QTabWidget* tabs = form->PageControl1;
        if (index >= tabs->count() || !tabs->isTabVisible(index) || !tabs->isTabEnabled(index)) return;
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // `text` typed into `edit` and left with Tab (`exit`), or left
    // standing in the edit with the cursor in it. Only an enabled edit on
    // screen takes it.
    static void Type(QLineEdit* edit, const QString& text, const std::function<void()>& exit)
    {
        if (!edit || !edit->isEnabled() || edit->isReadOnly() || !edit->isVisible()) return;
        if (!exit) {
            // Typed, not left: the edit has the focus and the text.
            edit->setFocus(Qt::MouseFocusReason);
            if (!edit->hasFocus()) return;
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return;
        }
        edit->setText(text);
        exit();
    }

    // ---- the designs standing on the positions

    // A design confirmed on a position: the rows the position held and the
    // options that enter a design, as the run read them. It stands on a
    // position of its name exactly while the position holds those rows
    // under those options; a copy of a position starts with its design.
    struct StandingDesign {
        QStringList rows;
        QString options;
    };
    std::map<QString, StandingDesign> designs;
    bool anyRunConfirmed = false; // in this start of the program

    QString designOptions() const
    {
        const DesignState& ds = form->ds;
        return QStringLiteral("option %1, concrete list %2, approval %3, allowed %4")
            .arg(static_cast<int>(ds.CalcOption))
            .arg(ds.ZusBetonEnab)
            .arg(ds.QZP_ETA)
            .arg(ExactText(ds.AllowedUtilisation));
    }
    QString currentPosition() const { return Form01_Projektverwaltung->CurrentPositionName(); }
    // The rows the current position holds in its file now.
    QStringList currentRows()
    {
        const QString copy = dir.path() + QStringLiteral("/rows.qzp");
        if (!CopyProjectFile(data->workingFile(), copy)) return {QStringLiteral("no file")};
        return PositionRowsInFile(copy, currentPosition());
    }
    // What stands against a design of the current position, none when it
    // stands (rows and options as its run read them).
    std::optional<QString> whyNoDesignStands()
    {
        const auto d = designs.find(currentPosition());
        if (d == designs.end()) return QStringLiteral("no run was confirmed on it");
        if (d->second.options != designOptions())
            return QStringLiteral("its run read the options \"%1\", now \"%2\"").arg(d->second.options, designOptions());
        const QStringList now = currentRows();
        if (now == d->second.rows) return std::nullopt;
        QString said = QStringLiteral("its rows changed since its run:");
        int shown = 0;
        for (int i = 0; i < std::max(now.size(), d->second.rows.size()) && shown < 3; ++i) {
            const QString a = i < d->second.rows.size() ? d->second.rows[i] : QStringLiteral("(none)");
            const QString b = i < now.size() ? now[i] : QStringLiteral("(none)");
            if (a == b) continue;
            said += QStringLiteral("\n      run read: %1\n      now:      %2").arg(a, b);
            ++shown;
        }
        return said;
    }

    // Runs one step; what a check found different, nothing otherwise. A
    // modal window none of the program's seams stands in for is closed as
    // the engineer would close it, and what it said joins the boxes seen.
    std::optional<QString> apply(const QString& step)
    {
        std::optional<QString> found;
        test::ModalDialogWatcher watcher;
        watcher.answerIf([](QWidget*) { return true; },
                         [this](QWidget* w) {
                             errorBoxes << test::ModalDialogWatcher::Describe(w);
                             if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                             else w->close();
                         });
        confirmed = false;
        watcher.run([&] { found = applyStep(step); });
        // A run confirmed in the step (Calculate, the result panel opened,
        // a check) stands on the rows the position holds after it.
        if (confirmed) {
            designs[currentPosition()] = StandingDesign{currentRows(), designOptions()};
            anyRunConfirmed = true;
        }
        return found;
    }
    std::optional<QString> applyStep(const QString& step)
    {
        const QStringList w = step.split(QLatin1Char(' '));
        const auto n = [&](int i) { return i < w.size() ? w[i].toInt() : 0; };
        const QString& verb = w[0];
        // The load page is on the side bar of a channel position only: a
        // bracket's loads are the forces at its T-bolts.
        if (verb == QLatin1String("load") || step == QLatin1String("design loads")) {
            if (!openPanel(7)) return std::nullopt;
        }
        if (verb == QLatin1String("variant")) {
            // The tool bar's bracket menu offers every variant but the one
            // chosen.
            QAction* items[] = {form->KonsoleV0, form->KonsoleV1, form->KonsoleV2, form->KonsoleV3};
            if (form->SpBtn_Konsolen->isEnabled()) Trigger(items[std::clamp(n(1), 0, 3)]);
        } else if (step == QLatin1String("add position")) {
            // "+" answered with the copy offered, then the copy chosen.
            const QString from = currentPosition();
            const int before = positions();
            if (positions() < 5 && clickPositionList(2, 0) && positions() == before + 1) {
                const QString to = Form01_Projektverwaltung->StrGrid.Cells(0, positions());
                if (const auto d = designs.find(from); d != designs.end()) designs[to] = d->second;
                else designs.erase(to);
                clickPositionList(0, positions());
            }
        } else if (verb == QLatin1String("remove")) {
            if (n(2) <= positions()) clickPositionList(2, n(2));
        } else if (verb == QLatin1String("choose")) {
            if (n(2) <= positions()) clickPositionList(0, n(2));
        } else if (verb == QLatin1String("open") && w.size() == 3) {
            openPanel(std::clamp(n(2), 1, 10));
        } else if (verb == QLatin1String("close")) {
            closePanel(std::clamp(n(2), 1, 10));
        } else if (verb == QLatin1String("tab")) {
            clickTab(n(1));
        } else if (verb == QLatin1String("language")) {
            Trigger(w[1] == QLatin1String("de") ? form->Deutsch1 : w[1] == QLatin1String("en") ? form->English1
                                                                                                : form->Chinesisch1);
        } else if (step == QLatin1String("load add")) {
            if (Form07_Belastung->StrGrid->RowCount() <= 6) Click(Form07_Belastung->BitBtn_Hinzufugen);
        } else if (verb == QLatin1String("load") && w[1] == QLatin1String("remove")) {
            StringGrid* grid = Form07_Belastung->StrGrid;
            if (Form07_Belastung->BitBtn_Entfernen->isEnabled() && n(2) < grid->RowCount()) {
                grid->SetRow(n(2));
                Click(Form07_Belastung->BitBtn_Entfernen);
            }
        } else if (verb == QLatin1String("load")) {
            StringGrid* grid = Form07_Belastung->StrGrid;
            if (grid->isEnabled() && grid->isVisible() && n(2) < grid->RowCount() && n(1) < grid->ColCount())
                TypeLoadCell(n(1), n(2), w[3].toLatin1().constData());
        } else if (step == QLatin1String("design loads")) {
            Click(Form07_Belastung->ChB_Bemes);
        } else if (verb == QLatin1String("profile")) {
            VclComboBox* list = Form02_SchieneSchraube->CB_Schienenprofil;
            if (openPanel(2) && list->isEnabled() && list->isVisible() && n(1) < list->count()
                && n(1) != list->currentIndex()) {
                list->setCurrentIndex(n(1));
                if (list->OnChange) list->OnChange();
            }
        } else if (verb == QLatin1String("thickness")) {
            // The concrete page opened first, as the engineer opens it.
            openPanel(3);
            Type(Form03_Beton->E_BetonDicke, w[1],
                 w.size() > 2 ? std::function<void()>() : [] { Form03_Beton->E_BetonDickeExit(); });
        } else if (verb == QLatin1String("edge")) {
            openPanel(3);
            TForm03_Beton* f = Form03_Beton;
            VclEdit* edits[] = {f->E_Randabstand1, f->E_Randabstand2, f->E_Randabstand3, f->E_Randabstand4};
            const std::function<void()> exits[] = {[f] { f->E_Randabstand1Exit(); }, [f] { f->E_Randabstand2Exit(); },
                                                   [f] { f->E_Randabstand3Exit(); }, [f] { f->E_Randabstand4Exit(); }};
            const int e = std::clamp(n(1), 1, 4) - 1;
            Type(edits[e], w[2], exits[e]);
        } else if (verb == QLatin1String("tick")) {
            // An edge of the member ticked or unticked ("tick 1"): replayed
            // only, the walk draws no such step.
            openPanel(3);
            TForm03_Beton* f = Form03_Beton;
            VclCheckBox* ticks[] = {f->ChB_Randabstand1, f->ChB_Randabstand2, f->ChB_Randabstand3, f->ChB_Randabstand4};
            VclCheckBox* tick = ticks[std::clamp(n(1), 1, 4) - 1];
            if (tick->isEnabled() && tick->isVisible()) Click(tick);
        } else if (verb == QLatin1String("bracket")) {
            TForm10_KonsolenBelastungBase* pages[] = {nullptr, Form10_1_KonsolenBelastung, Form10_2_KonsolenBelastung,
                                                      Form10_3_KonsolenBelastung};
            if (form->ds.KonBerJ > 0 && form->ds.KonBerJ <= 3 && openPanel(10)) {
                TForm10_KonsolenBelastungBase* p = pages[form->ds.KonBerJ];
                VclEdit* edit = w[2] == QLatin1String("Nd") ? p->E_Nd : w[2] == QLatin1String("Vyd") ? p->E_Vyd : p->E_Vxd;
                float DesignState::*field = w[2] == QLatin1String("Nd")    ? &DesignState::KonNd
                                            : w[2] == QLatin1String("Vyd") ? &DesignState::KonVyd
                                                                           : &DesignState::KonVxd;
                Type(edit, w[3], [p, edit, field] { p->ForceExit(edit, field); });
            }
        } else if (verb == QLatin1String("options")) {
            const DesignState& ds = form->ds;
            if (form->SpBtn_Option->isEnabled())
                SetOptions((ds.ZusBetonEnab != 0) != (w[1] == QLatin1String("concrete")),
                           (ds.AllowedUtilisation > 1.0f) != (w[1] == QLatin1String("103")),
                           (ds.CalcOption == CalculationOption::TestReportAlphaP) != (w[1] == QLatin1String("option")));
        } else if (step == QLatin1String("new")) {
            // A design stands on a position of its name whose rows and
            // options are those its run read, in whichever project: New
            // ends none by itself.
            Click(form->SpBtn_PrjNew);
        } else if (step == QLatin1String("save")) {
            Click(form->SpBtn_Save);
        } else if (step == QLatin1String("save as")) {
            Click(form->SpBtn_SaveAs);
        } else if (step == QLatin1String("open")) {
            if (!lastFile.isEmpty()) Click(form->SpBtn_PrjOpen);
        } else if (step == QLatin1String("calculate")) {
            calculate();
        } else if (verb == QLatin1String("print") || verb == QLatin1String("check")) {
            return compareWithFreshProgram(verb == QLatin1String("print"),
                                           w[1] == QLatin1String("F3") ? ReportVariant::Long : ReportVariant::Short);
        }
        test::ProcessEventsUntilIdle();
        return std::nullopt;
    }

    // Calculates, confirms and prints (or, `printOnly`, prints the design
    // standing on the position), then copies the position's file as the
    // program left it, nothing saved, and compares all of it with a fresh
    // program's design of the copy. A print without a run is refused
    // exactly where no design stands on the position: there nothing more
    // is compared.
    std::optional<QString> compareWithFreshProgram(bool printOnly, int kind)
    {
        const QString position = currentPosition();
        QStringList walked, rowsBefore, shownBefore;
        int shownAs = FreshRequest::NoPicture;
        if (printOnly) {
            const auto printed = print(kind);
            const QString refusal = errorBoxes.join(QStringLiteral(" / "));
            // After the print: a value it took over from an edit is in the
            // file then.
            const auto noDesign = whyNoDesignStands();
            if (noDesign && printed)
                return QStringLiteral("position \"%1\": F%2 printed a design, but none stands on it: %3")
                    .arg(position)
                    .arg(kind == ReportVariant::Long ? 3 : 2)
                    .arg(*noDesign);
            if (noDesign) return std::nullopt;
            if (!printed)
                return QStringLiteral("position \"%1\": F%2 refused (%3), though the design its last run confirmed "
                                      "stands on the rows and options it holds")
                    .arg(position)
                    .arg(kind == ReportVariant::Long ? 3 : 2)
                    .arg(refusal);
            walked = DesignRecord(*this, {}, printed);
        } else {
            // The picture shown before the run is that of a fresh program on
            // the same rows: as it opens them where this program has
            // confirmed no run yet, as its run leaves them where a design
            // stands. (Where a changed input ended a design, the picture
            // keeps the profile that design chose until the next run.)
            const bool designStands = !whyNoDesignStands();
            if (designStands || !anyRunConfirmed) {
                rowsBefore = currentRows();
                shownBefore = drawing();
                shownAs = designStands ? FreshRequest::Designed : FreshRequest::Undesigned;
            }
            const QStringList run = calculate();
            walked = DesignRecord(*this, run, printAfterRun(kind));
        }

        const QString folder = dir.path() + QStringLiteral("/fresh%1").arg(++checks);
        QDir().mkpath(folder);
        const QString copy = folder + QStringLiteral("/held.qzp");
        if (!CopyProjectFile(data->workingFile(), copy)) {
            QDir(folder).removeRecursively();
            return std::nullopt; // a project in memory only: no file to read
        }
        form->SaveSettings();

        FreshRequest request;
        request.project = copy;
        request.position = position;
        request.settings = SettingsFilePath(form->programFolder());
        request.answer = folder + QStringLiteral("/answer.txt");
        request.additionalConcrete = form->ds.ZusBetonEnab != 0;
        request.allow103 = form->ds.AllowedUtilisation > 1.0f;
        request.testReportOption = form->ds.CalcOption == CalculationOption::TestReportAlphaP;
        request.report = kind;
        request.printOnly = printOnly;
        // Where the run took over a value being typed, the picture before
        // it showed other rows than the file holds now.
        if (shownAs != FreshRequest::NoPicture && PositionRowsInFile(copy, position) == rowsBefore) {
            request.shownBefore = shownAs;
            walked << ShownBefore(shownBefore);
        }

        const QString requestFile = folder + QStringLiteral("/request.txt");
        request.write(requestFile);
        QProcess fresh;
        QProcessEnvironment env = test::ChildEnvironment(QString::fromLatin1(kFreshProgram));
        env.insert(QString::fromLatin1(kFreshRequest), requestFile);
        fresh.setProcessEnvironment(env);
        fresh.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        fresh.start(QCoreApplication::applicationFilePath(), {});
        if (!fresh.waitForFinished(120000) || fresh.exitCode() != 0)
            return QStringLiteral("the fresh program ended with %1").arg(fresh.exitCode());
        QFile answer(request.answer);
        if (!answer.open(QIODevice::ReadOnly)) return QStringLiteral("the fresh program wrote no answer");
        const QStringList expected = QString::fromUtf8(answer.readAll()).split(QLatin1Char('\n'));
        answer.close();
        // By hand, both records are kept to read side by side.
        if (const QString keep = qEnvironmentVariable("BREVANTO_ROUTE_RECORDS"); !keep.isEmpty()) {
            QDir().mkpath(keep);
            for (const auto& [name, lines] : {std::pair{QStringLiteral("walked"), walked}, std::pair{QStringLiteral("fresh"), expected}}) {
                QFile f(keep + QStringLiteral("/%1-%2.txt").arg(checks).arg(name));
                if (f.open(QIODevice::WriteOnly)) f.write(lines.join(QLatin1Char('\n')).toUtf8());
            }
        }
        QDir(folder).removeRecursively();
        if (walked == expected) return std::nullopt;
        // The first lines that differ, enough to see what.
        QString said = QStringLiteral("position \"%1\" differs from a fresh program's design of the file it left:")
                           .arg(request.position);
        int shown = 0;
        for (int i = 0; i < std::max(walked.size(), expected.size()) && shown < 6; ++i) {
            const QString a = i < walked.size() ? walked[i] : QStringLiteral("(none)");
            const QString b = i < expected.size() ? expected[i] : QStringLiteral("(none)");
            if (a == b) continue;
            said += QStringLiteral("\n    walked: %1\n    fresh:  %2").arg(a, b);
            ++shown;
        }
        return said;
    }

    // Where a route failed: the number of steps it took and what was found.
    struct Failure {
        int steps = 0;
        QString what;
    };

    // Replays `route` in a program started afresh; the first failure.
    std::optional<Failure> replay(const QStringList& route)
    {
        startAfresh(dir.path() + QStringLiteral("/replay%1").arg(++replays));
        std::optional<Failure> failed;
        for (int i = 0; i < route.size() && !failed; ++i)
            if (const auto what = apply(route[i])) failed = Failure{i + 1, *what};
        return failed;
    }
    int replays = 0;

    // The program started afresh, its project files in `files`: no design
    // stands anywhere.
    void startAfresh(const QString& files)
    {
        end();
        begin(files);
        designs.clear();
        anyRunConfirmed = false;
    }

    // The fewest steps of `route` (which fails) that still fail: chunks of
    // steps left out, then single steps, as long as the rest fails.
    QStringList shrink(QStringList route, const QElapsedTimer& clock, qint64 budgetMs)
    {
        if (const auto f = replay(route)) route = route.mid(0, f->steps);
        int chunks = 2;
        while (route.size() >= 2 && clock.elapsed() < budgetMs) {
            const int size = std::max<int>(1, static_cast<int>(route.size()) / chunks);
            bool removed = false;
            for (int start = 0; start < route.size() && clock.elapsed() < budgetMs; start += size) {
                QStringList rest = route.mid(0, start) + route.mid(start + size);
                // The last step finds the fault: it stays.
                if (start + size >= route.size()) continue;
                if (const auto f = replay(rest)) {
                    route = rest.mid(0, f->steps);
                    removed = true;
                    break;
                }
            }
            if (removed) chunks = std::max(chunks - 1, 2);
            else if (size == 1) break;
            else chunks = std::min<int>(static_cast<int>(route.size()), chunks * 2);
        }
        return route;
    }

    static QString Replayable(const QStringList& route)
    {
        QStringList quoted;
        for (const QString& s : route)
            quoted << QLatin1Char('"') + s + QLatin1Char('"');
        return QLatin1Char('{') + quoted.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
};

long EnvironmentNumber(const char* name, long otherwise)
{
    bool ok = false;
    const long v = qEnvironmentVariable(name).toLong(&ok);
    return ok ? v : otherwise;
}

// Random routes from a fixed seed, a bounded number of steps in the suite,
// as many or as long as the environment asks by hand; every design on the
// way is that of a fresh program on the saved file.
TEST_F(RouteWalker, EveryDesignOnTheWayIsThatOfAFreshProgram)
{
    const long seed = EnvironmentNumber("BREVANTO_ROUTE_SEED", 20261215);
    const long stepsWanted = EnvironmentNumber("BREVANTO_ROUTE_STEPS", 60);
    const long seconds = EnvironmentNumber("BREVANTO_ROUTE_SECONDS", 0);
    QElapsedTimer clock;
    clock.start();
    // A route given by hand ("step; step; ..."), replayed once.
    if (const QString given = qEnvironmentVariable("BREVANTO_ROUTE_REPLAY"); !given.isEmpty()) {
        QStringList route = given.split(QLatin1Char(';'));
        for (QString& s : route) s = s.trimmed();
        const auto failed = replay(route);
        EXPECT_FALSE(failed) << "after " << failed->steps << " steps: " << failed->what.toStdString();
        return;
    }
    // Steps left out by hand ("variant 0, options"), to walk on past a fault
    // known and not yet mended.
    QStringList leftOut = qEnvironmentVariable("BREVANTO_ROUTE_LEAVE_OUT").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& s : leftOut) s = s.trimmed();
    const auto drawn = [&] {
        for (;;) {
            const QString step = randomStep();
            if (std::none_of(leftOut.begin(), leftOut.end(), [&](const QString& l) { return step.startsWith(l); }))
                return step;
        }
    };
    const bool byHand = qEnvironmentVariableIsSet("BREVANTO_ROUTE_STEPS") || seconds > 0;
    long walked = 0;
    int routes = 0, failures = 0;
    while (seconds > 0 ? clock.elapsed() < seconds * 1000 : walked < stepsWanted) {
        rng.seed(static_cast<unsigned>(seed * 7919 + routes));
        ++routes;
        startAfresh(dir.path() + QStringLiteral("/route%1").arg(routes));
        QStringList route;
        // A route ends with a check; the last one in a count of steps ends
        // where the count does.
        int length = 20 + below(40);
        if (seconds <= 0) length = static_cast<int>(std::min<long>(length, stepsWanted - walked));
        std::optional<QString> failed;
        for (int i = 0; i < length && !failed; ++i) {
            route << (i + 1 == length ? QStringLiteral("check %1").arg(oneOf({"F2", "F3"})) : drawn());
            failed = apply(route.back());
            ++walked;
        }
        if (failed) {
            // By hand the shrinking takes what it needs and the walk goes on
            // with the next route; in the suite it stops within the test's
            // time limit with the shortest route so far.
            const QStringList shortest = shrink(route, clock, clock.elapsed() + (byHand ? 180000 : 40000));
            const auto again = replay(shortest);
            ADD_FAILURE() << "seed " << seed << ", route " << routes << ", after " << walked << " steps: "
                          << (again ? again->what : *failed).toStdString() << "\n  replay: "
                          << Replayable(shortest).toStdString();
            ++failures;
            if (!byHand) break;
        }
    }
    std::printf("route walker: seed %ld, %d routes, %ld steps, %d checks, %d failing routes, %lld ms\n", seed, routes,
                walked, checks, failures, static_cast<long long>(clock.elapsed()));
}

// ---------------------------------------------------------------- routes found

// Routes the walker found failing, shrunk, each replayed as a fixed case.
struct FoundRoute {
    const char* name;
    const char* steps; // "step; step; ..."
    // The last step prints the design the position holds, which stands
    // (a refusal is a fault, not a design left uncompared), or which an
    // input changed has ended (a report is a fault).
    enum Print { Compared, Prints, Refuses } print = Compared;
};

const FoundRoute kFoundRoutes[] = {
    // Characteristic entry derived the design loads of the profile shown
    // only; back on design entry the other profiles kept older loads
    // while the page showed, and the file held, the derived ones.
    {"DesignEntryOffAndOnAgain", "design loads; design loads; check F2"},
    // A design ended after "Weiter" (once by a panel opened, by the menu's
    // variants and by Save As, which open a panel of their own) left the
    // rows its run had read as the file's: the next Save wrote the position
    // anew, and Calculate took the program's own rows for another program's
    // and refused.
    {"PanelOpenedAfterWeiter", "calculate; open panel 3; save; check F2"},
    {"SavedAsAfterWeiter", "calculate; save as; check F2"},
    // The same after the variant's handler ran again for the variant
    // chosen: the menu offers no item for it, the program runs it itself
    // when it restores the stored variant of a position chosen again.
    {"SameBracketVariantAgain", "variant 3; calculate; choose position 1; save; check F3"},
    {"NoBracketAgainAfterWeiter", "calculate; choose position 1; save; check F3"},
    // A bracket variant chosen again, its pages docked by the first choice,
    // set the state while its pages kept what they showed before (after New
    // another variant's defaults, after another variant's page the forces
    // typed there): the file took the pages' bracket, the run the state's.
    {"SameBracketVariantAfterNew", "variant 2; new; variant 2; check F2"},
    {"BracketForceTypedOnAnotherVariant", "variant 1; variant 2; bracket force Nd 9; variant 1; check F2"},
    {"GeneralBracketAfterAForceTyped", "variant 3; variant 1; bracket force Vyd 2; variant 3; check F3"},
    // A bracket's T-bolt forces kept the places the load page held for the
    // channel: a place typed there, or, in a program that opened the file,
    // the place its first project's load had.
    {"BracketAfterALoadPlaceTyped", "load 4 1 0; variant 1; check F2"},
    {"GeneralBracketAfterALoadPlaceTyped", "language en; load 4 1 30; variant 3; check F3"},
    {"BracketOnACopyAfterALoadPlaceTyped", "add position; load 4 1 0; variant 1; check F2"},
    // The anchorage lengths a run finds for the supplementary reinforcement
    // went into the rows its design was kept under: a copy of the position,
    // or its rows saved and typed back, no longer found the design.
    {"CopyOfConfirmedDesign", "calculate; add position; print F2", FoundRoute::Prints},
    {"CopyOfCheckedDesign", "check F2; add position; print F2", FoundRoute::Prints},
    {"TypedBackAfterSave", "calculate; thickness 260; save; thickness 240; print F2", FoundRoute::Prints},
    // The options that enter a design are inputs of it as much as the rows:
    // switched, they end the design confirmed under the others.
    {"CalculationOptionChangedAfterRun", "check F2; options option; print F2", FoundRoute::Refuses},
    // A language switch changes no input: a bracket position's design stands.
    {"LanguageSwitchOnBracket", "variant 1; calculate; language en; print F3", FoundRoute::Prints},
    // A position opened under characteristic entry showed design loads
    // derived from the parts; switched to design entry, those were taken for
    // the values the file held and the file kept its older design loads.
    {"DesignEntryOnAfterOpen", "new; design loads; open; design loads; check F2"},
    // A design confirmed before New stands on the new project's position of
    // the same name while it holds the rows and options the run read (the
    // kept designs' rule); the anchorage lengths its run wrote had made the
    // print refused after Save As.
    {"PrintAfterNew", "check F2; save as; new; print F2", FoundRoute::Prints},
    {"PrintAfterNewAndOpen", "check F2; save as; new; open; print F2", FoundRoute::Prints},
    // A load row holds design loads and characteristic parts, but a design
    // reads the values of one entry only; the other entry's values, zeroed
    // or derived by the grid as the entry is switched or a cell committed,
    // were compared as inputs: a design value typed again, or New after the
    // entry was switched, refused the design its run made.
    {"DesignLoadTypedAgain", "calculate; load 3 1 0; print F3", FoundRoute::Prints},
    {"NewAfterEntrySwitched", "calculate; design loads; new; print F3", FoundRoute::Prints},
    {"CheckAfterEntrySwitchedAndNew", "calculate; design loads; new; check F2"},
    {"NewAfterEntrySwitchedTwice", "design loads; new; check F3; new; print F3", FoundRoute::Prints},
    // Back on design entry the grid's design loads are those derived from
    // the parts, but the switch wrote only the page's row: the file kept the
    // loads the run had read, on which a fresh program finds the design
    // standing while the pages no longer show them.
    {"EntrySwitchedOffAndOnAfterRun", "calculate; design loads; design loads; print F3", FoundRoute::Refuses},
    // A copy of a bracket position took its channel row from the pages, with
    // the bracket tick and the column group of the bolts the pages show,
    // where its source's row in the file held other values: the copy no
    // longer held the rows its source's design was made over.
    {"CopyOfBracketDesign", "variant 2; calculate; add position; print F2", FoundRoute::Prints},
    // A design value typed again as it stood zeroes the characteristic parts
    // its row kept for a switch back: no run reads those under design
    // entry, yet the design ended and the picture lost its governing places.
    {"DesignValueTypedAgain", "calculate; load 1 1 4; check F2"},
    // A bracket's T-bolt tension came from its analysis in a run only: the
    // picture before it labelled the bolts with the tension the load page
    // had held for the channel (derived from characteristic parts, or
    // typed), a fresh program with the tension its file's load row held.
    {"BracketAfterCharacteristicEntry", "design loads; variant 1; check F2"},
    // F2/F3 judged the design against a thickness still being typed, which
    // the file did not hold: refused, the typed value kept on the page
    // alone. The print leaves the edit first, as Calculate does.
    {"PrintWithAThicknessBeingTyped",
     "calculate; options concrete; add position; variant 1; options concrete; choose position 1; thickness 260 typed; "
     "print F3"},
    // A design stood again only where the inputs it read were typed back
    // while it still stood: after New, or on a position chosen with other
    // rows, the rows of its run typed back left the position undesigned,
    // with the loads at their arranged places instead of its governing ones.
    {"RowsOfAKeptDesignTypedBackAfterNew", "thickness 120 typed; calculate; new; thickness 120; check F2"},
    // A bracket variant chosen wrote the position's rows past the window's
    // judgement of page writes: after New, the variant its run was made
    // with chosen again left the position undesigned on the same rows.
    {"BracketVariantOfAKeptDesignAfterNew", "variant 2; check F2; new; variant 2; check F3"},
    // A position read under other options (chosen as a copy, or opened)
    // stands undesigned; each option set back to those its kept run read
    // (the concrete list, the 103 % utilisation, the calculation option)
    // left it so, though rows and options were again those of the run.
    {"ConcreteListSetBackOnACopy", "check F2; options concrete; add position; options concrete; print F3",
     FoundRoute::Prints},
    {"UtilisationSetBackAfterOpen", "check F3; save as; options 103; open; options 103; print F3", FoundRoute::Prints},
    {"CalculationOptionSetBackAfterOpen", "save; check F3; options option; open; options option; print F2",
     FoundRoute::Prints},
    // So did a row typed back to the value its kept run read, after the
    // position was read with the row changed.
    {"ThicknessTypedBackAfterOpen", "calculate; thickness 260; save; open; thickness 240; print F2", FoundRoute::Prints},
    // A bracket variant left for another and chosen again holds the rows its
    // run read again: the design stands as on a position chosen again, with
    // the T-bolts where the run searched them out, not undesigned with them
    // drawn there.
    {"BracketVariantChosenBack", "variant 3; calculate; variant 1; variant 3; print F3", FoundRoute::Prints},
    // Chosen back from no bracket, the variant's T-bolt loads stand where
    // the load page put them, not where the run left them, while the file
    // holds the rows the run read: the design stands by those.
    {"BracketVariantChosenBackFromNoBracket", "variant 2; calculate; variant 0; variant 2; check F2"},
    // A profile chosen reaches the file in more than one row: the first
    // write must not take up the design the older rows still find.
    {"ProfileChosenOnABracketAfterRun", "variant 1; calculate; profile 1; check F2"},
    // Where no design stood (after New), a profile chosen fits the ticked
    // edge to itself first, and that write alone made the rows a kept run
    // of the former profile read: its design was taken up in the middle of
    // the change and calculated with the former profile's resistances.
    {"ProfileFittingTheEdgeToAKeptRunAfterNew",
     "tick 1; edge 1 50; profile 6; profile 1; calculate; new; tick 1; edge 1 50; profile 1; profile 6; check F2"},
    // Save and Save As from the tool bar leave the field being typed in
    // untouched: the saved file lacked the value the page showed.
    {"SaveWithAThicknessBeingTyped", "thickness 260 typed; save; check F3"},
    {"SaveAsWithAThicknessBeingTyped", "thickness 200 typed; options option; save as; check F2"},
    // A variant chosen left the channel page's row saying whether a bracket
    // carries the loads as it was: the run read the former flag, the next
    // write of the channel page changed it, and the rows set back to those
    // of the run no longer found its design, drawn with the loads the
    // pages place rather than where the run searched them out.
    {"ProfileSetBackToAllChannelsOnABracket", "variant 2; check F3; profile 1; profile 0; check F2"},
    {"VariantChosenBackFromNoBracketOnACopy", "variant 1; save as; check F2; variant 0; save as; variant 1; check F2"},
    // A bracket variant chosen from the tool bar left the field being typed
    // in untouched: the value stayed off the file the variant's run read.
    {"VariantChosenWithAThicknessBeingTyped", "thickness 200 typed; options concrete; variant 1; check F2"},
    // A bracket's run reads neither the load page nor its list: the entry
    // switched on the channel position New made leaves the kept run of the
    // same bracket standing when it is chosen again.
    {"BracketChosenAgainAfterEntrySwitchedOnNew", "variant 1; calculate; new; design loads; variant 1; print F3",
     FoundRoute::Prints},
    // An option set back to that of a run while a thickness was still being
    // typed took the run's design up for the rows the file held without the
    // typed value: the next run designed the former thickness, the file the
    // typed one.
    {"OptionSetBackWithAThicknessBeingTyped",
     "calculate; options option; thickness 260 typed; options option; design loads; save as; check F3"},
    // The general bracket's long form printed a bolt spacing it does not
    // have: that of the bracket of variant 1 or 2 the program had shown
    // last, of whichever position.
    {"GeneralBracketAfterAnEdgeBracketOfARemovedPosition",
     "variant 2; options option; remove position 1; open panel 9; variant 3; check F3"},
};

struct FoundRoutes : RouteWalker, ::testing::WithParamInterface<FoundRoute> {};

TEST_P(FoundRoutes, DesignAsAFreshProgramDoes)
{
    QStringList route = QString::fromLatin1(GetParam().steps).split(QLatin1Char(';'));
    for (QString& s : route) s = s.trimmed();
    const auto failed = replay(route);
    EXPECT_FALSE(failed) << "after " << failed->steps << " steps: " << failed->what.toStdString();
    if (GetParam().print == FoundRoute::Prints) {
        EXPECT_TRUE(report) << "the design was refused: " << errorBoxes.join(QStringLiteral(" / ")).toStdString();
    }
    if (GetParam().print == FoundRoute::Refuses) {
        EXPECT_FALSE(report) << "a design ended by a changed input was printed";
    }
}

INSTANTIATE_TEST_SUITE_P(Walked, FoundRoutes, ::testing::ValuesIn(kFoundRoutes),
                         [](const ::testing::TestParamInfo<FoundRoute>& info) { return std::string(info.param.name); });

} // namespace
