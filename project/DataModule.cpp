#include "project/DataModule.h"

#include <QDir>

namespace brevanto {

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule1"));
}

void TDataModule1::CreateScratchProject() {}
void TDataModule1::NewProject() {}
void TDataModule1::OpenProject() {}
bool TDataModule1::SaveProjectAs() { return false; }
bool TDataModule1::SaveProject() { return false; }
void TDataModule1::CloseConnection() {}

void TDataModule1::DeleteScratchFiles(const QString& projectFolder)
{
    QDir dir(projectFolder);
    for (const QString& name : dir.entryList({QStringLiteral("*.qzp1")}, QDir::Files))
        dir.remove(name);
}

void TDataModule1::Insert_Menu01_Projektverwaltung() {}
void TDataModule1::Insert_Menu01_Position() {}
void TDataModule1::Insert_Menu02_Schieneschraube() {}
void TDataModule1::Insert_Menu03_Beton() {}
void TDataModule1::Insert_Menu04_Bewehrung() {}
void TDataModule1::Insert_Menu05_Zulagebewehrung() {}
void TDataModule1::Insert_Menu06_Rbewehrung() {}
void TDataModule1::Insert_Menu07_Belastung() {}
void TDataModule1::InsertRow_Menu07_LastGrid() {}
void TDataModule1::Update_Menu02_Schieneschraube() {}
void TDataModule1::Update_Menu03_Beton() {}
void TDataModule1::Update_Menu07_Belastung() {}
void TDataModule1::UpdateRows_Menu07_LastGrid() {}
void TDataModule1::RewriteRows_Menu07_LastGrid() {}

} // namespace brevanto
