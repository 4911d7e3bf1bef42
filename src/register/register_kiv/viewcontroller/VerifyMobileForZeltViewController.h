#pragma once

#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "ui_framework/controller/UserModuleViewController.h"

#include "platform/Timer.h"

#include <cstdint>
#include <functional>

class InputTextField;
class UIButton;
class UILabel;

// The SMS code that binds the number as the pass account's security mobile. A countdown of
// 50 s (on the shared clock) runs from the screen's appearance and after each resend; when it
// ends the resend button takes the tip's place. "完成" without a code gives up at once; a
// refused code offers to type again or give up.
class VerifyMobileForZeltViewController : public UserModuleViewController {
public:
    using ScreenBlock = std::function<void(VerifyMobileForZeltViewController* screen)>;
    static constexpr int kCountdownSeconds = 50;

    void setUid(std::uint64_t uid) { m_uid = uid; }
    void setPhoneNumber(const QString& number) { m_phoneNumber = number; }
    void setBindSuccess(ScreenBlock block) { m_bindSuccess = std::move(block); }
    void setBindCancel(ScreenBlock block) { m_bindCancel = std::move(block); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void initNavigationHeader() override;
    void initContentView() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

    // "完成".
    void onSubmit();
    void resendVerifyCode();
    void beginTimer();

    int timeCount() const { return m_timeCount; }
    bool isCountingDown() const { return m_countdownTimer.isActive(); }
    InputTextField* verifyCodeTextField() const { return m_verifyCodeTextField; }
    UILabel* tipLabel() const { return m_tipLabel; }
    UIButton* resendButton() const { return m_resendBtn; }
    UIButton* doneButton() const { return m_doneButton; }
    const RegisterLoadingOverlay& loadingView() const { return m_loadingView; }

private:
    void timerFlow();
    void showCount();
    void bindAnswered(bool success, const QString& message);

    std::uint64_t m_uid = 0;
    QString m_phoneNumber;
    ScreenBlock m_bindSuccess;
    ScreenBlock m_bindCancel;
    int m_timeCount = kCountdownSeconds;
    platform::Timer m_countdownTimer;
    InputTextField* m_verifyCodeTextField = nullptr; // owned by the view
    UILabel* m_tipLabel = nullptr;                   // owned by the view
    UIButton* m_resendBtn = nullptr;                 // owned by the view
    UIButton* m_doneButton = nullptr;                // owned by the header
    RegisterLoadingOverlay m_loadingView;
};
