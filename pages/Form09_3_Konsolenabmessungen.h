#pragma once
// Dimension page of the general bracket (variant 3): the bracket's place on
// the channel, its protrusions and width, the pressure strip, and the bolt
// grid StrGrid_3_Kon with one row per T-bolt (2..50) and its x on the
// bracket. Docked into side panel 9.

#include "pages/common/PageForm.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace brevanto {

class StringGrid;
class VclCheckBox;
class VclEdit;

class TForm09_3_Konsolenabmessungen : public PageForm {
    Q_OBJECT
public:
    explicit TForm09_3_Konsolenabmessungen(PageContext context);
    ~TForm09_3_Konsolenabmessungen() override;

    void InitPage();
    // The fill of the pages: the bracket record, two bolts from KonBoltX 1
    // and 2, the add button disabled; docks nothing.
    void FillFromState();
    // Takes the x typed into the current bolt row: clamps it to the bracket
    // and the channel, sorts the rows, places bolts and loads, checks, and
    // writes the position's bolt rows.
    void CommitBoltCell();
    void SortBoltsByX();
    // Fills the grid with `xs` (bolts 1..n, names from the prefix), sets
    // KonBoltAnz, AnzahlLast and the bolt and load positions; draws nothing.
    // Bolt rows at the positions `xs`, named in the interface language
    // whatever language a stored row was named in.
    void ShowBolts(const QList<float>& xs);
    void SetStripEnabled(bool on);
    void SetSlidingEnabled(bool on);
    void WriteRow();

    void E_3_KonXExit();
    void E_3_KonAr1Exit();
    void E_3_KonAr2Exit();
    void E_3_KonBExit();
    void E_3_KonBpExit();
    void E_3_KonCpExit();
    void E_3_Kon_DxExit();
    void ChB_3_DruckpunktClick();
    void ChB_3_Kon_DxClick();
    void BitBtn_3_HinzufugenClick();
    void BitBtn_3_EntfernenClick();
    void StrGrid_3_KonKeyDown(int key);
    void StrGrid_3_KonEnter();
    void StrGrid_3_KonExit();
    void StrGrid_3_KonClick();
    void StrGrid_3_KonMouseActivate(Qt::MouseButton button, Qt::MouseButtons held);

    QString BoltNamePrefix = QStringLiteral("Schrauben Nr. ");
    bool setTextField(const QString& name, int index, const QString& text) override;

    QGroupBox *GrB_Konsole3, *GrB_Schrauben3;
    QLabel *L_3_KonX, *L_3_KonAr1, *L_3_KonAr2, *L_3_KonB, *L_3_KonBp, *L_3_KonCp, *Label21;
    QLabel *S_3_KonX, *S_3_KonAr1, *S_3_KonAr2, *S_3_KonB, *Label5, *Label6, *Label10, *Label11;
    VclEdit *E_3_KonX, *E_3_KonAr1, *E_3_KonAr2, *E_3_KonB, *E_3_KonBp, *E_3_KonCp, *E_3_Kon_Dx;
    VclCheckBox *ChB_3_Druckpunkt, *ChB_3_Kon_Dx;
    StringGrid* StrGrid_3_Kon;
    QPushButton *BitBtn_3_Hinzufugen, *BitBtn_3_Entfernen;

private:
    VclEdit* Row(QGroupBox* box, const char* editName, const char* label, const char* symbol, int y,
                 QLabel*& caption, QLabel*& symbolLabel, const QString& symbolText);
    int Bolts() const;
    void TakeGridPositions();
    void LayoutAfterBolts();
    void Finish(bool checks);
    void Renumber();
};

extern TForm09_3_Konsolenabmessungen* Form09_3_Konsolenabmessungen;

} // namespace brevanto
