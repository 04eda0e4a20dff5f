#pragma once
// The options window: a list of two pages on the left, the page on the
// right. The standard-values page switches the hint pictures and tool tips,
// the two additional concrete classes, the 103 % limit of the reports and
// the calculation option at once; the appearance page chooses the visual
// style, which Save stores before it starts the program anew.

#include "widgets/NamedControls.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brevanto {

struct DesignState;
struct Services;
struct ConcreteClassChange;

// The page that chooses the visual style; never shown itself, its list
// moves into the options window at the first display.
class TFormOptionSkin : public QWidget, public LanguageTarget {
    Q_OBJECT
public:
    explicit TFormOptionSkin(QWidget* host);
    ~TFormOptionSkin() override;
    void FillStyleList();
    QObject* namedControl(const QString& name) const override;
    bool setTextField(const QString&, int, const QString&) override { return false; }

    QListWidget* LB_Skins;
    bool PageFilled = false;

private:
    QWidget* host_;
};

// The standard-values page; never shown itself, its group box moves into
// the options window at the first display.
class TFormOptionStWerte : public QWidget, public LanguageTarget {
    Q_OBJECT
public:
    TFormOptionStWerte(DesignState& ds, Services& sv, QWidget* host);
    ~TFormOptionStWerte() override;
    void FillYieldStrengthList();
    // Tool tips of the main window's buttons and the additional-anchor tick
    // on or off by HintEnab.
    void ApplyHintSetting();
    void ChB_zusBetonClick();
    // Sets the additional-concrete option, keeping the chosen concrete
    // class by value, and reports the change.
    void SwitchAdditionalConcrete(bool on);
    void ChB_HintEnabClick();
    void ChB_AuslastZulClick();
    void RB_Options1Click();
    void RB_Options2Click();
    void SetCalculationOption(int32_t option);
    // Restores HintEnab 1, ZusBetonEnab 0, the 100 % limit and option 1.
    void BitBtn_KonfWiederherClick();
    // The 103 % tick and the option buttons from the design state.
    void ShowReportOptions();
    QObject* namedControl(const QString& name) const override;
    bool setTextField(const QString&, int, const QString&) override { return false; }

    // Writes the settings file.
    std::function<void()> writeSettings;
    // The twenty controls whose tool tips follow HintEnab.
    std::function<QList<QWidget*>()> hintControls;
    // Selects the standard style on the appearance page (restore button).
    std::function<void()> selectStandardStyle;
    // The additional-concrete option went from `from` to `to`; `change` is
    // what that did to the current position's class.
    std::function<void(bool from, bool to, const ConcreteClassChange& change)> concreteListChanged;
    // An option that enters the design (the concrete list, the allowed
    // utilisation, the calculation option) was set.
    std::function<void()> designOptionsChanged;

    QGroupBox* GrB_StWerte;
    QLabel* L_Streckgrenze;
    QComboBox* CB_Streckgrenze;
    QCheckBox *ChB_zusBeton, *ChB_HintEnab, *ChB_AuslastZul;
    QGroupBox* GB_Options;
    QRadioButton *RB_Options1, *RB_Options2;
    QPushButton* BitBtn_KonfWiederher;
    bool PageFilled = false;

private:
    DesignState& ds_;
    Services& sv_;
    QWidget* host_;
};

class TFormOption : public QDialog {
    Q_OBJECT
public:
    TFormOption(DesignState& ds, Services& sv, QWidget* parent = nullptr);
    ~TFormOption() override;

    void FormActivate();
    void LB_OptionClick();
    void BitBtn_SaveClick();
    void BitBtn_CloseClick();

    // Writes the settings file; starts the program anew and ends this one.
    std::function<void()> writeSettings;
    std::function<void()> restartProgram;

    QListWidget* LB_Option;
    QGroupBox* GrB_Option;
    QPushButton *BitBtn_Save, *BitBtn_Close;
    TFormOptionSkin* skinPage() const { return skin_; }
    TFormOptionStWerte* valuesPage() const { return values_; }

protected:
    bool event(QEvent* e) override;

private:
    DesignState& ds_;
    TFormOptionSkin* skin_;
    TFormOptionStWerte* values_;
};

extern TFormOption* FormOption;
extern TFormOptionSkin* FormOptionSkin;
extern TFormOptionStWerte* FormOptionStWerte;

// Style index of the standard style in the style list.
inline constexpr int kStandardStyleIndex = 2;

} // namespace brevanto
