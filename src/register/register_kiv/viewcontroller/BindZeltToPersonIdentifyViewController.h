#pragma once

#include "register/register_kiv/viewcontroller/RegisterKeyboardLift.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIImage.h"
#include "uikit/UITextField.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class InputTextField;
class UIButton;
class YbSecurityCenterLoginClient;
class YbVexoSecurityCenterLoginAgent;

// A person whose identity the check found free binds a pass account they already have: a
// security-centre login with account, password and (when the centre asks) a captcha, then the
// office platform's cookie login, then the binding of the account to the identity with the
// cookie login's session. The result (nine keys, "sid" empty) goes to `completeBindZelt`; it
// holds the clear password and stays in memory. A failed cookie login or binding starts the
// agent again, so the next "完成" begins afresh; no cookie outlives the attempt it came from.
class BindZeltToPersonIdentifyViewController : public ZqBaseViewController, private UITextFieldDelegate {
public:
    using CompleteBlock = std::function<void(BindZeltToPersonIdentifyViewController* screen, const QVariantMap& result)>;
    using CancelBlock = std::function<bool(BindZeltToPersonIdentifyViewController* screen)>;

    BindZeltToPersonIdentifyViewController(const QString& userName, const QString& idCardno);
    ~BindZeltToPersonIdentifyViewController() override;

    void setCompleteBindZelt(CompleteBlock block) { m_completeBindZelt = std::move(block); }
    // Asked before the back button closes the screen; false keeps it.
    void setCancelBindZelt(CancelBlock block) { m_cancelBindZelt = std::move(block); }
    const QVariantMap& dictionaryResult() const { return m_dictionaryResult; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void initNavigationHeader() override;
    void initContentView() override;
    void leftHeaderButtonClick(UIButton* button) override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

    // "完成" and the last return key.
    void onSubmit();
    // The forgotten-password link.
    void onForgetPassword();

    InputTextField* accountField() const { return m_accountTF; }
    InputTextField* passwordField() const { return m_secretTF; }
    InputTextField* captchaField() const { return m_captchaTF; }
    UIButton* captchaButton() const { return m_captchaButton; }
    const RegisterLoadingOverlay& loadingView() const { return m_hud; }

private:
    friend class BindZeltSecurityCenterClient;

    // The security centre's reports (through the client).
    void didInitWithCaptchaData(const std::optional<QByteArray>& captcha);
    void didFailToInit(const QString& reason);
    void didManualGetCaptchaData(const QByteArray& captcha);
    void didFailToManualGetCaptcha(const QString& reason);
    void didLoginAndGetCookie(const QString& cookie);
    void didFailToLogin(const QString& reason, bool passwordError, const std::optional<QByteArray>& captcha);
    void didInterruptLoginWithCaptchaData(const QByteArray& captcha);
    void didFailToInitForLogin(const QString& reason);

    void bindAccount(const QString& cookie);
    void cookieLoginAnswered(bool success, const QString& message, const QVariantMap& info);
    void bindAnswered(bool success, const QString& message, const QVariantMap& reply);
    // Starts the agent again and ends the attempt with the message.
    void failAttempt(const QString& message);
    void setCaptchaImage(const UIImage& image);
    void hiddenCaptchaAera(bool hidden);
    void resignFirstResponderAll();
    static QString trimmed(const QString& text);

    // The keyboard: only the captcha field moves the form, and only as far as its bottom needs.
    void keyboardWillChangeFrame(const QVariantMap& info);
    void changeHeight();

    void textFieldDidBeginEditing(UITextField* field) override;
    void textFieldDidEndEditing(UITextField* field) override;
    bool textFieldShouldReturn(UITextField* field) override;

    QVariantMap m_dictionaryResult;
    CompleteBlock m_completeBindZelt;
    CancelBlock m_cancelBindZelt;
    std::shared_ptr<YbSecurityCenterLoginClient> m_client;
    std::shared_ptr<YbVexoSecurityCenterLoginAgent> m_agentForVexoLogin;
    QString m_cookieVexoLogin; // a secret: never logged
    UIImage m_captchaImage;
    RegisterLoadingOverlay m_hud;
    InputTextField* m_accountTF = nullptr; // owned by the content view
    InputTextField* m_secretTF = nullptr;  // owned by the content view
    InputTextField* m_captchaTF = nullptr; // owned by the content view
    UIButton* m_captchaButton = nullptr;   // owned by the content view
    UIView* m_contentView = nullptr;       // owned by the view
    std::unique_ptr<RegisterKeyboardLift> m_keyboardLift;
    // The last keyboard frame change; none once the keyboard was hidden from here.
    std::optional<QRectF> m_keyboardEndBounds;
    double m_keyboardDuaration = 0;
    UIViewAnimationOptions m_keyboardAnimationCurve;
    platform::ObserverToken m_keyboardObservation;
};
