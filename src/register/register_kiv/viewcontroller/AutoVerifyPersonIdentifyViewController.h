#pragma once

#include "register/register_kiv/RegisterKivInterface.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "platform/NotificationCenter.h"

#include <vector>

class UIButton;
class UIImageView;
class UILabel;
class UITextField;

// The small rotated stamp at the right end of the title artwork.
class LogoImage : public UIView {
public:
    explicit LogoImage(const QPointF& origin);
};

// The identity check, the first screen of identity binding: name and ID-card number go to the
// university's records, and the answer leads on: bound already (log in with that account, or
// appeal), no match (manual review), or free (name a new account or bind an existing one; the
// result comes back here and goes to `completeBindZelt`). With a go-back block the screen has a
// header with a back button; with a go-login block the "已有帐号" link. `goBack` is called at
// most once: with the screen after the back button, with nothing when the screen went away
// otherwise, and never after a completion or a login with the bound account.
class AutoVerifyPersonIdentifyViewController : public ZqBaseViewController, private UIScrollViewDelegate {
public:
    static constexpr double kOriginalY = 210;

    AutoVerifyPersonIdentifyViewController(bool canBack, bool canGoToLogin);
    ~AutoVerifyPersonIdentifyViewController() override;

    void setGoBack(RegisterKivControllerInterface::GoBackBlock block) { m_goBack = std::move(block); }
    void setGoLogin(RegisterKivControllerInterface::ScreenBlock block) { m_goLogin = std::move(block); }
    void setGoLoginWithName(RegisterKivControllerInterface::NameBlock block) { m_goLoginWithName = std::move(block); }
    void setCompleteBindZelt(RegisterKivControllerInterface::ResultBlock block) { m_completeBindZelt = std::move(block); }

    QString inputName() const;
    QString inputIdNumber() const;
    void setInputName(const QString& name);
    void setInputIdNumber(const QString& number);

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void initNavigationHeader() override;
    void initContentView() override;
    void leftHeaderButtonClick(UIButton* button) override;

    // "验证".
    void onCheck();
    // Lays the title, fields, button and link out from the top position `y`.
    void changeTopTo(double y);
    // The top position at rest: 50 above `kOriginalY` on a 568-point screen, 90 on any other.
    static double adjustPoint();

    bool hasHeader() const { return m_bBack; }
    UIButton* checkButton() const { return m_btnCheck; }
    UILabel* haveAccountLink() const { return m_lblHaveAccount; }
    UIImageView* titleImage() const { return m_imgTitle; }
    const RegisterLoadingOverlay& loadingView() const { return m_loadingView; }

private:
    void checkAnswered(bool success, const QString& message, const QVariantMap& reply);
    void bindAlready(const QString& account);
    void bindFail();
    void gotoReg();
    void keyboardWillChangeFrame(const platform::Notification& note);
    void takeGoBack(UIViewController* screenOrNothing);
    void endEditing();

    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

    const bool m_bBack;
    const bool m_bGotoLogin;
    RegisterKivControllerInterface::GoBackBlock m_goBack;
    RegisterKivControllerInterface::ScreenBlock m_goLogin;
    RegisterKivControllerInterface::NameBlock m_goLoginWithName;
    RegisterKivControllerInterface::ResultBlock m_completeBindZelt;
    UITextField* m_txtInputName = nullptr;   // owned by m_viewInput
    UITextField* m_txtInputNumber = nullptr; // owned by m_viewInput
    UIView* m_viewInput = nullptr;           // owned by m_scrollview
    UIImageView* m_imgTitle = nullptr;       // owned by m_scrollview
    UIButton* m_btnCheck = nullptr;          // owned by m_scrollview
    UILabel* m_lblHaveAccount = nullptr;     // owned by m_scrollview; none without go-login
    LogoImage* m_imgLogo = nullptr;          // owned by m_scrollview
    UIImageView* m_bgImageView = nullptr;    // owned by the view
    UIScrollView* m_scrollview = nullptr;    // owned by m_bgImageView
    RegisterLoadingOverlay m_loadingView;
    HTTPRequestOperation::Ptr m_netCheck;
    std::vector<platform::ObserverToken> m_keyboardObservations; // last: goes before what it uses
};
