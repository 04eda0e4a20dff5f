// The loaders: the rows of the current position from the file onto the
// pages, as choosing a position or a page's own load reads them.

#include "project/DataModule.h"

#include "design/DesignState.h"
#include "project/PositionRows.h"

namespace brevanto {

// ---------------------------------------------------------------- loaders

void TDataModule1::LoadCurrentPosition()
{
    if (!pages_)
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

std::optional<std::pair<PositionRows, int>> TDataModule1::StoredRowsOfCurrentPosition()
{
    if (unwrittenChange_ || !file_ || !file_->isOpen())
        return std::nullopt;
    try {
        const auto listed = file_->readOne<Menu01PositionRow>(currentPosition(), readContext());
        const int variant = listed ? listed->KonBerJ : 0;
        std::vector<TruncatedRows> cut;
        return std::pair{ReadPositionRows(*file_, currentPosition(), variant, readContext(), cut), variant};
    } catch (const ProjectFileError&) {
        return std::nullopt;
    }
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

} // namespace brevanto
