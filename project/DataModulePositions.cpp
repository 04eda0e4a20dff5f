// The data module's inserts of a new position's rows and its commands on
// the position list: add, rename, remove, the bracket variant's tables and
// rows. The page writes and the failures they report are in DataModule.cpp.

#include "project/DataModule.h"

#include "design/Defaults.h"
#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace brevanto {

// ---------------------------------------------------------------- inserts

void TDataModule1::Insert_Menu01_Projektverwaltung()
{
    if (!pages_)
        return;
    file_->insert(pages_->ReadMenu01ProjektverwaltungFromPages());
}

void TDataModule1::Insert_Menu01_Position()
{
    if (!pages_)
        return;
    const QList<Menu01PositionRow> list = pages_->PositionList();
    const QString name = currentPosition();
    for (const Menu01PositionRow& row : list)
        if (row.PositionNames == name) {
            file_->insert(row);
            return;
        }
    file_->insert(Menu01PositionRow{ds_ ? ds_->KonBerJ : 0, name, 1});
}

void TDataModule1::Insert_Menu02_Schieneschraube()
{
    if (pages_)
        writeMenu02(true);
}

void TDataModule1::Insert_Menu03_Beton()
{
    if (pages_)
        writeMenu03(true);
}

void TDataModule1::Insert_Menu04_Bewehrung()
{
    if (!pages_)
        return;
    Menu04BewehrungRow row = pages_->ReadMenu04BewehrungFromPages();
    row.PositionNames = currentPosition();
    file_->insert(row);
}

void TDataModule1::Insert_Menu05_Zulagebewehrung()
{
    if (pages_)
        writeMenu05(true);
}

void TDataModule1::Insert_Menu06_Rbewehrung()
{
    if (!pages_)
        return;
    Menu06RbewehrungRow row = pages_->ReadMenu06RbewehrungFromPages();
    row.PositionNames = currentPosition();
    file_->insert(row);
}

void TDataModule1::Insert_Menu07_Belastung()
{
    if (!pages_)
        return;
    Menu07BelastungRow row = pages_->ReadMenu07BelastungFromPages();
    row.PositionNames = currentPosition();
    file_->insert(row);
}

void TDataModule1::insertPageRows()
{
    Insert_Menu02_Schieneschraube();
    Insert_Menu03_Beton();
    Insert_Menu04_Bewehrung();
    Insert_Menu05_Zulagebewehrung();
    Insert_Menu06_Rbewehrung();
    Insert_Menu07_Belastung();
}

void TDataModule1::insertFirstPositionRows()
{
    ProjectFile::Transaction t(*file_);
    Insert_Menu01_Projektverwaltung();
    Insert_Menu01_Position();
    insertPageRows();
    if (pages_) {
        // The first load row is the command's own write.
        const QList<Menu07LastGridRow> rows = pages_->ReadMenu07LastGridFromPages();
        Menu07LastGridRow row = rows.isEmpty() ? Menu07LastGridRow{} : rows.first();
        row.PositionNames = currentPosition();
        row.LastNames = pages_->LoadNamePrefix() + QLatin1Char('1');
        row.KraftX2 = row.KraftX1;
        file_->insert(row);
    }
    t.commit();
}

// ---------------------------------------------------------------- position list

void TDataModule1::UpdateAll_Menu01_Position()
{
    if (!pages_)
        return;
    const QList<Menu01PositionRow> list = pages_->PositionList();
    file_->updatePositionList(std::vector<Menu01PositionRow>(list.begin(), list.end()));
}

void TDataModule1::Load_Menu01_Projektverwaltung()
{
    if (!pages_)
        return;
    const auto row = file_->readOne<Menu01ProjektverwaltungRow>(std::nullopt, readContext());
    RowWriteGuard guard(*this);
    pages_->ApplyMenu01ProjektverwaltungToPages(row.value_or(Menu01ProjektverwaltungRow{}));
}

void TDataModule1::LoadAll_Menu01_Position()
{
    if (!pages_)
        return;
    const std::vector<Menu01PositionRow> rows = asCommand(
        FileTask::Read, [&] { return file_->read<Menu01PositionRow>(std::nullopt, readContext()); });
    RowWriteGuard guard(*this);
    pages_->ApplyPositionListToPages(QList<Menu01PositionRow>(rows.begin(), rows.end()));
}

int TDataModule1::LoadKonBerJ_Menu01_Position()
{
    const auto row = file_->readOne<Menu01PositionRow>(currentPosition(), readContext());
    const int variant = row ? row->KonBerJ : 0;
    if (ds_)
        ds_->KonBerJ = variant;
    return variant;
}

void TDataModule1::CopyRows_Menu07_LastGrid(const QString& sourcePosition)
{
    file_->copyLoadRows(sourcePosition, currentPosition());
}

namespace {
// Every table of the file that keeps rows per position, the tables of all
// bracket variants included: rows a variant left behind must follow their
// position, or a later position of the old name would inherit them.
std::vector<const TableDef*> PositionTablesIn(ProjectFile& file)
{
    std::vector<const TableDef*> tables;
    for (const TableDef* table : AllTables())
        if (table->perPosition && file.hasTable(table->name))
            tables.push_back(table);
    return tables;
}
} // namespace

void TDataModule1::AddPosition(const Menu01PositionRow& row, const QString& copyFrom)
{
    asCommand(FileTask::Command, [&] {
        if (!pages_)
            return;
        ServePosition serve(*this, row.PositionNames);
        ProjectFile::Transaction t(*file_);
        file_->insert(row);
        // The new position is a copy of the one it was made from: it holds
        // that position's rows as the file holds them, in every table (the
        // pages, the loads, the bracket of every variant, the values of the
        // group of columns its bracket or channel does not use), so that it
        // designs as its source does and the design confirmed there stands
        // on it.
        const QString positions = TableOf<Menu01PositionRow>().name;
        for (const TableDef* table : PositionTablesIn(*file_))
            if (table->name != positions) {
                file_->deleteRows(*table, row.PositionNames);
                file_->copyRows(*table, copyFrom, row.PositionNames);
            }
        writeOpeningPosition(row.PositionNames);
        t.commit();
    });
}

void TDataModule1::RenamePosition(const QString& oldName, const QString& newName, int pieceCount)
{
    asCommand(FileTask::Command, [&] {
        ProjectFile::Transaction t(*file_);
        for (const TableDef* table : PositionTablesIn(*file_))
            file_->renameRows(*table, oldName, newName);
        const auto row = file_->readOne<Menu01PositionRow>(newName, readContext());
        if (row) {
            Menu01PositionRow updated = *row;
            updated.PositionStuk = pieceCount;
            file_->update(updated, {"PositionStuk"}, newName);
        }
        // The position the file opens on keeps its place under its new name.
        const TableDef& opening = TableOf<Menu01AktuellePositionRow>();
        std::optional<Menu01AktuellePositionRow> recorded;
        if (file_->hasTable(opening.name)) {
            try {
                recorded = file_->readOne<Menu01AktuellePositionRow>(std::nullopt, readContext());
            } catch (const ProjectFileError&) {
                // An unreadable record is rewritten when a position is next chosen.
            }
        }
        if (recorded && recorded->AktuellePosition == oldName)
            writeOpeningPosition(newName);
        t.commit();
    });
}

bool TDataModule1::RemovePosition()
{
    return asCommand(FileTask::Command, [&] {
        if (!pages_)
            return false;
        const QString name = pages_->PositionNameToRemove();
        const std::vector<Menu01PositionRow> positions = file_->read<Menu01PositionRow>(std::nullopt, readContext());
        const bool listed = std::any_of(positions.begin(), positions.end(),
                                        [&](const Menu01PositionRow& r) { return r.PositionNames == name; });
        if (listed && positions.size() <= 1)
            return false;
        ProjectFile::Transaction t(*file_);
        for (const TableDef* table : PositionTablesIn(*file_))
            file_->deleteRows(*table, name);
        t.commit();
        return true;
    });
}

void TDataModule1::CreateTablesOfVariant(int variant)
{
    asCommand(FileTask::Command, [&] {
        const std::vector<const TableDef*> tables = BracketTables(variant);
        if (tables.empty() || file_->hasTable(tables.front()->name))
            return;
        ProjectFile::Transaction t(*file_);
        for (const TableDef* table : tables)
            file_->createTable(*table);
        if (pages_)
            writeBracketRows(variant);
        t.commit();
    });
}

void TDataModule1::CopyBracketRows(const QString& sourcePosition)
{
    const QString position = currentPosition();
    if (position == sourcePosition)
        return;
    ProjectFile::Transaction t(*file_);
    for (int variant = 1; variant <= 3; ++variant)
        for (const TableDef* table : BracketTables(variant))
            if (file_->hasTable(table->name)) {
                file_->deleteRows(*table, position);
                file_->copyRows(*table, sourcePosition, position);
            }
    t.commit();
}

void TDataModule1::WriteChosenVariant(int variant)
{
    asCommand(FileTask::Command, [&] {
        if (!pages_ || RowWritesHeld())
            return;
        const QString position = currentPosition();
        // The variant is an input of the position's design as much as a
        // page's row: the window judges it as a page's write, so that the
        // rows a confirmed run read, chosen back, bring its design back.
        if (seams.pageRowWriting)
            seams.pageRowWriting();
        const auto written = qScopeGuard([&] {
            if (seams.pageRowWritten)
                seams.pageRowWritten();
        });
        ProjectFile::Transaction t(*file_);
        const std::vector<const TableDef*> tables = BracketTables(variant);
        for (const TableDef* table : tables)
            if (!file_->hasTable(table->name))
                file_->createTable(*table);
        if (!tables.empty())
            writeBracketRows(variant);
        const auto row = file_->readOne<Menu01PositionRow>(position, readContext());
        if (row) {
            Menu01PositionRow updated = *row;
            updated.KonBerJ = variant;
            file_->update(updated, {"KonBerJ"}, position);
        }
        // The channel page's row says whether a bracket carries the loads:
        // it follows the variant in the same write, so that the rows a run
        // reads are those the channel page writes next.
        if (const auto channel = file_->readOne<Menu02SchieneschraubeRow>(position, readContext())) {
            Menu02SchieneschraubeRow updated = *channel;
            updated.KonsoleEnable = variant >= 1;
            file_->update(updated, {"KonsoleEnable"}, position);
        }
        t.commit();
        tellChangesElsewhere();
    });
}

} // namespace brevanto
