#pragma once

#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "ui_framework/controller/UserModuleViewController.h"

#include <cstdint>
#include <functional>

class InputTextField;
class UIButton;

// After a pass-account login without a security mobile: the number is checked, an SMS code is
// sent to it, and the code screen binds it. An empty number skips the step; a malformed one
// never reaches the server. The screen never closes itself: its creator's blocks do that.
class BindMobileToZeltViewController : public UserModuleViewController {
public:
    using ScreenBlock = std::function<void(UIViewController* screen)>;

    BindMobileToZeltViewController(std::uint64_t uid, ScreenBlock bindSuccess, ScreenBlock bindCancel);

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;
    // Gives up the binding (the cancel block).
    void onClose() override;
    // The step has no way back but giving up: the back key gives it up as "放弃绑定" does,
    // through the creator's cancel block, and does nothing while the code is being requested.
    // It always answers that it took the key, so the screen is never dismissed bare.
    bool closeForBackKey() override;

    // "下一步".
    void onSubmit();

    InputTextField* phoneTextField() const { return m_phoneTextField; }
    UIButton* nextButton() const { return m_nextButton; }
    const RegisterLoadingOverlay& loadingView() const { return m_loadingView; }

private:
    void codeSent(bool success, const QString& message, const QString& phone);

    const std::uint64_t m_uid;
    const ScreenBlock m_bindSuccess;
    const ScreenBlock m_bindCancel;
    InputTextField* m_phoneTextField = nullptr; // owned by the view
    UIButton* m_nextButton = nullptr;           // owned by the header
    RegisterLoadingOverlay m_loadingView;
};
