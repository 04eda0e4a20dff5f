// The options, about, hint and update windows of the main window: created
// with it, reaching the internet check, the settings and the restart
// through the main window's seams.
#include "app/MainWindow.h"
#include "app/LanguageTexts.h"

#include "app/FormHint.h"
#include "app/FormOption.h"
#include "app/FormUber.h"
#include "app/FormUpdate.h"
#include "app/OnlineSettings.h"
#include "design/Defaults.h"
#include "pages/Form02_SchieneSchraube.h"
#include "project/DataModule.h"

#include "project/DataModule.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace brevanto {

void TForm00_Haupt::CreateShellWindows()
{
    const auto internet = [this] {
        return seams.checkInternetConnection ? seams.checkInternetConnection() : 1;
    };
    formOption_ = std::make_unique<TFormOption>(ds, sv_);
    formOption_->writeSettings = [this] { SaveSettings(); };
    formOption_->restartProgram = [this] { RestartProgram(); };
    formOption_->valuesPage()->hintControls = [this] { return HintControls(); };
    formOption_->valuesPage()->concreteListChanged = [this](bool from, bool to, const ConcreteClassChange& change) {
        MoveStoredConcreteClasses(from, to, change);
    };
    // An option changed while a value is still being typed on a page: the
    // value is the engineer's latest input and is stored first, so that the
    // kept design is looked up for the rows the pages show.
    formOption_->valuesPage()->designOptionsChanged = [this] {
        LeaveTypedValue();
        TakeUpDesignOfInputs();
    };

    formUber_ = std::make_unique<TFormUber>(ds);
    formUber_->checkInternetConnection = internet;
    formUber_->openAddress = [this](const QString& address) { OpenAddress(address); };

    formHint_ = std::make_unique<TFormHint>(ds);
    SetHintPictureService(formHint_.get());

    formUpdate_ = std::make_unique<TFormUpdate>(ds);
    formUpdate_->online = ReadOnlineSettings(programFolder_);
    formUpdate_->seams.checkInternetConnection = internet;
    formUpdate_->seams.showError = [this](const QString& text) {
        if (seams.showMessage)
            seams.showMessage(text);
    };
    formUpdate_->seams.terminate = [this] { EndWithoutQuestion(); };
}

void TForm00_Haupt::LeaveTypedValue()
{
    // The field keeps the focus of this window while the modal window on
    // top of it runs the command, so it has not been left: it is made to
    // leave now, once; the focus then rests where nothing is typed.
    QWidget* typing = focusWidget();
    if (!qobject_cast<QLineEdit*>(typing) || typing == E_FocusAus)
        return;
    if (isActiveWindow()) {
        E_FocusAus->setFocus(Qt::OtherFocusReason);
        return;
    }
    QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(typing, &leave);
    E_FocusAus->setFocus(Qt::OtherFocusReason);
}

void TForm00_Haupt::RestartProgram()
{
    // Anything the exit of a typed value has to say is said before the
    // program that follows begins to wait.
    LeaveTypedValue();
    SaveSettings();
    QString project = DataModule1 ? DataModule1->workingFile() : QString();
    if (!QFileInfo(project).isFile())
        project.clear(); // a project in memory has no file to hand over
    if (seams.startSuccessor)
        seams.startSuccessor(project);
    EndWithoutQuestion();
}

void TForm00_Haupt::EndWithoutQuestion()
{
    LeaveTypedValue();
    SaveSettings();
    if (DataModule1)
        DataModule1->CloseConnection();
    if (seams.exitProgram)
        seams.exitProgram();
}

void TForm00_Haupt::ForgetShellWindows()
{
    formUpdate_.reset();
    formHint_.reset();
    formUber_.reset();
    formOption_.reset();
}

QList<QWidget*> TForm00_Haupt::HintControls() const
{
    QList<QWidget*> controls{SpBtn_PrjOpen, SpBtn_PrjNew,  SpBtn_Save,    SpBtn_SaveAs, SpBtn_Calc,
                             SpBtn_Print,   SpBtn_Doc,     SpBtn_Cad,     SpBtn_Option, SpBtn_Lng,
                             SpBtn_Update,  SpBtn_Info,    SpBtn_Help,    SpBtn_WWW,    SpBtn_Exit,
                             SpBtn_ZoomIn,  SpBtn_ZoomOut, SpBtn_Dxf,     SpBtn_Konsolen};
    if (form02_)
        controls.append(form02_->ChB_ZusSchAnker);
    return controls;
}

void TForm00_Haupt::SetAdditionalConcreteTick(bool checked)
{
    // Setting the tick here must not run its handler: the caller is the
    // rebuild of the concrete class list that the handler would start.
    if (!FormOptionStWerte)
        return;
    const QSignalBlocker quiet(FormOptionStWerte->ChB_zusBeton);
    FormOptionStWerte->ChB_zusBeton->setChecked(checked);
}

void TForm00_Haupt::MoveStoredConcreteClasses(bool fromAdditional, bool toAdditional,
                                              const ConcreteClassChange& change)
{
    QString message;
    if (DataModule1)
        message = DataModule1->ConcreteClassesReplacedText(
            DataModule1->MoveConcreteClasses_Menu03_Beton(fromAdditional, toAdditional));
    // Without a project file the current position alone is named.
    if (message.isEmpty() && change.replaced)
        message = DataModuleText("MsgConcreteClassReplaced", ds.Language >= 0 && ds.Language <= 2 ? ds.Language : 0)
                      .arg(change.chosen + QStringLiteral(" → ") + change.now);
    if (!message.isEmpty() && seams.showMessage)
        seams.showMessage(message);
}

void TForm00_Haupt::ClearOptionPagesFilled()
{
    if (FormOptionSkin)
        FormOptionSkin->PageFilled = false;
    if (FormOptionStWerte)
        FormOptionStWerte->PageFilled = false;
}

} // namespace brevanto
