#pragma once
// Dimension pages of the bracket on the slab top (variant 1) and on the slab
// edge (variant 2): the bracket box (protrusions, height, width; variant 1
// the pressure strip, variant 2 the lip distance) above the bolt box (bolt
// spacing and count, sliding tolerance). Both pages are one class family:
// the base holds every shared control and handler, the two variants add
// their own controls and limits. Docked into side panel 9.

#include "pages/common/PageForm.h"

class QGroupBox;
class QLabel;

namespace brevanto {

class VclCheckBox;
class VclEdit;

class TForm09_KonsolenabmessungenBase : public PageForm {
    Q_OBJECT
public:
    ~TForm09_KonsolenabmessungenBase() override;

    // Fills and docks the page when its variant is current (once).
    void InitPage();
    // Shows the design state's bracket record (the fill of the pages); docks
    // nothing.
    void FillFromState();
    int variant() const { return variant_; }
    // The page's dimension row of the current position.
    void WriteRow();
    // The page has no text fields of its own.
    bool setTextField(const QString&, int, const QString&) override { return false; }

    // Commits (exit handlers).
    void E_KonAr1Exit();
    void E_KonAr2Exit();
    void E_KonHExit();
    void E_KonBExit();
    void E_KonDSExit();
    void E_KonAnzExit();
    void E_Kon_DxExit();
    void ChB_Kon_DxClick();

    QGroupBox *GrB_Konsole, *GrB_Schrauben;
    QLabel *L_KonAr1, *L_KonAr2, *L_KonH, *L_KonB, *L_KonDS, *L_KonAnz, *Label21;
    QLabel *S_KonAr1, *S_KonAr2, *S_KonH, *S_KonB, *S_KonDS, *S_KonAnz;
    VclEdit *E_KonAr1, *E_KonAr2, *E_KonH, *E_KonB, *E_KonDS, *E_KonAnz, *E_Kon_Dx;
    VclCheckBox* ChB_Kon_Dx;

protected:
    // `prefix` is "" for variant 1 and "2_" for variant 2 (E_2_KonAr1, ...).
    TForm09_KonsolenabmessungenBase(const QString& objectName, int variant, const char* prefix,
                                    PageContext context);
    // Variant hooks: the own controls of the bracket box, their fill in
    // InitPage, and what follows a protrusion or height commit.
    virtual void FillOwnControls() = 0;
    virtual void AfterProtrusion() {}
    virtual void AfterHeight() {}
    // Builds an edit with its caption and symbol label in `box` at row `y`.
    VclEdit* Row(QGroupBox* box, const QString& name, int y, QLabel*& caption, QLabel*& symbol,
                 const QString& symbolText);
    void SetSlidingEnabled(bool on);
    // Commit tail: redraw unless silent, SilentCommit 0, checks, row.
    void Finish(bool checks);
    QString name(const char* base) const;

private:
    void Build();
    void PlaceAndLayout(bool spacing, bool count);
    int variant_;
    QString prefix_;
};

class TForm09_1_Konsolenabmessungen : public TForm09_KonsolenabmessungenBase {
    Q_OBJECT
public:
    explicit TForm09_1_Konsolenabmessungen(PageContext context);
    void E_KonBpExit();
    void E_KonCpExit();
    void ChB_DruckpunktClick();
    void SetStripEnabled(bool on);

    VclCheckBox* ChB_Druckpunkt;
    QLabel *L_KonBp, *Label5, *Label10, *L_KonCp, *Label6, *Label11;
    VclEdit *E_KonBp, *E_KonCp;

protected:
    void FillOwnControls() override;
};

class TForm09_2_Konsolenabmessungen : public TForm09_KonsolenabmessungenBase {
    Q_OBJECT
public:
    explicit TForm09_2_Konsolenabmessungen(PageContext context);
    void E_2_KonAExit();

    QLabel *L_2_KonA, *S_2_KonA;
    VclEdit* E_2_KonA;

protected:
    void FillOwnControls() override;
    void AfterProtrusion() override;
    void AfterHeight() override;
};

extern TForm09_1_Konsolenabmessungen* Form09_1_Konsolenabmessungen;
extern TForm09_2_Konsolenabmessungen* Form09_2_Konsolenabmessungen;

} // namespace brevanto
