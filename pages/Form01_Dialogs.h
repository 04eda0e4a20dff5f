#pragma once
// The four small dialogs of the position tree: add a position, change a
// position's name and piece count, remove a position, edit the project data.
// Created once and reused; each refills itself when it is shown (FormActivate)
// and writes its change to the project file before the position list shows
// it.

#include "widgets/NamedControls.h"
#include "project/ProjectRows.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brevanto {

class VclEdit;
struct DesignState;
class TForm01_Projektverwaltung;

// A position name as the project file can hold it: not empty, not a single
// blank, at most 25 characters.
bool AcceptablePositionName(const QString& name);
// A piece count typed as decimal digits, 1 up to the largest 32-bit count.
std::optional<int32_t> ParsePieceCount(const QString& text);

// Common frame: dialog border, centred, Enter moves on, texts by name.
class PositionDialog : public QDialog, public LanguageTarget {
    Q_OBJECT
public:
    PositionDialog(const char* objectName, int width, int height, DesignState& ds);
    QObject* namedControl(const QString& name) const override { return controls_.find(name); }
    bool setTextField(const QString& name, int index, const QString& text) override;

    // Enter as Tab (the remove dialog keeps Enter on its buttons).
    void FormKeyPress(char16_t& key);
    // The refused-input message of the dialog.
    QString DuplicateNameText;
    // Runs when the dialog is shown.
    virtual void FormActivate() = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    template <typename T>
    T* make(const char* name)
    {
        auto* w = new T(this);
        w->setObjectName(QLatin1String(name));
        controls_.add(w);
        return w;
    }
    QLabel* label(const char* name, int x, int y, int w);
    QPushButton* button(const char* name, int x, int y);
    VclEdit* edit(const char* name, int x, int y, int w);
    // Widens the caption column to the captions of the language shown and
    // moves the fields beside it.
    void FitCaptionColumn();

    DesignState& ds_;
    bool enterMovesOn_ = true;
    // The caption column (left) and the fields beside it.
    QList<QLabel*> captions_;
    QList<QWidget*> fields_;
    static constexpr int kCaptionLeft = 8, kCaptionWidth = 110;

private:
    NamedControls controls_;
};

// The add and the edit dialog: a name and a piece count.
class NameCountDialog : public PositionDialog {
    Q_OBJECT
public:
    NameCountDialog(const char* objectName, DesignState& ds, TForm01_Projektverwaltung& list);
    void E_StuckzahlKeyPress(char16_t& key);

    QLabel *L_PosNames, *L_Stuckzahl;
    VclEdit *E_PosNames, *E_Stuckzahl;

protected:
    // The typed count when name and count can be taken: a name the file can
    // hold that no grid row other than `ownRow` carries, and a count of 1 or
    // more. Otherwise the name is focused and selected, the dialog's message
    // shown under `caption`, and nothing is returned.
    std::optional<int32_t> AcceptedCount(int ownRow, const QString& caption);
    TForm01_Projektverwaltung& list_;
};

class TForm01_PositionHinzufugen : public NameCountDialog {
    Q_OBJECT
public:
    TForm01_PositionHinzufugen(DesignState& ds, TForm01_Projektverwaltung& list);
    void FormActivate() override;
    void BitBtn_PosHin_OKClick();
    void BitBtn_PosHin_AbrechenClick();
    void E_PosNamesClick();
    void E_StuckzahlClick();

    QPushButton *BitBtn_PosHin_OK, *BitBtn_PosHin_Abrechen;
};

class TForm01_EditPosition : public NameCountDialog {
    Q_OBJECT
public:
    TForm01_EditPosition(DesignState& ds, TForm01_Projektverwaltung& list);
    void FormActivate() override;
    void BitBtn_EditPosition_OKClick();
    void BitBtn_EditPosition_AbrechenClick();

    QPushButton *BitBtn_EditPosition_OK, *BitBtn_EditPosition_Abrechen;
    // The grid row the dialog acts on (the tree's focused node) and the name
    // it showed when it was shown.
    int row = 1;
    QString OldName;
};

class TForm01_PositionEntfernen : public PositionDialog {
    Q_OBJECT
public:
    TForm01_PositionEntfernen(DesignState& ds, TForm01_Projektverwaltung& list);
    void FormActivate() override;
    void BitBtn_PosEnt_OKClick();
    void BitBtn_PosEnt_AbrechenClick();

    QLabel *L_PositionEnt, *L_Entfernen;
    QPushButton *BitBtn_PosEnt_OK, *BitBtn_PosEnt_Abrechen;
    int row = 1;
    // The main window's fill (argument false) and the reading of the
    // position that is current afterwards.
    std::function<void(bool)> fillInputForms;

private:
    TForm01_Projektverwaltung& list_;
};

class TForm01_Projektdaten : public PositionDialog {
    Q_OBJECT
public:
    TForm01_Projektdaten(DesignState& ds, TForm01_Projektverwaltung& list);
    void FormActivate() override;
    void BitBtn_Projktdaten_OKClick();
    void BitBtn_Projktdaten_AbrechenClick();
    void M_BuroFirmaKeyPress();
    void M_BuroFirmaExit();

    // The project-data row as the controls hold it (`Bauvorhaben` from the
    // tree's first column caption, which OK takes from E_Bauvorhaben) and
    // back onto the controls and the tree caption.
    Menu01ProjektverwaltungRow ReadRow() const;
    // The project's name as the file stores it: empty for a project the
    // user never named (the tree shows the column's word then).
    QString ProjectName() const;
    void ApplyRow(const Menu01ProjektverwaltungRow& row);
    // Empties the fields and dates them today (new project).
    void Clear();

    QLabel *L_Bauvorhaben, *L_Bauteil, *L_BuroFirma, *L_Bearbeiter, *L_Datum;
    VclEdit *E_Bauvorhaben, *E_Bauteil, *E_Bearbeiter;
    QPlainTextEdit* M_BuroFirma;
    QDateEdit* DTP;
    QPushButton *BitBtn_Projktdaten_OK, *BitBtn_Projktdaten_Abrechen;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    TForm01_Projektverwaltung& list_;
};

extern TForm01_PositionHinzufugen* Form01_PositionHinzufugen;
extern TForm01_EditPosition* Form01_EditPosition;
extern TForm01_PositionEntfernen* Form01_PositionEntfernen;
extern TForm01_Projektdaten* Form01_Projektdaten;

} // namespace brevanto
