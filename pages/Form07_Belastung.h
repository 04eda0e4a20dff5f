#pragma once
// The load page: the load arrangement (single, pair, continuous, any loads),
// design or characteristic entry with the two partial factors, spacing and
// count of the loads, the sliding area of the load group, and the load grid
// with one row per load. Docked into side panel 7.

#include "widgets/VclControls.h"
#include "pages/common/PageForm.h"
#include "pages/common/StringGrid.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace brevanto {

class PageControlServices;
class SilentCommitReset;

// Picture id of the header zone under (x, y) of a load grid with
// `colCount` columns of `widths` (-1 for a hidden column): 71 N, 72 Vy,
// 73 Vx, 75 x; 0 when the hint window is to be hidden (left of column 1 or
// below the header); -1 where nothing changes.
int LoadGridHintPicture(const std::array<int, StringGrid::kMaxCols>& widths, int colCount,
                        int headerHeight, int x, int y);

class TForm07_Belastung : public PageForm {
    Q_OBJECT
public:
    // Registers the arrangement list, the sliding-area edit and the page's
    // set-up with `controls`, where the calculation reaches them.
    TForm07_Belastung(PageContext context, PageControlServices& controls);

    // Operations.
    void InitPage();
    // After a language change: the arrangement list from the new texts on
    // the same item, the layout for it and the rows sorted and renamed.
    void RebuildLanguageLists();
    // Lays page and grid out for the arrangement the list shows. On the
    // user's choice of another arrangement the rows beyond one go and the
    // count starts again; otherwise (loaders, entry-mode switch, language)
    // rows and count stay.
    void ApplyLoadType(bool usersChoice = false);
    // Commits the current cell of the grid; false when its text did not
    // convert (the cell shows the stored value again).
    bool CommitGridCell();
    void SortLoadsByPosition();
    // The rows in the order of the loads along the channel, renamed; the
    // load page being left ends an entry.
    void ArrangeRowsAsLoads();
    // Row 1 of the grid shows load 1 of the design state (not while row 1
    // is being typed).
    void RefreshFirstRow();
    // One stored load per grid row (name in column 0; design or
    // characteristic columns by the entry mode), the count shown, then the
    // arrangement's layout and the rows taken into the load arrays as a
    // commit of the grid does.
    // A stored load row; its name on screen is its number in the interface
    // language, whatever language the row was stored in.
    struct StoredLoad {
        float N, Vy, Vx, x;
        float Ng, Nq, Vyg, Vyq, Vxg, Vxq;
    };
    void LoadStoredLoads(const QList<StoredLoad>& loads, int loadCount);

    // Handlers.
    void CB_LasttypChange();
    void ChB_BemesClick();
    void E_WertYGExit();
    void E_WertYQExit();
    void E_LastabstExit();
    void E_AnzahlLastExit();
    void E_VerschibDefExit();
    void ChB_VerschibDefClick();
    void Anpassen1Click();
    void StrGridKeyDown(int key);
    void StrGridEnter();
    void StrGridExit();
    void StrGridClick();
    void StrGridMouseActivate(Qt::MouseButton button, Qt::MouseButtons held);
    void StrGridMouseMove(QPoint pos);
    void ChB_VerschibDefMouseLeave();
    void BitBtn_HinzufugenClick();
    void BitBtn_EntfernenClick();
    void FormKeyPress(char16_t& key);

    // LanguageTarget
    bool setTextField(const QString& name, int index, const QString& text) override;

    // Text fields set by the language routines.
    std::array<QString, 4> LoadArrangementItemTexts{
        {QStringLiteral("Einzellast"), QStringLiteral("Lastpaar"), QStringLiteral("regelmäßig"),
         QStringLiteral("beliebige Last")}};
    QString LoadNamePrefix = QStringLiteral("Last ");

    // Controls, by their names.
    QGroupBox* GrB_Belastung;
    QLabel *L_Lasttyp, *L_WertYG, *Label5, *Label6, *L_WertYQ, *Label3, *Label4, *L_Lastabst,
        *Label1, *L_AnzahlLast, *Label2, *Label11, *Label12;
    VclComboBox* CB_Lasttyp;
    VclCheckBox *ChB_Bemes, *ChB_VerschibDef;
    VclEdit *E_WertYG, *E_WertYQ, *E_Lastabst, *E_AnzahlLast, *E_VerschibDef;
    QMenu* PopupMenu1;
    QAction* Anpassen1;
    StringGrid* StrGrid;
    QPushButton *BitBtn_Hinzufugen, *BitBtn_Entfernen;

private:
    void BuildControls();
    bool DesignEntry() const;
    bool AnyLoads() const;
    int PositionCol() const;
    int LoadRows() const;
    // End distance e of the outer anchors of the profile the pages work
    // with: over all channels that of the first profile, whichever profile
    // the last run chose and shows.
    float EndDistance() const;
    void LayoutStep();
    void Redraw();
    void WriteRow();
    void RunChecks();
    void FinishLoadCommit(SilentCommitReset& reset);
    void RunBranch(int arrangement, bool resetting);
    void LayOutGrid(bool freePositions);
    void FillRow(int r);
    // Grid row r from, or into, load k of the load arrays.
    void FillValues(int r, int k);
    // keepParts: a design-entry row keeps its characteristic parts (a
    // read of stored rows); a commit sets them to 0.
    void TakeRowIntoArrays(int r, int k, bool keepParts = false);
    // Grid rows in the order their loads take in the load arrays, and the
    // load a row holds.
    std::vector<int> LoadOrder() const;
    int LoadOfRow(int r) const;
    void TakeAllRowsIntoArrays(bool keepParts = false);
    // The load each grid row held when the load arrays last took the rows
    // (index 0 unused; empty: row r holds load r).
    std::vector<int> loadOfRow_;
    void RenameRows();
    void ShowLoadCount();
    StringGridHeader::Cell HeaderCell(int col) const;

    DesignState& ds_;
    Services& sv_;
    bool committing_ = false;
};

extern TForm07_Belastung* Form07_Belastung;

} // namespace brevanto
