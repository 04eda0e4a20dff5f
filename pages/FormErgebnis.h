#pragma once
// The result window: after every design run that computed results it lists,
// for each designed channel profile, the largest utilisation, the warnings
// of the profile and every check at every anchor and load point, green or
// red; beside the tree the four edge distances, the bolt length choice and
// the designations of channel and T-bolt, which it also writes into the
// side-bar summary. Focusing a profile row makes that profile current.
// Continue is the only way out: it takes the bolt size over into the channel
// page, enables the report commands and closes the window.

#include "widgets/NamedControls.h"
#include "widgets/VclControls.h"

#include <QDialog>
#include <QStringList>
#include <QTreeWidgetItem>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace brevanto {

struct DesignState;
struct Services;

// Per-row data of the result tree.
struct ResultRowData {
    QString Description;     // column 0
    QString ResultText;      // column 2: the proof in symbols, or a profile's warnings
    QString UtilisationText; // column 1: the utilisation in percent
    float Utilisation = 0;   // 1.0 = 100 %; decides the colour
    int32_t WarningKind = 0; // profile rows: 0 none, else the ProfileWarningKind of the last warning
    int WarningCount = 0;    // warnings the row shows (WarningKind keeps only the last)
};

class ResultRow : public QTreeWidgetItem {
public:
    explicit ResultRow(ResultRowData data);
    ResultRowData row;
    // Writes texts, colours and height of the record into the item.
    void Show();
};

// Utilisation u as a percentage with two decimals, "87,53 %", by the
// reports' rule (JudgedPercent against 100 %).
QString UtilisationPercent(float u);

class TFormErgebnis : public QDialog, public LanguageTarget {
    Q_OBJECT
public:
    TFormErgebnis(DesignState& ds, Services& sv, QWidget* parent = nullptr);

    // Shows the window modally; returns after Continue.
    void ShowModal();

    // Handlers.
    void FormShow();
    QString VSTGetText(const ResultRow* node, int column) const;
    // Background of columns 1 and 2: green up to 100 % without a warning.
    static QColor VSTBeforeCellPaint(const ResultRowData& row);
    static bool RowPasses(const ResultRowData& row);
    static int VSTMeasureItem(const ResultRowData& row);
    void VSTFocusChanged(QTreeWidgetItem* node);
    void BitBtn_TreeOClick();
    void BitBtn_TreeCClick();
    void CB_LangeChange();
    void BitBtn_WeiterClick();

    void BuildResultTree();
    void FillBoltLengthList();
    void ShowDesignations();

    // LanguageTarget
    QObject* namedControl(const QString& name) const override { return controls_.find(name); }
    bool setTextField(const QString& name, int index, const QString& text) override;

    // Text fields of the language routines.
    QStringList ColumnCaptionTexts{QString(), QString(), QString()};
    std::array<QString, 40> CheckTexts{}; // 10..19 and 21..39

    int32_t ListedProfileCount = 0;
    QTreeWidgetItem* CurrentProfileRow = nullptr;

    // Controls.
    QWidget *Panel_Set, *Panel_BitButton, *Panel_VST;
    QGroupBox *GrB_Optim, *GrB_Beschr;
    QPushButton *BitBtn_c12, *BitBtn_c11, *BitBtn_c21, *BitBtn_c22;
    QLabel *L_Durcmesser, *L_Gute, *L_Lange, *L_Schiene, *L_Schiene_Bez, *L_Schraube,
        *L_Schraube_Bez, *L_Verfug, *L_Lagerware;
    VclComboBox *CB_Durchmesser, *CB_Gute, *CB_Lange;
    QPushButton *BitBtn_TreeO, *BitBtn_TreeC, *BitBtn_Weiter;
    QTreeWidget* VST;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

public:
    void reject() override {} // no cancel key: Continue is the only way out

private:
    void BuildControls();
    void PlaceWindow();
    void LayOut();
    void ShowEdgeButtons();
    // Profile row of listed profile p with its warnings; nullptr when p is
    // not in the channel page's profile list.
    ResultRow* AddProfileRow(int p);
    // Texts, utilisation and warnings of the row of listed profile p.
    ResultRowData ProfileRowData(int p) const;
    // Column widths that fill the tree's width without a sideways scroll.
    void FitColumns();
    void AddAnchorRows(ResultRow* profileRow, int p);
    void AddLoadPointRows(ResultRow* profileRow, int p);
    int ListedProfiles() const;
    void MakeProfileCurrent(QTreeWidgetItem* profileRow);

    DesignState& ds_;
    Services& sv_;
    NamedControls controls_;
    bool buildingTree_ = false;
    bool continuing_ = false;
};

extern TFormErgebnis* FormErgebnis;

} // namespace brevanto
