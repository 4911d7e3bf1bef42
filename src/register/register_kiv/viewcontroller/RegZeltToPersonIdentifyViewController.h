#pragma once

#include "register/register_kiv/viewcontroller/RegisterKeyboardLift.h"
#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UITextField.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class InputTextField;
class UIButton;
class UILabel;

// A person whose identity the check found free names a new pass account and its password; the
// account is made on the account platform and bound to the identity in one request. One
// blowfish text, made when the screen is, goes with every attempt. "已有帐号" opens the binding
// of an existing account instead. Either way the screen ends by handing one result to
// `completeRegZelt`; the opener closes it. Closing the screen cancels a running registration.
class RegZeltToPersonIdentifyViewController : public ZqBaseViewController, private UITextFieldDelegate {
public:
    using CompleteBlock = std::function<void(RegZeltToPersonIdentifyViewController* screen, const QVariantMap& result)>;
    using CancelBlock = std::function<void(RegZeltToPersonIdentifyViewController* screen)>;

    RegZeltToPersonIdentifyViewController(const QString& userName, const QString& personId);
    ~RegZeltToPersonIdentifyViewController() override;

    void setCompleteRegZelt(CompleteBlock block) { m_completeRegZelt = std::move(block); }
    // Kept for the opener; the back button pops the screen without it.
    void setCancelRegZelt(CancelBlock block) { m_cancelRegZelt = std::move(block); }
    // "name", "idcardno", "blowfish"; after a registration also "username", "password",
    // "kiv_uid", "wem_uid", "ticket" and an empty "sid". Held in memory only.
    const QVariantMap& dictionaryResult() const { return m_dictionaryResult; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void initNavigationHeader() override;
    void initContentView() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

    // "完成".
    void onSubmit();
    void onExistAccountClick();
    void onProvisionClick();

    InputTextField* accountField() const { return m_accountField; }
    UITextField* passwordField() const { return m_passwordField; }
    UITextField* repeatField() const { return m_repeatField; }
    UILabel* takenTipLabel() const { return m_takenTip; }
    UIView* existAccountLink() const { return m_existAccountLink; }
    const RegisterLoadingOverlay& loadingView() const { return m_loadingView; }

private:
    void registrationAnswered(bool success, const QString& message, const QVariantMap& reply);
    void showNameTaken(bool taken);
    void endEditing();

    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    bool textFieldShouldClear(UITextField* field) override;
    bool textFieldShouldReturn(UITextField* field) override;

    QVariantMap m_dictionaryResult;
    CompleteBlock m_completeRegZelt;
    CancelBlock m_cancelRegZelt;
    HTTPRequestOperation::Ptr m_hoRegToIdentify;
    RegisterLoadingOverlay m_loadingView;
    InputTextField* m_accountField = nullptr; // owned by the content view
    UITextField* m_passwordField = nullptr;   // owned by the content view
    UITextField* m_repeatField = nullptr;     // owned by the content view
    UILabel* m_takenTip = nullptr;            // owned by the content view
    UIView* m_existAccountLink = nullptr;     // owned by the content view
    std::unique_ptr<RegisterKeyboardLift> m_keyboardLift;
};
