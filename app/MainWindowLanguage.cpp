// The language routines and the language menu. A switch puts every window
// into the new language and refills what is already on screen (message
// list, position tree, the pages' lists) on the entries the user chose; the
// project, the current position, the loads and every other input stay as
// they are, and no table row is written.
#include "app/MainWindow.h"

#include "app/LanguageTexts.h"
#include "widgets/CategoryPanel.h"
#include "design/InputChecks.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form08_Ergebnis.h"
#include "project/DataModule.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace brevanto {

void TForm00_Haupt::ApplyTextsGerman()
{
    ApplyLanguageTexts(ds, 0, ds.Firma_Nom, QApplication::topLevelWidgets());
}

void TForm00_Haupt::ApplyTextsEnglish()
{
    ApplyLanguageTexts(ds, 1, ds.Firma_Nom, QApplication::topLevelWidgets());
}

void TForm00_Haupt::ApplyTextsChinese()
{
    ApplyLanguageTexts(ds, 2, ds.Firma_Nom, QApplication::topLevelWidgets());
}

QPoint TForm00_Haupt::LanguageMenuPoint() const
{
    // Window position with its frame, the button's within the tool bar.
    const QRect window = frameGeometry();
    return {window.left() + SpBtn_Lng->x() + 8,
            window.top() + SpBtn_Lng->y() + Panel_SpBtn->height() + 20};
}

void TForm00_Haupt::SpBtn_LngClick()
{
    PopupMenu_Lng->popup(LanguageMenuPoint());
}

void TForm00_Haupt::Deutsch1Click() { SwitchLanguage(UiLanguage::German); }
void TForm00_Haupt::English1Click() { SwitchLanguage(UiLanguage::English); }
void TForm00_Haupt::Chinesisch1Click() { SwitchLanguage(UiLanguage::Chinese); }

void TForm00_Haupt::SwitchLanguage(int language)
{
    // 1. Only the item picked last carries the check mark.
    for (QAction* item : {Deutsch1, English1, Chinesisch1})
        item->setCheckable(true);
    Deutsch1->setChecked(language == UiLanguage::German);
    English1->setChecked(language == UiLanguage::English);
    Chinesisch1->setChecked(language == UiLanguage::Chinese);

    // A value being typed is stored and written by its own exit, as on any
    // other command, before the switch holds back the row writes.
    if (QWidget* focused = QApplication::focusWidget();
        qobject_cast<QLineEdit*>(focused) && focused != E_FocusAus)
        E_FocusAus->setFocus(Qt::OtherFocusReason);

    // The layout steps of the pages rerun their exit handlers: what they
    // would write is what the file holds already.
    TDataModule1::RowWriteGuard hold(DataModule1);

    // 2. Panels collapse in order; only open ones run their collapse handler.
    for (int n = 1; n <= 10; ++n)
        categoryPanel(n)->collapse();
    // 3., 4.
    ds.Language = language;
    if (language == UiLanguage::German) ApplyTextsGerman();
    else if (language == UiLanguage::English) ApplyTextsEnglish();
    else ApplyTextsChinese();
    // 5. to 8.
    SetCaptionBase();
    RefreshLanguageLists();
    SaveSettings();
    RedrawChannelViews();
}

void TForm00_Haupt::RefreshLanguageLists()
{
    // 1. The message list in the new language.
    RunInputChecks(ds, sv_);
    // 2., 3. Header and add row of the position tree.
    RebuildPositionTreeForLanguage();
    // 4., 5. The lists from their text fields on the index they stood on;
    // the load page (last) lays itself out for the arrangement it shows and
    // renames its rows, keeping rows, values, order and count.
    form02_->RebuildLanguageLists();
    form03_->RebuildLanguageLists();
    form05_->RebuildLanguageLists();
    form06_->RebuildLanguageLists();
    form07_->RebuildLanguageLists();
    // The option number of the summary keeps its gap after the new caption.
    form08_->PlaceOptionNumber();
    // 6.
    E_FocusAus->setFocus(Qt::OtherFocusReason);
}

void TForm00_Haupt::RebuildPositionTreeForLanguage()
{
    // Header and add row in the new language; every position name, the
    // current position and a project name in the header stay.
    form01_->RefreshLanguage();
}

} // namespace brevanto
