/*
 * Runs the options dialog from two page objects that are not shown themselves. Each builds its
 * controls inside itself, and its fill method moves them into the dialog's group box once, at the
 * first display. Choosing a page goes through LB_OptionClick, which shows the controls and loads
 * them from the design state. Ticks and option buttons write back to that state at once and report
 * through callbacks, which may be empty, while a style is stored only by the Save button.
 */
#include "app/FormOption.h"

#include "app/PictureLibrary.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QApplication>

namespace brevanto {

TFormOption* FormOption = nullptr;
TFormOptionSkin* FormOptionSkin = nullptr;
TFormOptionStWerte* FormOptionStWerte = nullptr;

namespace {
// Creates a control owned by its parent, with a position relative to that parent. The object name
// matters beyond display: namedControl finds the controls of the standard-values page by it.
template <class W>
W* Make(QWidget* parent, const char* name, const QRect& at)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(at);
    return w;
}

// The page area inside the host group box, with a margin on either side.
const QRect kPageArea(8, 24, 436, 430);

// Moves a page's content into the options window, keeping it shown or
// hidden as it was.
void MoveInto(QWidget* content, QWidget* host)
{
    // Read before setParent, which hides a widget. The restore button can fill the style list
    // while the other page is in view; the list then has to stay hidden after its move.
    const bool shown = !content->isHidden();
    content->setParent(host);
    content->setGeometry(kPageArea);
    content->setVisible(shown);
}

// Eats the tool tips of a control whose "ShowHint" is false.
class ShowHintSwitch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // Returning true stops the event. A control without the property keeps its tool tips, so
        // only an explicit false suppresses them.
        return e->type() == QEvent::ToolTip && obj->property("ShowHint").isValid()
               && !obj->property("ShowHint").toBool();
    }
};
} // namespace

// ---- Appearance page --------------------------------------------------------

TFormOptionSkin::TFormOptionSkin(QWidget* host) : host_(host)
{
    setObjectName(QStringLiteral("FormOptionSkin"));
    LB_Skins = Make<QListWidget>(this, "LB_Skins", kPageArea);
    FormOptionSkin = this;
}

TFormOptionSkin::~TFormOptionSkin()
{
    // The global is cleared only while it still points here, so the end of an older page does not
    // wipe out a newer one.
    if (FormOptionSkin == this)
        FormOptionSkin = nullptr;
}

QObject* TFormOptionSkin::namedControl(const QString& name) const
{
    return name == QLatin1String("LB_Skins") ? LB_Skins : nullptr;
}

void TFormOptionSkin::FillStyleList()
{
    // The flag makes later calls do nothing: the list keeps its selection and is not moved again.
    if (PageFilled)
        return;
    PageFilled = true;
    LB_Skins->clear();
    LB_Skins->addItems(VisualStyleNames());
    MoveInto(LB_Skins, host_);
}

// ---- Standard-values page ---------------------------------------------------

TFormOptionStWerte::TFormOptionStWerte(DesignState& ds, Services& sv, QWidget* host)
    : ds_(ds), sv_(sv), host_(host)
{
    setObjectName(QStringLiteral("FormOptionStWerte"));
    GrB_StWerte = Make<QGroupBox>(this, "GrB_StWerte", kPageArea);
    L_Streckgrenze = Make<QLabel>(GrB_StWerte, "L_Streckgrenze", {16, 20, 200, 20});
    L_Streckgrenze->setText(QStringLiteral("Streckgrenze"));
    L_Streckgrenze->setEnabled(false);
    CB_Streckgrenze = Make<QComboBox>(GrB_StWerte, "CB_Streckgrenze", {16, 42, 150, 24});
    CB_Streckgrenze->setEnabled(false);
    ChB_zusBeton = Make<QCheckBox>(GrB_StWerte, "ChB_zusBeton", {16, 84, 370, 22});
    ChB_zusBeton->setText(QStringLiteral("zusätzliche Betonsorten"));
    ChB_HintEnab = Make<QCheckBox>(GrB_StWerte, "ChB_HintEnab", {16, 112, 370, 22});
    ChB_HintEnab->setText(QStringLiteral("Hinweistexte einblenden"));
    ChB_AuslastZul = Make<QCheckBox>(GrB_StWerte, "ChB_AuslastZul", {16, 140, 370, 22});
    ChB_AuslastZul->setText(QStringLiteral("Auslastungen bis 103% zulassen ?"));
    GB_Options = Make<QGroupBox>(GrB_StWerte, "GB_Options", {10, 176, 420, 110});
    GB_Options->setTitle(QStringLiteral("Alpha-p-Werte"));
    RB_Options1 = Make<QRadioButton>(GB_Options, "RB_Options1", {6, 24, 410, 36});
    RB_Options2 = Make<QRadioButton>(GB_Options, "RB_Options2", {6, 64, 410, 36});
    RB_Options1->setText(QStringLiteral("Nachweis gemäß ETA 19/7421 und Z-21.4-9906"));
    RB_Options2->setText(QStringLiteral("Wie Option 1 jedoch mit alpha-p-Werten gemäß Versuchsbericht"));
    // Set before the signals are connected, so building the page does not run RB_Options1Click and
    // overwrite the option in the design state.
    RB_Options1->setChecked(true);
    BitBtn_KonfWiederher = Make<QPushButton>(GrB_StWerte, "BitBtn_KonfWiederher", {10, 370, 420, 30});
    BitBtn_KonfWiederher->setText(QStringLiteral("Ursprungliche Konfiguration wiederherstellen"));
    // A change of a tick runs its handler, also when code sets it.
    connect(ChB_zusBeton, &QCheckBox::toggled, this, [this] { ChB_zusBetonClick(); });
    connect(ChB_HintEnab, &QCheckBox::toggled, this, [this] { ChB_HintEnabClick(); });
    connect(ChB_AuslastZul, &QCheckBox::toggled, this, [this] { ChB_AuslastZulClick(); });
    // Switching options toggles both buttons, one off and one on. Acting only on the one that goes
    // on sets the option and reports it once.
    connect(RB_Options1, &QRadioButton::toggled, this, [this](bool on) { if (on) RB_Options1Click(); });
    connect(RB_Options2, &QRadioButton::toggled, this, [this](bool on) { if (on) RB_Options2Click(); });
    connect(BitBtn_KonfWiederher, &QPushButton::clicked, this, [this] { BitBtn_KonfWiederherClick(); });
    FormOptionStWerte = this;
}

TFormOptionStWerte::~TFormOptionStWerte()
{
    if (FormOptionStWerte == this)
        FormOptionStWerte = nullptr;
}

QObject* TFormOptionStWerte::namedControl(const QString& name) const
{
    // The group box is tested by itself because findChild looks only at what lies below it.
    // Starting from the box and not from the page keeps the search working after MoveInto has
    // taken the box to another parent.
    if (GrB_StWerte->objectName() == name)
        return GrB_StWerte;
    return GrB_StWerte->findChild<QObject*>(name);
}

void TFormOptionStWerte::FillYieldStrengthList()
{
    if (PageFilled)
        return;
    PageFilled = true;
    CB_Streckgrenze->clear();
    for (int f : {420, 430, 440, 450, 500, 520, 550, 600})
        CB_Streckgrenze->addItem(QString::number(f) + QStringLiteral(" N/mm²"));
    CB_Streckgrenze->show();
    // Index 4 is 500 N/mm², after 420, 430, 440 and 450; inserting a value before it would shift
    // the choice.
    CB_Streckgrenze->setCurrentIndex(4);
    MoveInto(GrB_StWerte, host_);
}

void TFormOptionStWerte::ApplyHintSetting()
{
    if (!hintControls)
        return;
    const bool on = ds_.HintEnab == 1;
    static ShowHintSwitch* filter = nullptr;
    for (QWidget* w : hintControls()) {
        if (!w)
            continue;
        // The missing property marks a control not yet seen, so each gets the filter once however
        // often the setting changes. One filter object, owned by the application, serves them all.
        if (!w->property("ShowHint").isValid()) {
            if (!filter)
                filter = new ShowHintSwitch(qApp);
            w->installEventFilter(filter);
        }
        w->setProperty("ShowHint", on);
    }
}

void TFormOptionStWerte::ChB_zusBetonClick()
{
    SwitchAdditionalConcrete(ChB_zusBeton->isChecked());
    if (writeSettings)
        writeSettings();
}

void TFormOptionStWerte::SwitchAdditionalConcrete(bool on)
{
    // Taken before SetAdditionalConcrete is called, because the callback needs the old setting
    // beside the new one.
    const bool was = ds_.ZusBetonEnab == 1;
    const ConcreteClassChange change = SetAdditionalConcrete(ds_, sv_, on);
    if (concreteListChanged)
        concreteListChanged(was, on, change);
    // Does not write the settings file; the callers do, which lets the restore button switch the
    // option and still write once.
    if (designOptionsChanged)
        designOptionsChanged();
}

void TFormOptionStWerte::ChB_HintEnabClick()
{
    ds_.HintEnab = ChB_HintEnab->isChecked() ? 1 : 0;
    ApplyHintSetting();
    if (writeSettings)
        writeSettings();
}

void TFormOptionStWerte::ChB_AuslastZulClick()
{
    // 1.03 stands for the 103 % limit and 1.0 for 100 %. ShowReportOptions reads the tick back by
    // asking whether the value is above 1.0.
    ds_.AllowedUtilisation = ChB_AuslastZul->isChecked() ? 1.03f : 1.0f;
    if (designOptionsChanged)
        designOptionsChanged();
}

void TFormOptionStWerte::RB_Options1Click() { SetCalculationOption(CalculationOption::Assessment); }
void TFormOptionStWerte::RB_Options2Click() { SetCalculationOption(CalculationOption::TestReportAlphaP); }

void TFormOptionStWerte::SetCalculationOption(int32_t option)
{
    ds_.CalcOption = option;
    if (designOptionsChanged)
        designOptionsChanged();
}

void TFormOptionStWerte::ShowReportOptions()
{
    // Without the blockers, showing the stored values would run the click handlers and report a
    // design change although nothing was changed.
    const QSignalBlocker a(ChB_AuslastZul), b(RB_Options1), c(RB_Options2);
    ChB_AuslastZul->setChecked(ds_.AllowedUtilisation > 1.0f);
    (ds_.CalcOption == CalculationOption::TestReportAlphaP ? RB_Options2 : RB_Options1)->setChecked(true);
}

void TFormOptionStWerte::BitBtn_KonfWiederherClick()
{
    {
        // One write of the settings file for the whole restore.
        const QSignalBlocker a(ChB_HintEnab), b(ChB_zusBeton);
        ChB_HintEnab->setChecked(true);
        ChB_zusBeton->setChecked(false);
    }
    // Limit and calculation option are set before SwitchAdditionalConcrete, whose single
    // designOptionsChanged report then covers all three restored values.
    ds_.HintEnab = 1;
    ds_.AllowedUtilisation = 1.0f;
    ds_.CalcOption = CalculationOption::Assessment;
    ApplyHintSetting();
    SwitchAdditionalConcrete(false);
    ShowReportOptions();
    if (selectStandardStyle)
        selectStandardStyle();
    if (writeSettings)
        writeSettings();
}

// ---- Options window ---------------------------------------------------------

TFormOption::TFormOption(DesignState& ds, Services& sv, QWidget* parent)
    : QDialog(parent), ds_(ds)
{
    setObjectName(QStringLiteral("FormOption"));
    setWindowTitle(QStringLiteral("Optionen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(594, 531);
    // Wide enough for the longest page name of the three languages.
    LB_Option = Make<QListWidget>(this, "LB_Option", {8, 8, 124, 470});
    LB_Option->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LB_Option->addItems({QStringLiteral("Standardwerte"), QStringLiteral("Erscheinungsbild")});
    GrB_Option = Make<QGroupBox>(this, "GrB_Option", {136, 8, 452, 470});
    BitBtn_Save = Make<QPushButton>(this, "BitBtn_Save", {366, 492, 106, 30});
    BitBtn_Save->setText(QStringLiteral("Speichern"));
    BitBtn_Close = Make<QPushButton>(this, "BitBtn_Close", {480, 492, 106, 30});
    BitBtn_Close->setText(QStringLiteral("Schliessen"));
    for (QPushButton* b : {BitBtn_Save, BitBtn_Close})
        b->setAutoDefault(false);
    skin_ = new TFormOptionSkin(GrB_Option);
    values_ = new TFormOptionStWerte(ds, sv, GrB_Option);
    // The callback is looked up when it is called, so one assigned to the window after
    // construction still reaches the page.
    values_->writeSettings = [this] { if (writeSettings) writeSettings(); };
    values_->selectStandardStyle = [this] {
        // The list has to be filled first, as an empty one has no row to select.
        skin_->FillStyleList();
        skin_->LB_Skins->setCurrentRow(kStandardStyleIndex);
    };
    connect(LB_Option, &QListWidget::itemClicked, this, [this] { LB_OptionClick(); });
    // Covers the keyboard and rows set by code, while itemClicked covers a click on the row
    // already current. A click on another row can run the handler twice, which gives the same
    // result.
    connect(LB_Option, &QListWidget::currentRowChanged, this, [this] { LB_OptionClick(); });
    connect(BitBtn_Save, &QPushButton::clicked, this, [this] { BitBtn_SaveClick(); });
    connect(BitBtn_Close, &QPushButton::clicked, this, [this] { BitBtn_CloseClick(); });
    FormOption = this;
}

TFormOption::~TFormOption()
{
    // The pages have no parent, so nothing else deletes them. Content already moved belongs to the
    // group box and goes with the dialog; content not yet moved goes with its page.
    delete skin_;
    delete values_;
    if (FormOption == this)
        FormOption = nullptr;
}

bool TFormOption::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TFormOption::FormActivate()
{
    // Each activation of the window returns to the first page. The direct call after it is needed
    // when row 0 is already current, since no change is signalled then.
    LB_Option->setCurrentRow(0);
    LB_OptionClick();
}

void TFormOption::LB_OptionClick()
{
    switch (LB_Option->currentRow()) {
    case 1:
        // Shown before FillStyleList, because MoveInto carries the present visibility over to the
        // new parent.
        skin_->LB_Skins->show();
        BitBtn_Save->show();
        values_->GrB_StWerte->hide();
        skin_->FillStyleList();
        skin_->LB_Skins->setCurrentRow(ds_.SkinN);
        break;
    case 0:
        skin_->LB_Skins->hide();
        values_->GrB_StWerte->show();
        BitBtn_Save->hide();
        // Signals are not blocked here: if the tick differs from the state, ChB_HintEnabClick
        // runs, sets the same value again and writes the settings.
        values_->ChB_HintEnab->setChecked(ds_.HintEnab == 1);
        values_->ShowReportOptions();
        values_->FillYieldStrengthList();
        break;
    default:
        break;
    }
}

void TFormOption::BitBtn_SaveClick()
{
    const int index = skin_->LB_Skins->currentRow();
    // No style chosen: nothing to store, the window stays.
    if (index < 0 || index >= skin_->LB_Skins->count())
        return;
    // Name and index are stored together and before writeSettings runs, and the restart comes
    // last, after the settings are written and the window is closed.
    ds_.Skin = skin_->LB_Skins->item(index)->text();
    ds_.SkinN = index;
    if (writeSettings)
        writeSettings();
    close();
    if (restartProgram)
        restartProgram();
}

void TFormOption::BitBtn_CloseClick()
{
    if (writeSettings)
        writeSettings();
    close();
}

} // namespace brevanto
