// The loaders: the rows of the current position from the file onto the
// pages, as choosing a position or a page's own load reads them.

#include "project/DataModule.h"

#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <cmath>
#include <utility>

namespace brevanto {

// ---------------------------------------------------------------- loaders

void TDataModule1::LoadCurrentPosition()
{
    if (!pages_)
        return;
    // A file another program put under the name is read from here on. One
    // that lacks the position chosen had its first position loaded as it
    // was followed: the position chosen is no longer there to be read.
    const Followed followed = followReplacement();
    tellChangesElsewhere();
    if (followed.positionGone)
        return;
    warnings_.clear();
    std::vector<TruncatedRows> cut;
    std::vector<ReplacedValue> replaced;
    std::vector<ReplacedConcreteClass> concrete;
    std::vector<DisagreeingConcreteClass> disagreeing;
    ReadContext context = readContext();
    context.replaced = &replaced;
    context.concreteReplaced = &concrete;
    context.concreteDisagreeing = &disagreeing;
    const QString position = currentPosition();
    int variant = 0;
    const PositionRows rows = asCommand(FileTask::Read, [&] {
        variant = LoadKonBerJ_Menu01_Position();
        return ReadPositionRows(*file_, position, variant, context, cut);
    });
    {
        RowWriteGuard guard(*this);
        ApplyPositionRows(*pages_, rows, variant);
        holdRowsRead(position, rows);
        unwrittenChange_ = false;
        if (seams.positionLoaded)
            seams.positionLoaded();
    }
    QStringList notes;
    // Tables without a row of the position take the values the pages show,
    // so that the position's later changes have a row to reach.
    const QStringList missing = MissingTables(rows, variant);
    if (!missing.isEmpty()) {
        asCommand(FileTask::Command, [&] { insertRowsFromPages(missing, variant); });
        notes << text("MsgRowsWrittenFromPages", {position, missing.join(QStringLiteral(", "))});
    }
    // The position now worked on is the one the file opens on next.
    try {
        writeOpeningPosition(position);
    } catch (const ProjectFileError& e) {
        notes << failureText(FileTask::Change, file_->path(), e);
    }
    // Open named what the file holds otherwise of every position it listed.
    if (!namedAtOpen_.contains(position)) {
        int listed = kListedLines;
        notes << readNotes(concrete, disagreeing, replaced, cut, listed);
    }
    notes.removeAll(QString());
    warnings_ = notes;
    if (!notes.isEmpty())
        showMessage(notes.join(QStringLiteral("\n\n")));
}

void TDataModule1::LoadCurrentLoadPage()
{
    if (!pages_)
        return;
    asCommand(FileTask::Read, [&] {
        Load_Menu07_Belastung();
        Load_Menu07_LastGrid();
    });
    if (!warnings_.isEmpty())
        showMessage(warnings_.join(QStringLiteral("\n\n")));
}

std::optional<std::pair<PositionRows, int>> TDataModule1::StoredRowsOfCurrentPosition()
{
    if (unwrittenChange_ || !file_ || !file_->isOpen()) {
        held_.known().reset();
        return std::nullopt;
    }
    FollowFileUnderName();
    const QString position = currentPosition();
    const ReadContext context = readContext();
    try {
        // Equal marks around the read say that no row changed while it read:
        // only such rows are known for the next answer.
        const std::optional<ProjectFile::ContentMark> before = file_->contentMark();
        const qint64 size = fileSizeOnDisk();
        std::optional<HeldFileRows::KnownPositionRows> known = std::exchange(held_.known(), std::nullopt);
        if (known && before && known->mark == *before && known->fileSize == size && size >= 0
            && known->position == position && known->additionalConcrete == context.additionalConcrete) {
            // The program's own page writes since: their tables as a read
            // gives them now, the rest as read before.
            if (known->written.isEmpty()
                || (ReadPositionTablesAgain(*file_, known->written, position, known->rows.second, context,
                                            known->rows.first, &known->first)
                    && file_->contentMark() == before)) {
                known->undecoded.subtract(known->written);
                known->written.clear();
                // The rows the program's own writes changed, made of the
                // values written as a read makes them (a read refusing them
                // refuses them as the reading of the file below would).
                for (const QString& table : std::as_const(known->undecoded))
                    DecodePositionRow(table, known->first.value(table), known->rows.second, context,
                                      known->rows.first);
                known->undecoded.clear();
                held_.known() = std::move(known);
                return held_.known()->rows;
            }
        }
        const auto listed = file_->readOne<Menu01PositionRow>(position, context);
        const int variant = listed ? listed->KonBerJ : 0;
        std::vector<TruncatedRows> cut;
        FirstRowValues first;
        std::pair rows{ReadPositionRows(*file_, position, variant, context, cut, &first), variant};
        if (before && size >= 0 && file_->contentMark() == before)
            held_.known() = HeldFileRows::KnownPositionRows{position, context.additionalConcrete, *before, size, rows,
                                                   std::move(first), {}, {}, file_->updatesMayActUncounted()};
        return rows;
    } catch (const ProjectFileError&) {
        held_.known().reset();
        return std::nullopt;
    }
}

qint64 TDataModule1::fileSizeOnDisk() const
{
    if (!file_ || file_->path().isEmpty())
        return -1;
    // One look at the file: the size asks it, and whether it is there is
    // answered from that look.
    const QFileInfo info(file_->path());
    const qint64 size = info.size();
    return info.exists() ? size : -1;
}

std::optional<std::pair<QString, qint64>> TDataModule1::OthersCommitMark()
{
    return file_ ? file_->othersCommitMark() : std::nullopt;
}

namespace {
template <class Row, class Apply>
void LoadOne(ProjectFile& file, const QString& position, const ReadContext& c, Apply apply)
{
    // A position without a row leaves the page as it is.
    if (const auto row = file.readOne<Row>(position, c))
        apply(*row);
}
} // namespace

void TDataModule1::Load_Menu02_Schieneschraube()
{
    if (!pages_) return;
    RowWriteGuard guard(*this);
    LoadOne<Menu02SchieneschraubeRow>(*file_, currentPosition(), readContext(),
                                      [&](const auto& r) { pages_->ApplyMenu02SchieneschraubeToPages(r); });
}

void TDataModule1::Load_Menu03_Beton()
{
    if (!pages_) return;
    RowWriteGuard guard(*this);
    LoadOne<Menu03BetonRow>(*file_, currentPosition(), readContext(),
                            [&](const auto& r) { pages_->ApplyMenu03BetonToPages(r); });
}

void TDataModule1::Load_Menu04_Bewehrung()
{
    if (!pages_) return;
    RowWriteGuard guard(*this);
    LoadOne<Menu04BewehrungRow>(*file_, currentPosition(), readContext(),
                                [&](const auto& r) { pages_->ApplyMenu04BewehrungToPages(r); });
}

void TDataModule1::Load_Menu05_Zulagebewehrung()
{
    if (!pages_) return;
    RowWriteGuard guard(*this);
    LoadOne<Menu05ZulagebewehrungRow>(*file_, currentPosition(), readContext(),
                                      [&](const auto& r) { pages_->ApplyMenu05ZulagebewehrungToPages(r); });
}

void TDataModule1::Load_Menu06_Rbewehrung()
{
    if (!pages_) return;
    RowWriteGuard guard(*this);
    LoadOne<Menu06RbewehrungRow>(*file_, currentPosition(), readContext(),
                                 [&](const auto& r) { pages_->ApplyMenu06RbewehrungToPages(r); });
}

void TDataModule1::Load_Menu07_Belastung()
{
    if (!pages_) return;
    RowWriteGuard guard(*this);
    LoadOne<Menu07BelastungRow>(*file_, currentPosition(), readContext(),
                                [&](const auto& r) { pages_->ApplyMenu07BelastungToPages(r); });
}

void TDataModule1::Load_Menu07_LastGrid()
{
    if (!pages_) return;
    warnings_.clear();
    const QString position = currentPosition();
    PositionRows rows;
    std::vector<TruncatedRows> cut;
    ReadLoadRows(*file_, position, file_->readOne<Menu07BelastungRow>(position, readContext()),
                 readContext(), rows, cut);
    if (!cut.empty())
        warnings_ << truncationText(cut);
    RowWriteGuard guard(*this);
    pages_->ApplyMenu07LastGridToPages(rows.loads, rows.loadCount);
}

namespace {
// The fields whose values differ between two readings of one page's row,
// each once, named as the windows name them.
template <class Row>
void NoteChangedFields(const Row& before, const Row& after, const std::function<void(const QString&, const QString&)>& note)
{
    const TableDef& table = TableOf<Row>();
    const RowValues a = EncodeRow(before), b = EncodeRow(after);
    for (std::size_t c = 0; c < table.columns.size() && c < a.size() && c < b.size(); ++c)
        if (table.columns[c].name != QStringLiteral("PositionNames") && a[c] != b[c])
            note(table.name, table.columns[c].name);
}
} // namespace

TDataModule1::PagesShown TDataModule1::RowsOnPages() const
{
    PagesShown shown;
    if (!pages_)
        return shown;
    shown.m02 = pages_->ReadMenu02SchieneschraubeFromPages();
    shown.m03 = pages_->ReadMenu03BetonFromPages();
    shown.m04 = pages_->ReadMenu04BewehrungFromPages();
    shown.m05 = pages_->ReadMenu05ZulagebewehrungFromPages();
    shown.m06 = pages_->ReadMenu06RbewehrungFromPages();
    shown.m07 = pages_->ReadMenu07BelastungFromPages();
    shown.loads = pages_->ReadMenu07LastGridFromPages();
    return shown;
}

QString TDataModule1::ChangedFieldsText(const PagesShown& before) const
{
    // The pages before the file's rows came onto them and now: every field
    // that shows another value, by page and field, each once.
    const PagesShown after = RowsOnPages();
    QStringList lines;
    const auto note = [&](const QString& table, const QString& column) {
        const QString line = QStringLiteral("  ") + fieldText(table, column);
        if (!lines.contains(line))
            lines << line;
    };
    NoteChangedFields(before.m02, after.m02, note);
    NoteChangedFields(before.m03, after.m03, note);
    NoteChangedFields(before.m04, after.m04, note);
    NoteChangedFields(before.m05, after.m05, note);
    NoteChangedFields(before.m06, after.m06, note);
    NoteChangedFields(before.m07, after.m07, note);
    const qsizetype rows = std::max(before.loads.size(), after.loads.size());
    for (qsizetype i = 0; i < rows; ++i)
        NoteChangedFields(before.loads.value(i), after.loads.value(i), note);
    if (lines.isEmpty())
        return {};
    int listed = kListedLines;
    return listText(text("MsgFieldsChangedElsewhere"), lines, listed);
}

} // namespace brevanto
