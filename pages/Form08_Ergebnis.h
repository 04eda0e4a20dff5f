#pragma once
// Side-bar result summary, docked into the result panel (side panel 8): the
// designations of the chosen anchor channel and T-bolt and the number of the
// calculation option. It has no input; the result window writes its values,
// and they stay until the next result window.

#include "pages/common/PageForm.h"

class QGroupBox;
class QLabel;

namespace brevanto {

class TForm08_Ergebnis : public PageForm {
    Q_OBJECT
public:
    explicit TForm08_Ergebnis(PageContext context);
    ~TForm08_Ergebnis() override;

    void InitPage();
    // The values the result window writes: the two designations, the
    // calculation option, the option number's left edge, and whether the
    // chosen profile passes (green designations) or fails (red).
    void ShowResult(const QString& channel, const QString& bolt, const QString& option, int optionLeft,
                    bool passes);
    // Puts the option number after the caption of the current language.
    void PlaceOptionNumber();
    bool setTextField(const QString&, int, const QString&) override { return false; }

    QGroupBox* GrB_Ergebnis;
    QLabel *L_Schiene, *L_Schiene_Bez, *L_Schraube, *L_Schraube_Bez, *L_BerechnungOption,
        *L_BerechnungOption_Bez;

private:
    int optionLeft_ = 176;
};

extern TForm08_Ergebnis* Form08_Ergebnis;

} // namespace brevanto
