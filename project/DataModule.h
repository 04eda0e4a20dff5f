#pragma once
// The data module: the connection to the open project file and one group of
// operations per table. The operations take no arguments; they read the
// current position, the page controls and the design state themselves.
// Database errors are thrown as std::runtime_error to the caller, whose
// handler ends and shows them.
//
// The shell calls what is declared here. Until the project files exist the
// operations do nothing (deleting scratch files excepted).

#include <QObject>
#include <QString>
#include <cstdint>

namespace brevanto {

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr);

    // 1 while a file name is being chosen for Save or Save As.
    uint8_t ProjectNamed = 0;

    // The scratch file of the unnamed project: Prj_Pfad + DefaultProjectName
    // + ".qzp1", created anew with the base tables and connected. Throws when
    // the file cannot be made.
    virtual void CreateScratchProject();
    // New: asks for a file, creates it with the first position's rows.
    virtual void NewProject();
    // Open: asks for a file and loads its positions and the current one's rows.
    virtual void OpenProject();
    // Saves under a name chosen in the save dialog; false when the dialog was
    // cancelled (nothing written).
    virtual bool SaveProjectAs();
    // Saves the open project; an unnamed one goes through the save dialog
    // first (false when that was cancelled).
    virtual bool SaveProject();
    // Deletes every "*.qzp1" file of the project folder; failures are not
    // reported.
    virtual void DeleteScratchFiles(const QString& projectFolder);
    // Closes the connection and its data set.
    virtual void CloseConnection();

    // Rows of the first position of a new project.
    virtual void Insert_Menu01_Projektverwaltung();
    virtual void Insert_Menu01_Position();
    virtual void Insert_Menu02_Schieneschraube();
    virtual void Insert_Menu03_Beton();
    virtual void Insert_Menu04_Bewehrung();
    virtual void Insert_Menu05_Zulagebewehrung();
    virtual void Insert_Menu06_Rbewehrung();
    virtual void Insert_Menu07_Belastung();
    virtual void InsertRow_Menu07_LastGrid();

    // Row of the current position in a page's table, written from the page's
    // controls after every change on that page.
    virtual void Update_Menu02_Schieneschraube();
    virtual void Update_Menu03_Beton();
    virtual void Update_Menu07_Belastung();

    // Load rows of the current position: all rows again in grid order in one
    // transaction (matched by row order), and after a removal the position's
    // rows deleted and inserted anew. InsertRow_Menu07_LastGrid inserts the
    // row of the current grid row after an add.
    virtual void UpdateRows_Menu07_LastGrid();
    virtual void RewriteRows_Menu07_LastGrid();

    // The one write guard of the project file. While a guard lives, the
    // pages write no row: a loader or the fill of the pages sets controls
    // whose handlers would otherwise store a mix of two positions. The
    // handlers still do everything else (design state, checks, redraws).
    //
    //   { TDataModule1::RowWriteGuard hold(DataModule1); ...set controls... }
    class RowWriteGuard {
    public:
        explicit RowWriteGuard(TDataModule1* dm) : dm_(dm) { if (dm_) ++dm_->rowWriteHolds_; }
        ~RowWriteGuard() { if (dm_) --dm_->rowWriteHolds_; }
        RowWriteGuard(const RowWriteGuard&) = delete;
        RowWriteGuard& operator=(const RowWriteGuard&) = delete;

    private:
        TDataModule1* dm_;
    };
    bool RowWritesHeld() const { return rowWriteHolds_ > 0; }

private:
    int rowWriteHolds_ = 0;
};

extern TDataModule1* DataModule1;

} // namespace brevanto
