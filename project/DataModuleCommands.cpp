// The file commands of the data module: the scratch project, New, Open,
// Save, Save As and the removal of the scratch file.

#include "project/DataModule.h"

#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QMessageBox>

namespace brevanto {

namespace {

// The position a project opens on: the one worked on last, or,
// in a file that does not record it (saved before the record existed, or
// naming a position no longer there), the last one of the list as always.
std::size_t OpenedPosition(ProjectFile& file, const std::vector<Menu01PositionRow>& positions,
                           ReadContext context)
{
    context.replaced = nullptr;
    const TableDef& table = TableOf<Menu01AktuellePositionRow>();
    if (file.hasTable(table.name)) {
        try {
            if (const auto saved = file.readOne<Menu01AktuellePositionRow>(std::nullopt, context))
                for (std::size_t i = 0; i < positions.size(); ++i)
                    if (positions[i].PositionNames == saved->AktuellePosition)
                        return i;
        } catch (const ProjectFileError&) {
            // An unreadable record costs only the convenience it offers.
        }
    }
    return positions.size() - 1;
}

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kCancel = 2;

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString WithSuffix(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".qzp");
}

// Texts of the refusals of Open, German, English, Chinese.
struct RefusalTexts {
    const char* head;
    const char* missing;
    const char* readOnly;
    const char* notProject;
    const char* tableMissing;   // %1 table
    const char* columnMissing;  // %1 table, %2 column
    const char* noPosition;
    const char* badNumber;      // %1 table, %2 column, %3 position
};

const RefusalTexts kRefusal[3] = {
    {"Die Datei \"%1\" wurde nicht geöffnet.", "Die Datei gibt es nicht.",
     "Die Datei ist schreibgeschützt.", "Die Datei ist keine Projektdatei.",
     "Die Tabelle %1 fehlt.", "In der Tabelle %1 fehlt die Spalte %2.",
     "Die Datei enthält keine Position.",
     "Tabelle %1, Spalte %2, Position \"%3\": kein gültiger Zahlenwert."},
    {"The file \"%1\" was not opened.", "The file does not exist.", "The file is read-only.",
     "The file is not a project file.", "Table %1 is missing.",
     "Column %2 of table %1 is missing.", "The file holds no position.",
     "Table %1, column %2, position \"%3\": not a valid number."},
    {"文件“%1”未打开。", "文件不存在。", "文件为只读。", "该文件不是项目文件。", "缺少表 %1。",
     "表 %1 缺少列 %2。", "文件中没有位置。", "表 %1，列 %2，位置“%3”：数值无效。"},
};

// The k-th position of the name `name` (k from 2): " (k)" appended to the
// name, shortened so that the whole stays within the length a position's
// name takes.
QString NumberedPositionName(const QString& name, int k)
{
    const QString suffix = QStringLiteral(" (%1)").arg(k);
    return CutText(name, kPositionNameLength - suffix.size()) + suffix;
}

} // namespace

QString TDataModule1::refusalText(const ProjectFileError& e) const
{
    const RefusalTexts& t = kRefusal[language()];
    const auto tr = [](const char* s) { return QString::fromUtf8(s); };
    switch (e.kind) {
    case ProjectFileError::Missing: return tr(t.missing);
    case ProjectFileError::ReadOnly: return tr(t.readOnly);
    case ProjectFileError::NotDatabase: return tr(t.notProject);
    case ProjectFileError::TableMissing: return tr(t.tableMissing).arg(e.table);
    case ProjectFileError::ColumnMissing: return tr(t.columnMissing).arg(e.table, e.column);
    case ProjectFileError::NoPosition: return tr(t.noPosition);
    case ProjectFileError::NotANumber:
    case ProjectFileError::NotFinite: return tr(t.badNumber).arg(e.table, e.column, e.position);
    default: return reasonText(e);
    }
}

void TDataModule1::showMessage(const QString& text)
{
    if (seams.showMessage) {
        seams.showMessage(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Veltrino"), text, QMessageBox::Ok);
    box.exec();
}

void TDataModule1::setCaption(const QString& file)
{
    if (!seams.setCaption)
        return;
    seams.setCaption(QString());
    seams.setCaption((ds_ ? ds_->CaptionBase : QString()) + file);
}

QString TDataModule1::askSaveFile(const QString& title)
{
    const QString folder = ds_ ? ds_->Prj_Pfad : QString();
    const QString proposed = (ds_ ? ds_->DefaultProjectName : QStringLiteral("Project"))
                             + QStringLiteral(".qzp");
    if (seams.saveFileName)
        return WithSuffix(seams.saveFileName(title, folder, proposed));
    QFileDialog dialog(nullptr, title, folder, QStringLiteral("*.qzp"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("qzp"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return WithSuffix(dialog.selectedFiles().first());
}

void TDataModule1::forgetOpenedPositions()
{
    positionOrder_.clear();
    namedAtOpen_.clear();
}

void TDataModule1::switchTo(std::unique_ptr<ProjectFile> file)
{
    file_ = std::move(file);
    // The rows the pages started from are another file's.
    held_.forgetPagesStart();
}

void TDataModule1::deleteScratchIfLeft()
{
    // Only this process's scratch file, and only once the project has moved
    // to another file.
    if (scratchFile_.isEmpty() || file_->path() == scratchFile_)
        return;
    QFile::remove(scratchFile_);
    scratchFile_.clear();
}

void TDataModule1::DeleteScratchFiles()
{
    if (scratchFile_.isEmpty())
        return;
    if (file_->path() == scratchFile_)
        file_->close();
    QFile::remove(scratchFile_);
    scratchFile_.clear();
}

void TDataModule1::CreateScratchProject()
{
    forgetOpenedPositions();
    const QString name = ds_ ? ds_->DefaultProjectName : QStringLiteral("Project");
    // The scratch file stays in the folder of the first one (the program's
    // Projects folder), also when a failed New falls back to it.
    if (scratchHome_.isEmpty())
        scratchHome_ = ds_ ? ds_->Prj_Pfad : QString();
    const QString folder = scratchHome_;
    setCaption(folder + name + QStringLiteral(".qzp"));
    const QString path = folder + name + QStringLiteral(".qzp1");
    if (file_->path() == path)
        file_->close();
    auto file = std::make_unique<ProjectFile>();
    try {
        file->create(path);
        switchTo(std::move(file));
        scratchFile_ = path;
    } catch (const ProjectFileError& e) {
        // Never without a project: it lives in memory until Save As writes
        // it out.
        auto memory = std::make_unique<ProjectFile>();
        memory->createInMemory();
        switchTo(std::move(memory));
        failForUser(FileTask::Create, path, e);
    }
}

void TDataModule1::fallBackToScratch(const QString& error)
{
    showMessage(error);
    try {
        CreateScratchProject();
    } catch (const std::exception& e) {
        showMessage(QString::fromUtf8(e.what()));
    }
    if (ds_)
        ds_->LeztePrj_Pfad.clear();
}

void TDataModule1::NewProject()
{
    const QString chosen = askSaveFile(ds_ ? ds_->DefaultProjectName : QStringLiteral("Project"));
    if (chosen.isEmpty())
        return;
    forgetOpenedPositions();
    if (SameFile(chosen, file_->path()))
        file_->close();
    auto file = std::make_unique<ProjectFile>();
    try {
        file->create(chosen);
        switchTo(std::move(file));
        // The folder and the title follow the file only once it exists: a
        // file that was not made names neither.
        if (ds_) {
            ds_->Prj_Pfad = QFileInfo(chosen).absolutePath();
            ds_->LeztePrj_Pfad = chosen;
        }
        setCaption(chosen);
    } catch (const ProjectFileError& e) {
        // Said, and on with a scratch project, never without a file.
        fallBackToScratch(failureText(FileTask::Create, chosen, e));
    }
    {
        RowWriteGuard guard(*this);
        if (pages_)
            pages_->ResetForNewProject();
    }
    asCommand(FileTask::Create, [&] { insertFirstPositionRows(); });
    // The new position stands as its rows give it, as any later read does.
    LoadCurrentPosition();
    deleteScratchIfLeft();
}

void TDataModule1::OpenProject()
{
    lastRefusal_.clear();
    warnings_.clear();
    if (ds_ && ds_->ResultsValid == 1) {
        const QString question = ds_->MsgSaveProject;
        const int answer = seams.askYesNoCancel
                               ? seams.askYesNoCancel(question, QStringLiteral("Veltrino"))
                               : (QMessageBox::warning(nullptr, QStringLiteral("Veltrino"), question,
                                                       QMessageBox::Yes | QMessageBox::No
                                                           | QMessageBox::Cancel)
                                          == QMessageBox::Yes
                                      ? kYes
                                      : kNo);
        if (answer == kYes) {
            // A save whose dialog was cancelled keeps the project: no Open.
            if (!SaveProject())
                return;
        }
        if ((answer == kYes || answer == kNo) && seams.writeSettings)
            seams.writeSettings();
        (void)kCancel;
    }
    const QString title = seams.openTitle ? seams.openTitle() : QString();
    const QString folder = ds_ ? ds_->Prj_Pfad : QString();
    const QString chosen = seams.openFileName
                               ? seams.openFileName(title, folder)
                               : QFileDialog::getOpenFileName(nullptr, title, folder,
                                                              QStringLiteral("*.qzp"));
    if (chosen.isEmpty())
        return;
    OpenProjectFile(chosen);
}

void TDataModule1::StartInMemory()
{
    auto memory = std::make_unique<ProjectFile>();
    memory->createInMemory();
    switchTo(std::move(memory));
}

bool TDataModule1::OpenProjectFile(const QString& chosen, bool asScratch)
{
    lastRefusal_.clear();
    warnings_.clear();
    // The chosen file is checked and read whole before the open project is
    // touched: a refusal changes nothing, neither here nor in the file.
    ReadContext context = readContext();
    std::vector<ReplacedValue> replaced;
    std::vector<ReplacedConcreteClass> concrete;
    std::vector<DisagreeingConcreteClass> disagreeing;
    auto file = std::make_unique<ProjectFile>();
    std::vector<Menu01PositionRow> positions;
    std::optional<Menu01ProjektverwaltungRow> projectData;
    PositionRows rows;
    int variant = 0;
    QString openedName;
    std::vector<TruncatedRows> cut;
    QStringList renamed, unshowable;
    const auto stepDone = [&](OpenStep step) {
        if (seams.openStepDone)
            seams.openStepDone(step);
    };
    try {
        // The tables and columns; the values are checked as they are read,
        // of each position what choosing it reads.
        file->open(chosen, false, false);
        stepDone(OpenStep::Checked);
        context.replaced = &replaced;
        context.concreteReplaced = &concrete;
        context.concreteDisagreeing = &disagreeing;
        const std::vector<ProjectFile::ListedPosition> listed = file->readPositionList(context);
        stepDone(OpenStep::ListRead);
        for (const ProjectFile::ListedPosition& p : listed)
            positions.push_back(p.row);
        const std::size_t openedAt = OpenedPosition(*file, positions, context);
        variant = positions[openedAt].KonBerJ;
        if (variant != 0 && !file->hasTable(BracketTables(variant).front()->name))
            throw ProjectFileError(ProjectFileError::TableMissing, QStringLiteral("table missing"),
                                   BracketTables(variant).front()->name);
        // The renames stay in one transaction with every read after them:
        // a file refused by a later check keeps its names.
        ProjectFile::Transaction renames(*file, ProjectFile::Transaction::Lock::AtFirstWrite);
        renamed = renameDuplicatePositions(*file, listed, positions, replaced, unshowable);
        stepDone(OpenStep::Renamed);
        openedName = positions[openedAt].PositionNames;
        projectData = file->readOne<Menu01ProjektverwaltungRow>(std::nullopt, context);
        rows = ReadPositionRows(*file, openedName, variant, context, cut);
        stepDone(OpenStep::PositionRead);
        // Every other position is read as well, so that one message names
        // all the file holds otherwise before any position is worked on.
        CheckEveryPosition(*file, positions, openedName, context, cut);
        stepDone(OpenStep::EveryPositionChecked);
        // A file another program is writing is refused for what it holds
        // first: that is what the user must mend. The write lock is taken,
        // and the file found whole, before the renames are committed, so
        // that a refused file keeps its names and its bytes.
        file->checkWritable();
        file->checkWhole();
        renames.commit();
        file->checkSameFile();
    } catch (const ProjectFileError& e) {
        file->closeAsFound();
        // Another program wrote another file over the one being read (a
        // sync tool, an editor saving by rename): the file now under the
        // name is read from its start, never the one it replaced.
        if (e.reason == ProjectFileError::Replaced && openAttempt_ < kOpenAttemptsOnReplacement) {
            ++openAttempt_;
            const bool opened = OpenProjectFile(chosen, asScratch);
            --openAttempt_;
            return opened;
        }
        lastRefusal_ = QString::fromUtf8(kRefusal[language()].head).arg(chosen) + QLatin1Char('\n')
                       + refusalText(e);
        showMessage(lastRefusal_);
        return false;
    }

    switchTo(std::move(file));
    forgetOpenedPositions();
    unwrittenChange_ = false;
    for (const Menu01PositionRow& p : positions) {
        positionOrder_.insert(p.PositionNames, positionOrder_.size());
        namedAtOpen_.insert(p.PositionNames);
    }
    // Tables without a row of the position opened: the pages show the
    // defaults of a new position there, and those rows go into the file so
    // that the position's changes are kept.
    const QStringList missing = pages_ ? MissingTables(rows, variant) : QStringList();
    if (pages_ && !missing.isEmpty()) {
        RowWriteGuard guard(*this);
        pages_->ResetForNewProject();
    }
    // A scratch file taken over stays the unnamed project's: this process
    // removes it when it ends, as one it made itself.
    if (asScratch) {
        scratchFile_ = chosen;
        scratchHome_ = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    }
    if (ds_) {
        ds_->LeztePrj_Pfad = asScratch ? QString() : chosen;
        ds_->KonBerJ = variant;
    }
    if (pages_) {
        RowWriteGuard guard(*this);
        pages_->ApplyMenu01ProjektverwaltungToPages(projectData.value_or(Menu01ProjektverwaltungRow{}));
        pages_->ApplyPositionListToPages(QList<Menu01PositionRow>(positions.begin(), positions.end()), openedName);
        ApplyPositionRows(*pages_, rows, variant);
        holdRowsRead(openedName, rows);
        pages_->RedrawChannelViews();
        if (seams.positionLoaded)
            seams.positionLoaded();
    }
    // The file, and the position it opened on.
    setCaption((asScratch ? scratchHome_ + QFileInfo(chosen).completeBaseName() + QStringLiteral(".qzp") : chosen)
               + QStringLiteral(" - ") + openedName);
    QStringList notes;
    int listedLines = kListedLines;
    if (!unshowable.isEmpty())
        notes << listText(text("MsgPositionNamesNotText"), unshowable, listedLines);
    if (!renamed.isEmpty())
        notes << listText(text("MsgPositionsRenamed"), renamed, listedLines);
    if (!missing.isEmpty()) {
        try {
            insertRowsFromPages(missing, variant);
            notes << text("MsgRowsWrittenWithDefaults",
                          {openedName, missing.join(QStringLiteral(", "))});
        } catch (const ProjectFileError& e) {
            notes << failureText(FileTask::Change, chosen, e);
        }
    }
    notes << readNotes(concrete, disagreeing, replaced, cut, listedLines);
    notes.removeAll(QString());
    warnings_ = notes;
    if (!notes.isEmpty())
        showMessage(notes.join(QStringLiteral("\n\n")));
    deleteScratchIfLeft();
    return true;
}

QStringList TDataModule1::renameDuplicatePositions(ProjectFile& file,
                                                   const std::vector<ProjectFile::ListedPosition>& listed,
                                                   std::vector<Menu01PositionRow>& positions,
                                                   std::vector<ReplacedValue>& replaced,
                                                   QStringList& unshowable)
{
    using Stored = ProjectFile::StoredName;
    QStringList lines;
    std::vector<ProjectFile::PositionRename> renames;
    // Every name a position holds, and for each stem the first number not
    // yet tried: names alike in their first characters take their numbers
    // one after the other, never trying the taken ones again.
    QSet<QString> taken;
    for (const ProjectFile::ListedPosition& p : listed)
        if (p.stored == Stored::AsShown && p.occurrence == 1)
            taken.insert(p.row.PositionNames);
    QHash<QString, int> nextNumber;
    const auto numbered = [&](const QString& name) {
        // Names alike in the characters every " (k)" leaves them share
        // their numbers.
        int& k = nextNumber[name.left(kPositionNameLength - 4)];
        k = std::max(k, 2);
        QString candidate = NumberedPositionName(name, k);
        ++numberedNamesTried_;
        while (taken.contains(candidate)) {
            candidate = NumberedPositionName(name, ++k);
            ++numberedNamesTried_;
        }
        ++k;
        taken.insert(candidate);
        return candidate;
    };
    // A stored name the program does not show as it is stored (longer than
    // a position's name, or no readable text) takes the name shown, in the
    // position list and in every table that holds the position's rows, so
    // that its rows are found by the name the program writes. Two names
    // alike in what is shown must not become one: the rows of the list
    // tables could no longer be told apart.
    QHash<qint64, QString> newNames; // by the first row of the stored name
    const bool namesOfNoText = file.holdsNamesOfNoText();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const ProjectFile::ListedPosition& p = listed[i];
        if (p.occurrence != 1)
            continue;
        // A name shown as stored keeps it; its bytes that other tables hold
        // as a BLOB or a number (which a name bound as text never finds)
        // become the text.
        if (p.stored == Stored::AsShown) {
            if (namesOfNoText)
                renames.push_back({p.firstOfName, p.nameKey, 0, p.row.PositionNames, true});
            continue;
        }
        const QString shown = p.row.PositionNames;
        QString name = shown;
        if (taken.contains(shown))
            name = numbered(shown);
        else
            taken.insert(shown);
        // Shown as another position's name: renamed as such.
        if (name != shown)
            lines << text("MsgPositionRenamedLine", {shown, name});
        if (p.stored == Stored::Longer) {
            replaced.push_back({TableOf<Menu01PositionRow>().name, QStringLiteral("PositionNames"), name,
                                QString::number(kPositionNameLength), QString::number(kPositionNameLength),
                                ReplacedValue::TextCut});
        } else {
            unshowable << text("MsgPositionNameNotTextLine", {name});
        }
        newNames.insert(p.firstOfName, name);
        renames.push_back({p.firstOfName, p.nameKey, 0, name});
    }
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (const auto it = newNames.constFind(listed[i].firstOfName); it != newNames.cend())
            positions[i].PositionNames = *it;
    // Names compare exactly; each later position of a name takes the first
    // free "Name (k)", k from 2 (the name shortened so that the whole
    // fits), in the position list and in every table that holds one row
    // per position (its rows in the order written). Rows of the list tables
    // cannot be told apart and stay with the first.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i].occurrence < 2)
            continue;
        const QString newName = numbered(positions[i].PositionNames);
        lines << text("MsgPositionRenamedLine", {positions[i].PositionNames, newName});
        renames.push_back({listed[i].firstOfName, listed[i].nameKey, listed[i].occurrence, newName});
        positions[i].PositionNames = newName;
    }
    file.renamePositions(renames);
    return lines;
}

bool TDataModule1::saveAsSteps(bool fromSaveAs)
{
    (void)fromSaveAs;
    ProjectNamed = 1;
    const QString chosen = askSaveFile(seams.saveAsTitle ? seams.saveAsTitle() : QString());
    ProjectNamed = 0;
    if (chosen.isEmpty())
        return false;
    // A file another program put under the name is the one saved: the
    // engineer's changes go into it first, and its other changes come onto
    // the pages, named.
    if (followReplacement().moved && pages_)
        asCommand(FileTask::Save, [&] { writeCurrentPosition(); });
    // Onto the file that is open (any spelling of its path): only save.
    if (!SameFile(chosen, file_->path())) {
        try {
            file_->saveCopyTo(chosen);
            auto file = std::make_unique<ProjectFile>();
            file->open(chosen);
            switchTo(std::move(file));
        } catch (const ProjectFileError& e) {
            failForUser(FileTask::Save, chosen, e);
        }
    }
    if (ds_) {
        ds_->LeztePrj_Pfad = chosen;
        ds_->Prj_Pfad = QFileInfo(chosen).absolutePath();
    }
    // The title names the new file and, as ever, the position on screen.
    const QString position = pages_ ? pages_->CurrentPositionName() : QString();
    setCaption(position.isEmpty() ? chosen : chosen + QStringLiteral(" - ") + position);
    deleteScratchIfLeft();
    return true;
}

bool TDataModule1::SaveProjectAs()
{
    if (!saveAsSteps(true))
        return false;
    if (pages_) {
        pages_->ExpandCategoryPanel1();
        asCommand(FileTask::Save, [&] { writeCurrentPosition(); });
    }
    return true;
}

bool TDataModule1::SaveProject()
{
    if (unnamed() && !saveAsSteps(false))
        return false;
    if (pages_) {
        // Saved into the file under the name, one another program put
        // there too.
        followReplacement();
        asCommand(FileTask::Save, [&] { writeCurrentPosition(); });
    }
    return true;
}

} // namespace brevanto
