#include "project/DataModule.h"

#include "design/Defaults.h"
#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace brevanto {

TDataModule1* DataModule1 = nullptr;

// ---------------------------------------------------------------- failures

int TDataModule1::language() const
{
    return ds_ && ds_->Language >= 0 && ds_->Language <= 2 ? ds_->Language : 0;
}

QString TDataModule1::text(const char* target, const QStringList& args) const
{
    const QString t = seams.text ? seams.text(target, language()) : QString();
    if (t.isEmpty())
        return (QString::fromLatin1(target) + QLatin1Char(' ') + args.join(QStringLiteral(", "))).trimmed();
    // All at once: an argument holding "%1" stays as it is.
    switch (args.size()) {
    case 0: return t;
    case 1: return t.arg(args[0]);
    case 2: return t.arg(args[0], args[1]);
    case 3: return t.arg(args[0], args[1], args[2]);
    case 4: return t.arg(args[0], args[1], args[2], args[3]);
    default: return t.arg(args[0], args[1], args[2], args[3], args[4]);
    }
}

QString TDataModule1::failureText(FileTask task, const QString& file, const ProjectFileError& e) const
{
    const char* head = task == FileTask::Save     ? "MsgProjectNotSaved"
                       : task == FileTask::Create ? "MsgProjectNotCreated"
                       : task == FileTask::Read   ? "MsgFileNotRead"
                                                  : "MsgChangeNotSaved";
    QString message = text(head, {QDir::toNativeSeparators(file)}) + QLatin1Char('\n') + reasonText(e);
    if (task == FileTask::Change)
        message += QLatin1Char('\n') + text("MsgValueKept");
    return message;
}

QString TDataModule1::reasonText(const ProjectFileError& e) const
{
    if (e.kind == ProjectFileError::NotAFile)
        return text("MsgReasonNotAFile");
    if (e.kind == ProjectFileError::Missing)
        return text("MsgReasonMissing");
    if (e.kind == ProjectFileError::InUse || e.reason == ProjectFileError::Busy)
        return text("MsgReasonInUse");
    if (e.reason == ProjectFileError::FolderMissing)
        return text("MsgReasonFolderMissing");
    if (e.reason == ProjectFileError::Replaced)
        return text("MsgReasonReplaced");
    if (e.reason == ProjectFileError::DiskFull)
        return text("MsgReasonDiskFull");
    if (e.reason == ProjectFileError::NoPermission || e.kind == ProjectFileError::ReadOnly)
        return text("MsgReasonNoPermission");
    if (e.reason == ProjectFileError::Damaged)
        return text("MsgReasonDamaged");
    return text("MsgReasonOther");
}

void TDataModule1::failForUser(FileTask task, const QString& file, const ProjectFileError& e) const
{
    throw std::runtime_error(failureText(task, file, e).toStdString());
}

template <class Body>
void TDataModule1::pageWrite(Body body)
{
    if (!pages_ || RowWritesHeld())
        return;
    // A file another program put under the name takes the change: the
    // change goes where the name leads, over the rows that file holds.
    if (followReplacement().positionGone) {
        // The position the change was made on is no longer in the file.
        tellChangesElsewhere();
        return;
    }
    if (seams.pageRowWriting)
        seams.pageRowWriting();
    {
        // A page change commits without waiting for the disk: the engineer
        // types on at once, and the change is forced to the disk when the
        // changes pause (flushSoon), at the latest when the file is closed.
        const bool quick = file_->quickCommits();
        file_->setQuickCommits(true);
        const auto restore = qScopeGuard([&] { file_->setQuickCommits(quick); });
        try {
            body();
        } catch (const ProjectFileError& e) {
            unwrittenChange_ = true;
            reportChangeFailure(e);
        }
    }
    flushSoon();
    tellChangesElsewhere();
    if (seams.pageRowWritten)
        seams.pageRowWritten();
}

void TDataModule1::flushSoon()
{
    if (!file_->unflushed())
        return;
    // Restarted by every change: the wait for the disk falls into the
    // engineer's pause, never between two fields typed one after the other.
    // While changes follow closer than that, the system writes them out on
    // its own within its write-back time (about 30 s on Linux).
    if (!flushTimer_) {
        flushTimer_ = new QTimer(this);
        flushTimer_->setSingleShot(true);
        flushTimer_->setInterval(kFlushDelayMs);
        connect(flushTimer_, &QTimer::timeout, this, [this] { file_->flushToDisk(); });
    }
    flushTimer_->start();
}

void TDataModule1::reportChangeFailure(const ProjectFileError& e)
{
    // One message for the writes of one user action (a handler may write
    // several tables).
    if (changeFailureShown_)
        return;
    changeFailureShown_ = true;
    QMetaObject::invokeMethod(this, [this] { changeFailureShown_ = false; }, Qt::QueuedConnection);
    showMessage(failureText(FileTask::Change, file_->path(), e));
}

namespace {
// A row put back onto its page, as the page's loader puts it there.
void ApplyToPages(PageRowAccess& p, const Menu02SchieneschraubeRow& r) { p.ApplyMenu02SchieneschraubeToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu03BetonRow& r) { p.ApplyMenu03BetonToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu04BewehrungRow& r) { p.ApplyMenu04BewehrungToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu05ZulagebewehrungRow& r) { p.ApplyMenu05ZulagebewehrungToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu06RbewehrungRow& r) { p.ApplyMenu06RbewehrungToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu07BelastungRow& r) { p.ApplyMenu07BelastungToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu09_1KonsolenabmessungenRow& r) { p.ApplyMenu09_1KonsolenabmessungenToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu09_2KonsolenabmessungenRow& r) { p.ApplyMenu09_2KonsolenabmessungenToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu09_3KonsolenabmessungenRow& r) { p.ApplyMenu09_3KonsolenabmessungenToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu10_1KonsolenBelastungRow& r) { p.ApplyMenu10_1KonsolenBelastungToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu10_2KonsolenBelastungRow& r) { p.ApplyMenu10_2KonsolenBelastungToPages(r); }
void ApplyToPages(PageRowAccess& p, const Menu10_3KonsolenBelastungRow& r) { p.ApplyMenu10_3KonsolenBelastungToPages(r); }
} // namespace

template <class Row>
bool TDataModule1::updateRow(const Row& row, const QStringList& columns)
{
    const TableDef& table = TableOf<Row>();
    const ReadContext context = readContext();
    const RowValues shown = EncodeRow(row);
    // The places of the columns in the row, found once.
    std::vector<std::size_t> places;
    places.reserve(std::size_t(columns.size()));
    for (const QString& c : columns)
        places.push_back(std::size_t(table.columnIndex(c)));
    // What the page started from: the row as the program last read or
    // wrote it for this position.
    std::optional<HeldFileRows::HeldRow> base;
    if (const auto kept = held_.rows().constFind(table.name);
        kept != held_.rows().constEnd() && kept->position == row.PositionNames
        && kept->additionalConcrete == context.additionalConcrete && kept->values.size() == shown.size())
        base = *kept;
    struct Written {
        std::optional<ProjectFile::ContentMark> before;
        std::optional<RowValues> held; // the file's row as the write found it
        QStringList columns;           // those written
        std::vector<std::size_t> written;
        std::vector<std::size_t> taken;       // another program's values the page takes up
        std::vector<std::size_t> overwritten; // another program's values the page's replace
        ProjectFile::Updated updated;
    };
    bool marked = false;
    std::optional<ProjectFile::ContentMark> markRead; // by the last try
    const auto write = [&] {
        Written w;
        // Only the values the page changed since it started from its row
        // are written: the file keeps every other as it holds it, a value
        // another program wrote meanwhile too (the page takes that one up).
        // A value Open read otherwise (and named) stays as the file holds
        // it until the user changes the page. While no row of the file
        // changed since the program last read or wrote the row, that row
        // stands for a read of it.
        w.before = file_->contentMark();
        marked = w.before.has_value();
        markRead = w.before;
        const HeldFileRows::HeldRow* from = base && w.before && base->undone == w.before->undone ? &*base : nullptr;
        if (from && from->mark && *from->mark == *w.before) {
            w.held = from->values;
        } else {
            try {
                if (const auto stored = file_->readOne<Row>(row.PositionNames, context))
                    w.held = EncodeRow(*stored);
            } catch (const ProjectFileError&) {
                // A row that cannot be read is written anew.
            }
        }
        for (std::size_t i = 0; i < places.size(); ++i) {
            const std::size_t c = places[i];
            bool put = !w.held;
            if (w.held) {
                const QVariant& stored = (*w.held)[c];
                const bool changedHere = !from || shown[c] != from->values[c];
                const bool changedThere = from && stored != from->values[c];
                put = changedHere && stored != shown[c];
                if (put && changedThere)
                    w.overwritten.push_back(c);
                else if (!changedHere && changedThere)
                    w.taken.push_back(c);
            }
            if (put) {
                w.columns << columns[qsizetype(i)];
                w.written.push_back(c);
            }
        }
        if (!w.columns.isEmpty())
            w.updated = file_->updateValues(table, shown, w.columns, row.PositionNames);
        return w;
    };
    // The mark, the read of the row where one is needed and the write are
    // one transaction, which takes the file's write lock only at the write:
    // the mark costs no read of the file of its own, and a page that holds
    // what the file holds leaves the file after one short read. Where
    // another program took the write lock, or committed, after the mark
    // was read, SQLite refuses the write at once rather than wait while
    // this transaction holds its read; the write is made again as a
    // transaction of its own, which waits for the lock at its begin as every
    // write does and then reads the mark and the row: it compares with what
    // the other program committed, and nothing comes in between.
    // A file that could not even be read for the mark has waited already,
    // and its failure stands. Inside an operation's own transaction the row
    // is compared and written as a step of that operation.
    Written w;
    if (file_->inTransaction()) {
        w = write();
    } else {
        bool committing = false;
        try {
            ProjectFile::Transaction once(*file_, ProjectFile::Transaction::Lock::AtFirstWrite);
            w = write();
            committing = true;
            once.commit();
        } catch (const ProjectFileError& e) {
            if (committing || !marked || e.reason != ProjectFileError::Busy)
                throw;
            // The attempt refused wrote nothing the program holds: the page
            // still starts from the row it started from, although that
            // attempt was undone.
            if (base && base->undone == markRead->undone)
                base->undone = file_->withOwnChanges(*markRead).undone;
            ProjectFile::Transaction again(*file_);
            w = write();
            again.commit();
        }
    }
    held_.rows().remove(table.name);
    if (w.held && base && (!w.overwritten.empty() || !w.taken.empty())) {
        // Named by page and field, with the value the program read before,
        // the other program's and, where the engineer changed it too, the
        // engineer's, which the file holds now.
        for (const std::size_t c : w.taken)
            changedElsewhere_ << text("MsgValueTakenUpLine", {fieldText(table.name, table.columns[c].name),
                                                               ValueText((*w.held)[c]), ValueText(base->values[c])});
        for (const std::size_t c : w.overwritten)
            changedElsewhere_ << text("MsgValueReplacedElsewhereLine",
                                      {fieldText(table.name, table.columns[c].name), ValueText((*w.held)[c]),
                                       ValueText(shown[c])});
        if (!w.taken.empty() && pages_) {
            // The page takes up what the other program wrote where the
            // engineer left it as it was; the engineer's own changes stay.
            RowValues merged = shown;
            for (const std::size_t c : w.taken)
                merged[c] = (*w.held)[c];
            try {
                const Row onPage = DecodeRow<Row>(merged, context);
                RowWriteGuard guard(*this);
                ApplyToPages(*pages_, onPage);
            } catch (const ProjectFileError&) {
                // Read once already: a row that reads no longer stays as shown.
            }
        }
    }
    if (w.columns.isEmpty()) {
        if (w.held)
            held_.rows().insert(table.name, {row.PositionNames, context.additionalConcrete, std::move(*w.held), w.before,
                                          w.before ? w.before->undone : -1});
        return false;
    }
    if (w.updated.reached > 0) {
        // As a read of the row gives the values written.
        RowValues asRead = shown;
        try {
            asRead = EncodeRow(DecodeRow<Row>(shown, context));
        } catch (const ProjectFileError&) {
            // Values a read would refuse are compared as written.
        }
        if (w.held)
            held_.noteOwnWrites(table, row.PositionNames, *w.held, asRead, w.written, w.taken);
        // The row reads as the page now, in the columns written. Its mark
        // is kept only when this write alone changed the file since the
        // mark before it; another program's commit in between leaves the
        // row to be read at the next write.
        if (w.held) {
            std::optional<ProjectFile::ContentMark> mark;
            if (w.before) {
                const ProjectFile::ContentMark after = file_->withOwnChanges(*w.before);
                if (after.undone == w.before->undone && after.ownChanges == w.before->ownChanges + w.updated.changed)
                    mark = after;
            }
            for (const std::size_t c : w.written)
                (*w.held)[c] = asRead[c];
            held_.rows().insert(table.name, {row.PositionNames, context.additionalConcrete, std::move(*w.held), mark,
                                          w.before ? w.before->undone : -1});
        }
        // The position's rows known to the program follow the write alike.
        held_.noteOwnRowWrite(*file_, table, row.PositionNames, shown, w.written, w.before, w.updated.changed);
        return w.updated.changed > 0;
    }
    // The file holds no row of the position (a damaged or hand-edited file,
    // or another program removed it): the page's values go in whole, so the
    // change is kept, and the user learns of it.
    file_->insert(row);
    showMessage(text("MsgRowWrittenAnew", {row.PositionNames, TableOf<Row>().name}));
    return true;
}

void TDataModule1::tellChangesElsewhere()
{
    if (changedElsewhere_.isEmpty())
        return;
    const QStringList lines = std::exchange(changedElsewhere_, {});
    showMessage(text("MsgChangedElsewhere", {currentPosition()}) + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
}

void TDataModule1::holdRowsRead(const QString& position, const PositionRows& rows)
{
    const std::optional<ProjectFile::ContentMark> now = file_->contentMark();
    const qint64 undone = now ? now->undone : -1;
    held_.holdRowsRead(position, readContext().additionalConcrete, rows, undone);
    std::optional<HeldFileRows::HeldLoads>& loads = held_.loads();
    loads.reset();
    if (!rows.loads.isEmpty() && pages_)
        loads = HeldFileRows::HeldLoads{position, rows.loads, pages_->ReadMenu07LastGridFromPages(), undone,
                                        designEntry()};
    if (loads)
        for (Menu07LastGridRow& shown : loads->shown)
            shown.KraftX2 = shown.KraftX1;
    held_.bolts().reset();
    if (!rows.bolts.isEmpty() && pages_)
        held_.bolts() = HeldFileRows::HeldBolts{
            position, rows.bolts,
            HeldFileRows::BoltGridInStoredOrder(rows.bolts, pages_->ReadMenu09_3BoltGridFromPages()), undone};
}

QStringList TDataModule1::MissingTables(const PositionRows& r, int variant)
{
    QStringList missing;
    const auto check = [&](bool present, const TableDef& table) {
        if (!present)
            missing << table.name;
    };
    check(r.m02.has_value(), TableOf<Menu02SchieneschraubeRow>());
    check(r.m03.has_value(), TableOf<Menu03BetonRow>());
    check(r.m04.has_value(), TableOf<Menu04BewehrungRow>());
    check(r.m05.has_value(), TableOf<Menu05ZulagebewehrungRow>());
    check(r.m06.has_value(), TableOf<Menu06RbewehrungRow>());
    if (variant == 0) {
        check(r.m07.has_value(), TableOf<Menu07BelastungRow>());
        check(!r.loads.isEmpty(), TableOf<Menu07LastGridRow>());
    } else if (variant == 1) {
        check(r.m09_1.has_value(), TableOf<Menu09_1KonsolenabmessungenRow>());
        check(r.m10_1.has_value(), TableOf<Menu10_1KonsolenBelastungRow>());
    } else if (variant == 2) {
        check(r.m09_2.has_value(), TableOf<Menu09_2KonsolenabmessungenRow>());
        check(r.m10_2.has_value(), TableOf<Menu10_2KonsolenBelastungRow>());
    } else if (variant == 3) {
        check(r.m09_3.has_value(), TableOf<Menu09_3KonsolenabmessungenRow>());
        check(r.m10_3.has_value(), TableOf<Menu10_3KonsolenBelastungRow>());
    }
    return missing;
}

void TDataModule1::insertRowsFromPages(const QStringList& tables, int variant)
{
    const QString position = currentPosition();
    const auto missing = [&](const TableDef& t) { return tables.contains(t.name); };
    // Rows from the pages, as a page's write: the window takes them as the
    // program's own, never as another program's change of the position.
    if (seams.pageRowWriting)
        seams.pageRowWriting();
    const auto written = qScopeGuard([&] {
        if (seams.pageRowWritten)
            seams.pageRowWritten();
    });
    ProjectFile::Transaction t(*file_);
    if (missing(TableOf<Menu02SchieneschraubeRow>())) Insert_Menu02_Schieneschraube();
    if (missing(TableOf<Menu03BetonRow>())) Insert_Menu03_Beton();
    if (missing(TableOf<Menu04BewehrungRow>())) Insert_Menu04_Bewehrung();
    if (missing(TableOf<Menu05ZulagebewehrungRow>())) Insert_Menu05_Zulagebewehrung();
    if (missing(TableOf<Menu06RbewehrungRow>())) Insert_Menu06_Rbewehrung();
    if (missing(TableOf<Menu07BelastungRow>())) Insert_Menu07_Belastung();
    if (missing(TableOf<Menu07LastGridRow>())) {
        file_->deleteRows(TableOf<Menu07LastGridRow>(), position);
        const QList<Menu07LastGridRow> rows = pages_->ReadMenu07LastGridFromPages();
        for (int i = 0; i < rows.size(); ++i) {
            Menu07LastGridRow row = rows[i];
            row.PositionNames = position;
            row.LastNames = pages_->LoadNamePrefix() + QString::number(i + 1);
            row.KraftX2 = row.KraftX1;
            file_->insert(row);
        }
    }
    // The variant's rows: inserted where missing, as choosing it does.
    if (variant >= 1 && variant <= 3
        && std::any_of(BracketTables(variant).begin(), BracketTables(variant).end(),
                       [&](const TableDef* b) { return missing(*b); }))
        writeBracketRows(variant);
    t.commit();
}

TDataModule1::TDataModule1(QObject* parent)
    : QObject(parent), file_(std::make_unique<ProjectFile>())
{
    setObjectName(QStringLiteral("DataModule1"));
}

TDataModule1::~TDataModule1() = default;

void TDataModule1::attach(DesignState* ds, PageRowAccess* pages)
{
    ds_ = ds;
    pages_ = pages;
}

QString TDataModule1::workingFile() const
{
    return file_->path();
}

ReadContext TDataModule1::readContext() const
{
    ReadContext c;
    c.additionalConcrete = ds_ && ds_->ZusBetonEnab == 1;
    return c;
}

QString TDataModule1::currentPosition() const
{
    if (servedName_)
        return *servedName_;
    return pages_ ? pages_->CurrentPositionName() : QString();
}

bool TDataModule1::unnamed() const
{
    return !ds_ || ds_->LeztePrj_Pfad.isEmpty() || ds_->LeztePrj_Pfad == ds_->DefaultProjectName;
}

void TDataModule1::CloseConnection()
{
    // Reads finish as they end; nothing is left holding the file. The
    // connection itself stays with the project until another file is opened.
}

// ---------------------------------------------------------------- writers

void TDataModule1::InsertRow_Menu07_LastGrid()
{
    pageWrite([&] {
        // The grid's current row: the one just added, row 1 of a new project.
        const QList<Menu07LastGridRow> rows = pages_->ReadMenu07LastGridFromPages();
        if (rows.isEmpty())
            return;
        Menu07LastGridRow row = rows.last();
        row.PositionNames = currentPosition();
        row.LastNames = pages_->LoadNamePrefix() + QString::number(rows.size());
        row.KraftX2 = row.KraftX1;
        file_->insert(row);
        // The rows before it stand as they were read or written.
        if (held_.loads() && held_.loads()->position == row.PositionNames) {
            held_.loads()->stored << row;
            Menu07LastGridRow shown = rows.last();
            shown.KraftX2 = shown.KraftX1;
            held_.loads()->shown << shown;
        }
    });
}


void TDataModule1::writeMenu02(bool insert)
{
    Menu02SchieneschraubeRow row = pages_->ReadMenu02SchieneschraubeFromPages();
    row.PositionNames = currentPosition();
    if (ds_)
        row.KonsoleEnable = ds_->KonBerJ >= 1;
    if (insert) {
        file_->insert(row);
        return;
    }
    // Only one length column and one of the two bolt groups apply; the other
    // keeps what it stored.
    QStringList columns = {"PositionNames", "Material", "Schienenprofil", "TypLange"};
    columns << (row.TypLange == 0 ? "Lange" : "Edit_Lange");
    columns << "AnzahlAnkerEnable" << "ZusSchAnkerEnable" << "AnzahlAnker" << "Anbauteildicke"
            << "Werkstoffgute" << "Durchmesser" << "KonsoleEnable";
    if (!row.KonsoleEnable)
        columns << "AbstMontEnable" << "Abstand" << "Einspanngrad";
    else
        columns << "LanglochEnable" << "Zahnschebendicke" << "KonsoleEinspanngrad";
    updateRow(row, columns);
}

void TDataModule1::writeMenu03(bool insert)
{
    Menu03BetonRow row = pages_->ReadMenu03BetonFromPages();
    row.PositionNames = currentPosition();
    // The class itself beside its list place: the list differs between
    // computers (the additional grades are an option of each).
    row.BetonguteWurfel = ConcreteCubeStrengthAt(row.Betongute + 1, readContext().additionalConcrete);
    if (insert) {
        file_->insert(row);
        return;
    }
    // The distance of an unticked edge stays as stored.
    QStringList columns = {"PositionNames", "BetonNormal", "BetonLeicht", "Betongute",
                           "BetonRohdichteEnable", "BetonRohdichte", "Vgrund", "BetonDicke",
                           "BetonDeckung"};
    const std::pair<const char*, bool> edges[] = {{"Randabstand4", row.Randabstand4Enable},
                                                  {"Randabstand3", row.Randabstand3Enable},
                                                  {"Randabstand1", row.Randabstand1Enable},
                                                  {"Randabstand2", row.Randabstand2Enable}};
    for (const auto& [edge, ticked] : edges) {
        columns << QString::fromLatin1(edge) + QStringLiteral("Enable");
        if (ticked)
            columns << QString::fromLatin1(edge);
    }
    // The recorded class is written with a change of the row: a file that
    // records none yet (written before the record existed), or one this
    // computer reads as another class, keeps its record while the page
    // changes nothing.
    ProjectFile::Transaction t(*file_);
    if (updateRow(row, columns))
        file_->update(row, {QStringLiteral("BetonguteWurfel")}, row.PositionNames);
    t.commit();
}

void TDataModule1::writeMenu05(bool insert)
{
    Menu05ZulagebewehrungRow row = pages_->ReadMenu05ZulagebewehrungFromPages();
    row.PositionNames = currentPosition();
    if (insert) {
        file_->insert(row);
        return;
    }
    // The leg length stays as stored while the reinforcement is off.
    QStringList columns = {"PositionNames", "ZbewehrungEnable"};
    if (row.ZbewehrungEnable)
        columns << "minSchenkelLgZ";
    columns << "zbzLb" << "DurchmesBug" << "AnzAnker" << "Verbund" << "Bugelform";
    updateRow(row, columns);
}

template <class Row, class Read>
void TDataModule1::updateWholeRow(Read read)
{
    // The bracket tables come with the first choice of their variant: before
    // that there is nothing to update.
    if (!file_->hasTable(TableOf<Row>().name))
        return;
    Row row = read();
    row.PositionNames = currentPosition();
    updateRow(row, AllColumns<Row>());
}

void TDataModule1::Update_Menu02_Schieneschraube()
{
    pageWrite([&] {
        writeMenu02(false);
    });
}

void TDataModule1::Update_Menu03_Beton()
{
    pageWrite([&] {
        writeMenu03(false);
    });
}

std::vector<ReplacedConcreteClass>
TDataModule1::MoveConcreteClasses_Menu03_Beton(bool fromAdditional, bool toAdditional)
{
    std::vector<ReplacedConcreteClass> replaced;
    if (fromAdditional == toAdditional)
        return replaced;
    pageWrite([&] {
        std::vector<ReplacedValue> outside;
        std::vector<ReplacedConcreteClass> moved;
        ReadContext c = readContext();
        c.additionalConcrete = fromAdditional;
        c.replaced = &outside;
        const std::vector<Menu03BetonRow> rows = file_->read<Menu03BetonRow>(std::nullopt, c);
        ProjectFile::Transaction t(*file_);
        for (Menu03BetonRow row : rows) {
            // A stored value that names no class stays as it is.
            const QLatin1String classColumn(row.BetonguteWurfel != 0 ? "BetonguteWurfel" : "Betongute");
            if (std::any_of(outside.begin(), outside.end(), [&](const ReplacedValue& v) {
                    return v.column == classColumn && v.position == row.PositionNames;
                }))
                continue;
            // The class in effect: read through the old list, which is the
            // class the page shows and the run uses (a recorded cube class
            // that list lacks has already given way to the class below it,
            // and ticking the option must not bring back a stronger class
            // than the one designed with).
            const float cube = ConcreteCubeStrengthAt(row.Betongute + 1, fromAdditional);
            const ConcreteClassPlace place = ConcreteClassOfCube(cube, toAdditional);
            if (!place.kept)
                moved.push_back({row.PositionNames, cube, ConcreteCubeStrengthAt(place.place, toAdditional)});
            row.Betongute = place.place - 1;
            row.BetonguteWurfel = ConcreteCubeStrengthAt(place.place, toAdditional);
            file_->update(row, {QStringLiteral("Betongute"), QStringLiteral("BetonguteWurfel")},
                          row.PositionNames);
        }
        t.commit();
        // The rows the pages started from hold the old places.
        held_.rows().remove(TableOf<Menu03BetonRow>().name);
        replaced = std::move(moved);
    });
    return replaced;
}

void TDataModule1::Update_Menu04_Bewehrung()
{
    pageWrite([&] {
        updateWholeRow<Menu04BewehrungRow>([&] { return pages_->ReadMenu04BewehrungFromPages(); });
    });
}

void TDataModule1::Update_Menu05_Zulagebewehrung()
{
    pageWrite([&] {
        writeMenu05(false);
    });
}

void TDataModule1::Update_Menu06_Rbewehrung()
{
    pageWrite([&] {
        updateWholeRow<Menu06RbewehrungRow>([&] { return pages_->ReadMenu06RbewehrungFromPages(); });
    });
}

void TDataModule1::Update_Menu07_Belastung()
{
    pageWrite([&] {
        updateWholeRow<Menu07BelastungRow>([&] { return pages_->ReadMenu07BelastungFromPages(); });
    });
}

QStringList TDataModule1::loadsWrittenAgainLines(const QList<Menu07LastGridRow>& now,
                                                 const QList<Menu07LastGridRow>& written) const
{
    const QString table = TableOf<Menu07LastGridRow>().name;
    if (now.size() != written.size())
        return {text("MsgOwnRowsWrittenAgainLine",
                     {fieldText(table, QStringLiteral("LastNames")), QString::number(now.size()),
                      QString::number(written.size())})};
    QStringList lines;
    for (qsizetype i = 0; i < now.size(); ++i)
        for (const LoadNumber& n : kLoadNumbers)
            if (now[i].*n.member != written[i].*n.member)
                lines << text("MsgOwnValueWrittenAgainLine",
                              {fieldText(table, QString::fromLatin1(n.column)) + QStringLiteral(", ")
                                   + written[i].LastNames,
                               ValueText(now[i].*n.member), ValueText(written[i].*n.member)});
    return lines;
}

int TDataModule1::designEntry() const
{
    return ds_ ? ds_->BemesEnable : 1;
}

void TDataModule1::writeLoadRows()
{
    // Rows by order, each named by its place under the current language. A
    // value the engineer typed goes in with the decimals the grid shows
    // (forces 2, positions none); a value the grid shows as it showed it
    // when the rows were read or last written keeps what the file holds.
    // Another program's value since is kept where the grid left the value,
    // and the grid takes it up; where the engineer typed over it, it is
    // named.
    const QString position = currentPosition();
    const QString prefix = pages_->LoadNamePrefix();
    QList<Menu07LastGridRow> page = pages_->ReadMenu07LastGridFromPages();
    // The grid has one place column: the second place is the first again.
    for (Menu07LastGridRow& shown : page)
        shown.KraftX2 = shown.KraftX1;
    ProjectFile::Transaction t(*file_);
    std::optional<HeldFileRows::HeldLoads> base = std::exchange(held_.loads(), std::nullopt);
    const std::optional<ProjectFile::ContentMark> mark = file_->contentMark();
    // Shown under the other entry, the grid's design loads were derived from
    // the parts, not the values the file holds: the grid's now are typed.
    if (base && (base->position != position || !mark || base->undone != mark->undone
                 || base->designEntry != designEntry()))
        base.reset();
    QList<Menu07LastGridRow> now;
    bool changedThere = false;
    if (base) {
        const std::vector<Menu07LastGridRow> read = file_->read<Menu07LastGridRow>(position, readContext());
        now = QList<Menu07LastGridRow>(read.begin(), read.end());
        changedThere = !HeldFileRows::SameLoadNumbers(now, base->stored);
    }
    // Row by row another program changed where it left the number of rows.
    const bool rowsOfBoth = changedThere && now.size() == base->stored.size();
    const QString table = TableOf<Menu07LastGridRow>().name;
    const auto name = [&](const LoadNumber& n, int row) {
        return fieldText(table, QString::fromLatin1(n.column)) + QStringLiteral(", ") + prefix + QString::number(row);
    };
    std::vector<Menu07LastGridRow> rows;
    // The row the grid showed each load in, by its place along the channel.
    const std::vector<int> heldRow =
        base ? HeldRowsOf(base->shown, &Menu07LastGridRow::KraftX1, page) : std::vector<int>(page.size(), -1);
    bool takenUp = false;
    for (const Menu07LastGridRow& shown : page) {
        const int i = int(rows.size());
        const int from = heldRow[std::size_t(i)];
        Menu07LastGridRow row = shown;
        row.PositionNames = position;
        row.LastNames = prefix + QString::number(i + 1);
        for (const LoadNumber& n : kLoadNumbers) {
            const bool typed = from < 0 || shown.*n.member != base->shown[from].*n.member;
            const bool elsewhere = rowsOfBoth && from >= 0 && now[from].*n.member != base->stored[from].*n.member;
            if (!typed) {
                row.*n.member = elsewhere ? now[from].*n.member : base->stored[from].*n.member;
                if (elsewhere) {
                    takenUp = true;
                    changedElsewhere_ << text("MsgValueTakenUpLine", {name(n, i + 1), ValueText(now[from].*n.member),
                                                                      ValueText(base->stored[from].*n.member)});
                }
                continue;
            }
            row.*n.member = RoundToDecimals(shown.*n.member, n.decimals);
            if (elsewhere && now[from].*n.member != row.*n.member)
                changedElsewhere_ << text("MsgValueReplacedElsewhereLine",
                                          {name(n, i + 1), ValueText(now[from].*n.member), ValueText(row.*n.member)});
        }
        rows.push_back(row);
    }
    if (base)
        held_.noteLoadsReplaced(position, now);
    if (changedThere && !rowsOfBoth)
        changedElsewhere_ << text("MsgLoadRowsReplacedElsewhereLine",
                                  {fieldText(table, QStringLiteral("LastNames")), QString::number(now.size()),
                                   QString::number(rows.size())});
    file_->replace(position, rows);
    t.commit();
    held_.loads() = HeldFileRows::HeldLoads{position, QList<Menu07LastGridRow>(rows.begin(), rows.end()), page,
                           mark ? mark->undone : -1, designEntry()};
    if (takenUp) {
        // The grid shows the other program's values it took up.
        RowWriteGuard guard(*this);
        pages_->ApplyMenu07LastGridToPages(held_.loads()->stored, ds_ ? ds_->AnzahlLast : int(rows.size()));
        held_.loads()->shown = pages_->ReadMenu07LastGridFromPages();
        for (Menu07LastGridRow& shown : held_.loads()->shown)
            shown.KraftX2 = shown.KraftX1;
    }
}

void TDataModule1::UpdateRows_Menu07_LastGrid()
{
    pageWrite([&] {
        writeLoadRows();
    });
}

void TDataModule1::RewriteRows_Menu07_LastGrid()
{
    // A row removed: the rows left keep what the file holds of them.
    pageWrite([&] {
        writeLoadRows();
    });
}

void TDataModule1::UpdateKonBerJ_Menu01_Position()
{
    pageWrite([&] {
        const QString name = currentPosition();
        for (const Menu01PositionRow& row : pages_->PositionList())
            if (row.PositionNames == name)
                file_->update(row, {"KonBerJ"}, name);
    });
}

void TDataModule1::Update_Menu09_1_Konsolenabmessungen()
{
    pageWrite([&] {
        updateWholeRow<Menu09_1KonsolenabmessungenRow>([&] { return pages_->ReadMenu09_1KonsolenabmessungenFromPages(); });
    });
}

void TDataModule1::Update_Menu09_2_Konsolenabmessungen()
{
    pageWrite([&] {
        updateWholeRow<Menu09_2KonsolenabmessungenRow>([&] { return pages_->ReadMenu09_2KonsolenabmessungenFromPages(); });
    });
}

void TDataModule1::Update_Menu09_3_Konsolenabmessungen()
{
    pageWrite([&] {
        updateWholeRow<Menu09_3KonsolenabmessungenRow>([&] { return pages_->ReadMenu09_3KonsolenabmessungenFromPages(); });
    });
}

void TDataModule1::UpdateRows_Menu09_3_BoltGrid()
{
    // The rows are matched by their order, not by their names, which carry
    // the prefix of the language they were numbered in.
    pageWrite([&] {
        if (!file_->hasTable(TableOf<Menu09_3BoltGridRow>().name))
            return;
        writeBoltRows(currentPosition());
    });
}

void TDataModule1::Update_Menu10_1_KonsolenBelastung()
{
    pageWrite([&] {
        updateWholeRow<Menu10_1KonsolenBelastungRow>([&] { return pages_->ReadMenu10_1KonsolenBelastungFromPages(); });
    });
}

void TDataModule1::Update_Menu10_2_KonsolenBelastung()
{
    pageWrite([&] {
        updateWholeRow<Menu10_2KonsolenBelastungRow>([&] { return pages_->ReadMenu10_2KonsolenBelastungFromPages(); });
    });
}

void TDataModule1::Update_Menu10_3_KonsolenBelastung()
{
    pageWrite([&] {
        updateWholeRow<Menu10_3KonsolenBelastungRow>([&] { return pages_->ReadMenu10_3KonsolenBelastungFromPages(); });
    });
}

// ---------------------------------------------------------------- project data, positions

void TDataModule1::Replace_Menu01_Projektverwaltung()
{
    asCommand(FileTask::Command, [&] {
        if (!pages_)
            return;
        file_->replace(std::nullopt, std::vector{pages_->ReadMenu01ProjektverwaltungFromPages()});
    });
}

void TDataModule1::Update_Menu01_Projektverwaltung()
{
    if (!pages_)
        return;
    const Menu01ProjektverwaltungRow row = pages_->ReadMenu01ProjektverwaltungFromPages();
    // A file without the project data row takes it.
    if (file_->update(row, AllColumns<Menu01ProjektverwaltungRow>(), std::nullopt).reached == 0)
        file_->insert(row);
}

void TDataModule1::writeBracketRows(int variant)
{
    // Inserts the position's rows when it has none, else updates them.
    const QString position = currentPosition();
    const auto put = [&](auto row) {
        using Row = decltype(row);
        row.PositionNames = position;
        if (file_->read<Row>(position, readContext()).empty())
            file_->insert(row);
        else
            updateRow(row, AllColumns<Row>());
    };
    if (variant == 1) {
        put(pages_->ReadMenu09_1KonsolenabmessungenFromPages());
        put(pages_->ReadMenu10_1KonsolenBelastungFromPages());
    } else if (variant == 2) {
        put(pages_->ReadMenu09_2KonsolenabmessungenFromPages());
        put(pages_->ReadMenu10_2KonsolenBelastungFromPages());
    } else if (variant == 3) {
        put(pages_->ReadMenu09_3KonsolenabmessungenFromPages());
        writeBoltRows(position);
        put(pages_->ReadMenu10_3KonsolenBelastungFromPages());
    }
}

void TDataModule1::writeCurrentPosition()
{
    // Save: the project data, the position list and the current position's
    // rows, as one transaction.
    ProjectFile::Transaction t(*file_);
    Update_Menu01_Projektverwaltung();
    UpdateAll_Menu01_Position();
    writeMenu02(false);
    writeMenu03(false);
    updateWholeRow<Menu04BewehrungRow>([&] { return pages_->ReadMenu04BewehrungFromPages(); });
    writeMenu05(false);
    updateWholeRow<Menu06RbewehrungRow>([&] { return pages_->ReadMenu06RbewehrungFromPages(); });
    // The load page holds the position's loads only without a bracket; with
    // one, the load arrays hold the forces at its T-bolts, and the rows keep
    // the loads the channel carries once the bracket goes.
    const int variant = ds_ ? ds_->KonBerJ : 0;
    if (variant == 0) {
        updateWholeRow<Menu07BelastungRow>([&] { return pages_->ReadMenu07BelastungFromPages(); });
        writeLoadRows();
    }
    if (variant >= 1 && variant <= 3 && file_->hasTable(BracketTables(variant).front()->name))
        writeBracketRows(variant);
    writeOpeningPosition(currentPosition());
    t.commit();
    unwrittenChange_ = false;
    tellChangesElsewhere();
    if (seams.positionWritten)
        seams.positionWritten();
}

void TDataModule1::writeOpeningPosition(const QString& name)
{
    // The file is written with every change, so the position it opens on is
    // the one worked on last, saved or not: one row, in a table that files
    // written before it existed lack (they open on their last position).
    const TableDef& table = TableOf<Menu01AktuellePositionRow>();
    ProjectFile::Transaction t(*file_);
    if (!file_->hasTable(table.name))
        file_->createTable(table);
    file_->replace(std::nullopt, std::vector{Menu01AktuellePositionRow{name}});
    t.commit();
}

void TDataModule1::writeBoltRows(const QString& position)
{
    // As the load rows: a place the grid shows as it showed it when the
    // rows were read or last written keeps what the file holds, another
    // program's place since too (the grid takes it up, and it is named);
    // a place the engineer typed over another program's is named with both.
    const QList<Menu09_3BoltGridRow> page = pages_->ReadMenu09_3BoltGridFromPages();
    ProjectFile::Transaction t(*file_);
    std::optional<HeldFileRows::HeldBolts> base = std::exchange(held_.bolts(), std::nullopt);
    const std::optional<ProjectFile::ContentMark> mark = file_->contentMark();
    if (base && (base->position != position || !mark || base->undone != mark->undone))
        base.reset();
    const std::vector<Menu09_3BoltGridRow> read = file_->read<Menu09_3BoltGridRow>(position, readContext());
    const QList<float> before = BoltPlaces(read);
    const bool changedThere = base && before != BoltPlaces(base->stored);
    const bool rowsOfBoth = changedThere && before.size() == base->stored.size();
    const QString table = TableOf<Menu09_3BoltGridRow>().name;
    const QString field = fieldText(table, QStringLiteral("KonBoltX"));
    std::vector<Menu09_3BoltGridRow> rows;
    // The row the grid showed each bolt in, by its place on the plate (a
    // typed place moves the bolts into order).
    const std::vector<int> heldRow =
        base ? HeldRowsOf(base->shown, &Menu09_3BoltGridRow::KonBoltX, page) : std::vector<int>(page.size(), -1);
    bool takenUp = false;
    for (const Menu09_3BoltGridRow& shown : page) {
        const int from = heldRow[rows.size()];
        Menu09_3BoltGridRow row = shown;
        row.PositionNames = position;
        const bool typed = from < 0 || shown.KonBoltX != base->shown[from].KonBoltX;
        const bool elsewhere = rowsOfBoth && from >= 0 && before[from] != base->stored[from].KonBoltX;
        const QString name = field + QStringLiteral(", ") + shown.BoltNames;
        if (!typed) {
            row.KonBoltX = elsewhere ? before[from] : base->stored[from].KonBoltX;
            if (elsewhere) {
                takenUp = true;
                changedElsewhere_ << text("MsgValueTakenUpLine", {name, ValueText(before[from]),
                                                                  ValueText(base->stored[from].KonBoltX)});
            }
        } else if (elsewhere && before[from] != row.KonBoltX) {
            changedElsewhere_ << text("MsgValueReplacedElsewhereLine",
                                      {name, ValueText(before[from]), ValueText(row.KonBoltX)});
        }
        rows.push_back(row);
    }
    if (changedThere && !rowsOfBoth)
        changedElsewhere_ << text("MsgBoltRowsReplacedElsewhereLine",
                                  {fieldText(table, QStringLiteral("BoltNames")), QString::number(before.size()),
                                   QString::number(rows.size())});
    file_->replace(position, rows);
    t.commit();
    held_.noteBoltsReplaced(position, before, rows);
    held_.bolts() = HeldFileRows::HeldBolts{position, QList<Menu09_3BoltGridRow>(rows.begin(), rows.end()), page,
                                            mark ? mark->undone : -1};
    if (takenUp) {
        // The grid shows the other program's places it took up.
        RowWriteGuard guard(*this);
        pages_->ApplyMenu09_3BoltGridToPages(held_.bolts()->stored);
        held_.bolts()->shown =
            HeldFileRows::BoltGridInStoredOrder(held_.bolts()->stored, pages_->ReadMenu09_3BoltGridFromPages());
    }
}

} // namespace brevanto
