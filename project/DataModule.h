#pragma once
// The data module: the connection to the open project file and the named
// operations on it, one group per table, and the file commands New, Open,
// Save and Save As. The operations take what they need from the pages
// through PageRowAccess (the rows, the position list) and from the design
// state (project folder, file names, results flag, bracket variant); the
// file layer below (ProjectFile) holds every statement.
//
// Each operation is one transaction on the file: it is written whole or, when
// a statement fails, not at all. A failed write of a page change is shown at
// once in the interface language (what was not saved, the file, the reason)
// and the handler goes on: the value stays on the page and the next
// successful change writes it. The commands (Save, Save As, New, the
// position list) end with a std::runtime_error carrying that message, which
// the caller's handler shows. Without attached pages the row operations do
// nothing.

#include "project/HeldFileRows.h"
#include "project/PageRowAccess.h"
#include "project/PositionRows.h"
#include "project/ProjectFile.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace brevanto {

struct DesignState;

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr);
    ~TDataModule1() override;

    // The design state of the main window and the pages' side of the rows.
    void attach(DesignState* ds, PageRowAccess* pages);

    // What the commands ask of the user and of the main window. Unset
    // functions fall back to Qt's file dialogs (filter "*.qzp", suffix "qzp")
    // and message boxes.
    // The steps of an Open, in their order.
    enum class OpenStep { Checked, ListRead, Renamed, PositionRead, EveryPositionChecked };
    struct Seams {
        // Save dialog of New, Save and Save As; empty when cancelled.
        std::function<QString(const QString& title, const QString& folder, const QString& proposed)>
            saveFileName;
        // Open dialog; empty when cancelled.
        std::function<QString(const QString& title, const QString& folder)> openFileName;
        std::function<int(const QString& text, const QString& caption)> askYesNoCancel;
        // Failures and refusals of files, notes of an Open, in the interface language.
        std::function<void(const QString& text)> showMessage;
        std::function<void(const QString& caption)> setCaption;
        std::function<void()> writeSettings;
        // Titles of the dialogs: hints of SpBtn_PrjOpen and SpBtn_SaveAs.
        std::function<QString()> openTitle;
        std::function<QString()> saveAsTitle;
        // The interface's text of a message of the data module (its target
        // in the language table) in a language 0..2; unset, the target's
        // name stands for the text.
        std::function<QString(const char* target, int language)> text;
        // The rows of the current position stand on the pages (chosen,
        // opened, or another made current by a removal).
        std::function<void()> positionLoaded;
        // Save or Save As wrote every row of the current position anew.
        std::function<void()> positionWritten;
        // A page is about to write its row of the current position.
        std::function<void()> pageRowWriting;
        // A page wrote its row of the current position: a value on it may
        // have changed.
        std::function<void()> pageRowWritten;
        // An Open has done one of its steps (for the tests of a file that
        // another program changes meanwhile).
        std::function<void(OpenStep step)> openStepDone;
    } seams;

    // The rows of the current position as the file holds them, read as
    // choosing the position reads them, with its bracket variant; none when
    // they cannot be read or a change on the pages could not be written
    // (the pages then hold a value the file lacks). Rows read before answer
    // again while no other change than the pages' own writes reached the
    // file since.
    std::optional<std::pair<PositionRows, int>> StoredRowsOfCurrentPosition();
    // Where the program trusts what it read of the file (a run, its
    // confirmation, a report, a position chosen): a file another program
    // wrote over the one read (a sync tool, an editor saving by rename) is
    // read from then on, and the marks move as by its commit
    // (ProjectFile::followFileUnderName). The values the pages wrote into
    // the file replaced that the new one lacks (it holds the value from
    // before them: a copy taken before the writes) are written to it, and
    // the position list is read again; each value so written again is
    // named with the one the new file held. A position the new file holds
    // under another name keeps the engineer's entries; one it lacks has them
    // named. True when it moved.
    bool FollowFileUnderName();
    // What the pages show of the current position, as their writes read
    // it; and, after the file's rows came onto them, the fields that show
    // another value than `before`, by page and field (empty: none).
    struct PagesShown {
        Menu02SchieneschraubeRow m02;
        Menu03BetonRow m03;
        Menu04BewehrungRow m04;
        Menu05ZulagebewehrungRow m05;
        Menu06RbewehrungRow m06;
        Menu07BelastungRow m07;
        QList<Menu07LastGridRow> loads;
    };
    PagesShown RowsOnPages() const;
    QString ChangedFieldsText(const PagesShown& before) const;
    // The open file's mark of the commits of other programs (ProjectFile::
    // othersCommitMark): equal marks, no other program wrote the file in
    // between.
    std::optional<std::pair<QString, qint64>> OthersCommitMark();

    // 1 while a file name is being chosen for Save or Save As.
    uint8_t ProjectNamed = 0;

    // ---- Write guard. While one is held (loaders, New during its fill, Open
    // throughout), the row writes that page handlers make (Update_..., the
    // load-list writes, UpdateKonBerJ) do nothing; the commands' own writes
    // run.
    //
    //   { TDataModule1::RowWriteGuard hold(DataModule1); ...set controls... }
    class RowWriteGuard {
    public:
        explicit RowWriteGuard(TDataModule1* dm) : dm_(dm) { if (dm_) ++dm_->writeHolds_; }
        explicit RowWriteGuard(TDataModule1& dm) : RowWriteGuard(&dm) {}
        ~RowWriteGuard() { if (dm_) --dm_->writeHolds_; }
        RowWriteGuard(const RowWriteGuard&) = delete;
        RowWriteGuard& operator=(const RowWriteGuard&) = delete;
    private:
        TDataModule1* dm_;
    };
    bool RowWritesHeld() const { return writeHolds_ > 0; }

    // ---- File commands.
    // The scratch file of the unnamed project: Prj_Pfad + DefaultProjectName
    // + ".qzp1", created anew with the base tables and connected. When it
    // cannot be made the project lives in memory (Save As writes it out) and
    // the error is thrown with its message for the caller to show.
    virtual void CreateScratchProject();
    // New: asks for a file, creates it with the first position's rows;
    // cancelled: nothing changes.
    virtual void NewProject();
    // Open: offers to save while results are valid, asks for a file, checks
    // it whole before the open project is touched, then loads it.
    virtual void OpenProject();
    // Loads the project file `path` as Open loads a chosen file, without a
    // dialog or a question; false (after the refusal message) when it cannot
    // be opened. `asScratch`: the file is the scratch file of an unnamed
    // project that the program ended for a restart left behind; the project
    // stays unnamed and the file is this process's scratch file from now on.
    bool OpenProjectFile(const QString& path, bool asScratch = false);
    // The project in memory only, with the base tables: the start-up's
    // place for the first rows when a scratch file is to be taken over.
    void StartInMemory();
    // Saves under a name chosen in the save dialog; false when the dialog was
    // cancelled (nothing written).
    virtual bool SaveProjectAs();
    // Saves the open project; an unnamed one goes through the save dialog
    // first (false when that was cancelled).
    virtual bool SaveProject();
    // Deletes the scratch file this process made, once nothing uses it.
    virtual void DeleteScratchFiles();
    // Closes every open read; the connection stays with the project.
    virtual void CloseConnection();

    // ---- Rows of a new position (the current one, just appended).
    virtual void Insert_Menu01_Projektverwaltung();
    virtual void Insert_Menu01_Position();
    virtual void Insert_Menu02_Schieneschraube();
    virtual void Insert_Menu03_Beton();
    virtual void Insert_Menu04_Bewehrung();
    virtual void Insert_Menu05_Zulagebewehrung();
    virtual void Insert_Menu06_Rbewehrung();
    virtual void Insert_Menu07_Belastung();
    virtual void InsertRow_Menu07_LastGrid();

    // ---- Page-handler writes of the current position (held by the guard).
    virtual void Update_Menu02_Schieneschraube();
    virtual void Update_Menu03_Beton();
    virtual void Update_Menu04_Bewehrung();
    virtual void Update_Menu05_Zulagebewehrung();
    virtual void Update_Menu06_Rbewehrung();
    virtual void Update_Menu07_Belastung();
    // Rewrites the position's load rows by order: row i is named
    // LoadNamePrefix + i, whatever language wrote it before.
    virtual void UpdateRows_Menu07_LastGrid();
    virtual void RewriteRows_Menu07_LastGrid();
    void UpdateKonBerJ_Menu01_Position();
    // The file stores a position's concrete class as its place in the class
    // list, and the list with the two cube-strength entries numbers the
    // classes from C30/37 on differently: when that option changes, the
    // stored class of every position moves to its place in the new list (a
    // cube entry that the new list lacks to the class that replaces it).
    // Returns the positions whose class was replaced so. The file records
    // the class itself beside its place (a row written before that, only
    // the place, which then counts in the old list).
    std::vector<ReplacedConcreteClass> MoveConcreteClasses_Menu03_Beton(bool fromAdditional, bool toAdditional);
    // The message naming classes so replaced (position, class chosen, class
    // now), in the interface language; empty for none.
    QString ConcreteClassesReplacedText(const std::vector<ReplacedConcreteClass>& replaced) const;
    void Update_Menu09_1_Konsolenabmessungen();
    void Update_Menu09_2_Konsolenabmessungen();
    void Update_Menu09_3_Konsolenabmessungen();
    void UpdateRows_Menu09_3_BoltGrid();
    void Update_Menu10_1_KonsolenBelastung();
    void Update_Menu10_2_KonsolenBelastung();
    void Update_Menu10_3_KonsolenBelastung();

    // ---- Project data and position list.
    void Replace_Menu01_Projektverwaltung();
    void Update_Menu01_Projektverwaltung();
    // The piece count and bracket variant of every position of the list,
    // in a few statements however many positions there are.
    void UpdateAll_Menu01_Position();
    void Load_Menu01_Projektverwaltung();
    void LoadAll_Menu01_Position();
    // The current position's bracket variant from the file (0 without row).
    int LoadKonBerJ_Menu01_Position();

    // ---- Positions as a whole.
    // A new position copies the load rows of `sourcePosition` (one INSERT …
    // SELECT).
    void CopyRows_Menu07_LastGrid(const QString& sourcePosition);
    // A new position, whole or not at all: its row of the position list
    // (given, not yet in the grid) and a copy of every other row the file
    // holds of `copyFrom`, in one transaction. The grid takes the position
    // only after this committed.
    void AddPosition(const Menu01PositionRow& row, const QString& copyFrom);
    // Moves every row of `oldName` to `newName` (position row with the piece
    // count) in every table of the file that holds positions, all bracket
    // variants included, in one transaction. Names compare exactly.
    void RenamePosition(const QString& oldName, const QString& newName, int pieceCount);
    // Deletes every row of the position shown in the remove dialog from every
    // table of the file that holds positions, in one transaction. Refuses
    // (false, nothing deleted) to remove the last position of the file: a
    // project always holds one.
    bool RemovePosition();

    // While one is held, the operations serve `name` in place of the
    // position list's current position (a position that is written before
    // the list shows it).
    class ServePosition {
    public:
        ServePosition(TDataModule1& dm, const QString& name) : dm_(dm), previous_(dm.servedName_)
        {
            dm_.servedName_ = name;
        }
        ~ServePosition() { dm_.servedName_ = previous_; }
        ServePosition(const ServePosition&) = delete;
        ServePosition& operator=(const ServePosition&) = delete;
    private:
        TDataModule1& dm_;
        std::optional<QString> previous_;
    };
    // A new position (the current one) takes the bracket rows of
    // `sourcePosition` in every bracket table of the file.
    void CopyBracketRows(const QString& sourcePosition);
    // A bracket variant chosen from the menu: creates the variant's tables
    // when the file lacks them and writes the current position's rows of the
    // variant from the pages, inserting those missing; records the variant
    // in the position row. One transaction; held by the write guard (a stored
    // variant being restored writes nothing).
    void WriteChosenVariant(int variant);
    // Creates the tables of a bracket variant when the file lacks them and
    // inserts the current position's rows; one transaction.
    void CreateTablesOfVariant(int variant);
    // Reads every row of the current position, then puts them onto the pages
    // (choosing a position, after a removal): the page tables, the bracket
    // variant command, then the rows the variant uses; records the position
    // as the one the file opens on.
    void LoadCurrentPosition();
    // Reads the current position's load page and load rows back onto the
    // load page (a position taken back to no bracket): a failure is said as
    // every command says it, a list cut to the grid's loads is named.
    void LoadCurrentLoadPage();

    // ---- Loaders of single tables (each reads whole before it applies).
    void Load_Menu02_Schieneschraube();
    void Load_Menu03_Beton();
    void Load_Menu04_Bewehrung();
    void Load_Menu05_Zulagebewehrung();
    void Load_Menu06_Rbewehrung();
    void Load_Menu07_Belastung();
    void Load_Menu07_LastGrid();

    // The file the connection points at (WorkingFile), and the layer itself
    // for the tests and benchmarks.
    QString workingFile() const;
    ProjectFile& file() { return *file_; }
    // Text of the last refusal of Open (also shown through seams.showMessage).
    QString lastRefusal() const { return lastRefusal_; }
    // Warnings of the last read (more than 50 load rows).
    QStringList lastWarnings() const { return warnings_; }
    // The "Name (k)" this data module has tried so far when it numbered
    // positions of one name apart on Open (for the tests: each is tried
    // once, not from "(2)" again for every name).
    qint64 numberedNamesTried() const { return numberedNamesTried_; }

private:
    friend class RowWriteGuard;
    ReadContext readContext() const;
    QString currentPosition() const;
    bool unnamed() const;
    void setCaption(const QString& file);
    QString askSaveFile(const QString& title);
    void showMessage(const QString& text);
    QString refusalText(const ProjectFileError& e) const;
    int language() const;
    // The message `target` with its %1.. filled from `args`; without the
    // text seam the target's name and the arguments.
    QString text(const char* target, const QStringList& args = {}) const;

    // What a failed file operation did not do, for its message.
    enum class FileTask { Change, Command, Save, Create, Read };
    QString failureText(FileTask task, const QString& file, const ProjectFileError& e) const;
    // The user's words for why: disk full, no permission, damaged, in use.
    QString reasonText(const ProjectFileError& e) const;
    // The commands' failure: the message as the exception's text.
    [[noreturn]] void failForUser(FileTask task, const QString& file, const ProjectFileError& e) const;
    template <class Body>
    auto asCommand(FileTask task, Body body) -> decltype(body());
    // A page handler's write: held by the guard; a failure is shown once per
    // event and the handler goes on.
    template <class Body>
    void pageWrite(Body body);
    void reportChangeFailure(const ProjectFileError& e);
    // Updates the position's row; when the update reaches none (the file
    // lost it) the whole row goes in from the pages and the user is told.
    // Whether the file changed.
    template <class Row>
    bool updateRow(const Row& row, const QStringList& columns);
    // What the program last read from the file or wrote to it for the
    // position the pages show.
    HeldFileRows held_;
    // The load page's entry now: 1 design loads, 0 characteristic parts.
    int designEntry() const;
    // The one-row tables' rows of a position just read onto the pages, and
    // its load rows, as the rows every later write of them starts from.
    void holdRowsRead(const QString& position, const PositionRows& rows);
    // Values another program wrote since the page read them, one line each
    // (the page took them up, or the engineer's own change replaced them),
    // shown in one message when the page write or the command ends.
    QStringList changedElsewhere_;
    void tellChangesElsewhere();
    // The lines naming the load rows `now` of a file another program put
    // under the name where the engineer's rows `written` go in again.
    QStringList loadsWrittenAgainLines(const QList<Menu07LastGridRow>& now,
                                       const QList<Menu07LastGridRow>& written) const;
    void rewriteOwnBoltRows(const QString& position, const ReadContext& context);
    // Follows a file another program put under the name: the own writes
    // the new file lacks go into it, the position list is read again.
    // What it names waits in changedElsewhere_. `positionGone`: the list
    // no longer holds the position the pages showed; the first one is
    // shown.
    struct Followed {
        bool moved = false;
        bool positionGone = false;
    };
    Followed followReplacement();
    // Where the file followed lacks the position the pages show: when the
    // other program renamed it (the list holds as many positions, one name
    // in its place differing, whose rows are the position's), the pages and the program's records of the
    // engineer's writes follow the new name, and it is named; when it
    // removed it, the lines naming the engineer's values of it the file no
    // longer holds (written before, or on the pages and not yet written).
    QStringList followPositionOfPages();
    // Whether the file holds under `name` the rows the program last read or
    // wrote of `position`, but for the fields the engineer wrote since: a
    // position renamed keeps its rows, one put in the place of a removed
    // one holds its own.
    bool holdsRowsOfUnder(const QString& position, const QString& name);
    template <class Row>
    void compareHeldRowUnder(const QString& position, const QString& name, const ReadContext& context, bool& compared,
                             bool& differs);
    // `each` called with a row of each one-row table of a position the file holds.
    template <class Each>
    void forEachPositionTable(Each each);
    template <class Row>
    void noteUnsavedOnPage(const Row& onPage, const QString& position, QMap<QString, QString>& lines) const;
    // `table`'s row of `position` as the file holds it, where the page
    // writes stored values into it since its rows were read.
    template <class Row>
    std::optional<RowValues> rowOfOwnWrites(const QString& position, const ReadContext& context);
    // The latest of the own writes of `position` whose value the file
    // holds, as `latest` or later: a copy holding it was taken after it.
    template <class Row>
    void latestOwnWriteHeld(const QString& position, const ReadContext& context, qint64& latest);
    // `after`: the latest own write the file holds; an older one's field
    // holding a value it replaced was set back by the other program.
    template <class Row>
    void rewriteOwnWritesOf(const QString& position, const ReadContext& context, qint64 after);
    void rewriteOwnLoadRows(const QString& position, const ReadContext& context);
    // `unsaved`: the lines of followPositionOfPages, named with the
    // position gone.
    bool readPositionListAgain(const QStringList& unsaved = {});
    // The size of the open file on disk (-1 when unknown): a file another
    // program cut short or replaced answers no longer from the rows known.
    qint64 fileSizeOnDisk() const;
    template <class Row, class Read>
    void updateWholeRow(Read read);
    // Tables of `rows` without a row of the position, by the variant read.
    static QStringList MissingTables(const PositionRows& rows, int variant);
    // Inserts the current position's rows of `tables` from the pages.
    void insertRowsFromPages(const QStringList& tables, int variant);
    // What a read changed, for the message of an Open or of a position
    // chosen. A message lists at most kListedLines values in all (each
    // list at least one), every list's rest summarised as "and N more", so
    // that it stays within a screen; `listed` counts the lines still free.
    static constexpr int kListedLines = 10;
    QString listText(const QString& head, const QStringList& lines, int& listed) const;
    // "und 9.990 weitere": the rest of a list, counted as the language writes numbers.
    QString moreText(qint64 count) const;
    QString readNotes(const std::vector<ReplacedConcreteClass>& concrete,
                      const std::vector<DisagreeingConcreteClass>& disagreeing,
                      const std::vector<ReplacedValue>& replaced, const std::vector<TruncatedRows>& cut,
                      int& listed) const;
    QString truncationText(const std::vector<TruncatedRows>& cut) const;
    // The values replaced, grouped by position (the project data first),
    // each named by its page and field with the reason of its change, in
    // one list of at most `listed` values.
    QString replacedText(const std::vector<ReplacedValue>& replaced, int& listed) const;
    // "Schiene und Schraube → Schienenprofil (Tabelle Menu02_Schieneschraube,
    // Spalte Schienenprofil)" in the interface language.
    QString fieldText(const QString& table, const QString& column) const;
    // The positions of the file open, by their place in the list: the order
    // of the groups of replacedText.
    QHash<QString, qsizetype> positionOrder_;
    // The positions whose values Open has named: choosing one of them does
    // not name them again.
    QSet<QString> namedAtOpen_;
    void forgetOpenedPositions();
    // A change on the pages could not be written since the rows were last
    // read or saved whole.
    bool unwrittenChange_ = false;
    // Reads of a file another program replaced during Open, so far and at most.
    int openAttempt_ = 0;
    static constexpr int kOpenAttemptsOnReplacement = 3;
    QString concreteReplacedText(const std::vector<ReplacedConcreteClass>& replaced, int& listed) const;
    QString disagreeingText(const std::vector<DisagreeingConcreteClass>& disagreeing, int& listed) const;
    // A concrete class by its cube strength, as the concrete page names it.
    QString className(float cube) const;
    // The position list of a just opened file (`listed`, names as the
    // program shows them) into `positions`: a name longer than a position
    // takes is cut to its length (noted in `replaced`), a name stored as no
    // readable text takes the name shown (its line in `unshowable`), and
    // positions of equal stored name after the first get " (2)", " (3)",
    // ..., each the first free number; in the file (one transaction) and in
    // `positions`. Returns the message lines of the numbered names.
    QStringList renameDuplicatePositions(ProjectFile& file,
                                         const std::vector<ProjectFile::ListedPosition>& listed,
                                         std::vector<Menu01PositionRow>& positions,
                                         std::vector<ReplacedValue>& replaced, QStringList& unshowable);

    // Writes of the commands, never held by the guard.
    void writeMenu02(bool insert);
    void writeMenu03(bool insert);
    void writeMenu05(bool insert);
    void writeLoadRows();
    void writeBracketRows(int variant);
    // The bolt rows of the general bracket from the pages, in their order.
    void writeBoltRows(const QString& position);
    void writeCurrentPosition();
    // Records `name` as the position the file opens on (Open, restart).
    void writeOpeningPosition(const QString& name);
    // The rows of the page tables Menu02..Menu07_Belastung from the pages.
    void insertPageRows();
    void insertFirstPositionRows();
    bool saveAsSteps(bool fromSaveAs);
    void switchTo(std::unique_ptr<ProjectFile> file);
    void deleteScratchIfLeft();
    void fallBackToScratch(const QString& error);

    DesignState* ds_ = nullptr;
    PageRowAccess* pages_ = nullptr;
    std::unique_ptr<ProjectFile> file_;
    QString scratchFile_; // the scratch file this process made
    QString scratchHome_; // its folder
    QString lastRefusal_;
    QStringList warnings_;
    int writeHolds_ = 0;
    bool changeFailureShown_ = false;
    // Page changes committed without waiting for the disk are forced to it
    // once no change followed for this long (ms).
    static constexpr int kFlushDelayMs = 1000;
    QTimer* flushTimer_ = nullptr;
    void flushSoon();
    qint64 numberedNamesTried_ = 0;
    std::optional<QString> servedName_;
};

template <class Body>
auto TDataModule1::asCommand(FileTask task, Body body) -> decltype(body())
{
    try {
        return body();
    } catch (const ProjectFileError& e) {
        failForUser(task, file_->path(), e);
    }
}

extern TDataModule1* DataModule1;

} // namespace brevanto
