#pragma once
// The about box: the maker's picture and contact block, the program's file
// version and, in English, the contact blocks of the group. Its e-mail and
// web lines open the mail program or the browser once the internet check
// has found the computer online.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace brevanto {

struct DesignState;

class TFormUber : public QDialog {
    Q_OBJECT
public:
    explicit TFormUber(const DesignState& ds, QWidget* parent = nullptr);
    ~TFormUber() override;

    void FormCreate();
    void FormActivate();
    void Button1Click();
    void Label19Click();
    void Label20Click();
    void Label21Click();
    void Label22Click();
    void Label29Click();
    void Label30Click();

    // The address each contact line opens.
    static QString ContactAddress(const QString& line);

    std::function<int()> checkInternetConnection; // 0 online, 1 offline
    std::function<void(const QString& address)> openAddress;

    QLabel* Image2;
    QWidget *Panel_Hersteller, *Panel_Vertrieb, *Panel_Ersteller, *Panel_En;
    QLabel *Label19, *Label20, *Label21, *Label22, *Label29, *Label30, *Label39;
    QPushButton* Button1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void OpenContact(QLabel* line);
    void SetOuterHeight(int height);
    const DesignState& ds_;
};

extern TFormUber* FormUber;

} // namespace brevanto
