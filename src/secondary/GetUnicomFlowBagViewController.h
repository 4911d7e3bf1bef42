#pragma once

#include "secondary/core/UnicomFlowBagNetRequest.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomPlaceholderTextField.h"

#include "foundation/event/NotificationObservers.h"

#include <QString>

class UIButton;
class UIControl;
class UILabel;
class UIScrollView;

namespace platform {
struct Notification;
}

// The page where a user claims the mobile carrier's data bundle once with their mobile number:
// the campaign's picture, the number field, the claim button (off once claimed, which the page
// asks the server at opening), a line for the server's refusal and the introduction. It owns
// its requests, which go when it goes, and drops the promotion's shared request manager then.
// Main thread.
class GetUnicomFlowBagViewController : public ZqBaseViewController, public CustomPlaceholderTextFieldFacade {
public:
    // 11 digits of the mobile carriers' number ranges.
    static inline const QString kMobileNumberPattern =
        QStringLiteral("^((13[0-9])|(14[57])|(15[0-9])|(18[02-35-9]))\\d{8}$");
    static constexpr qsizetype kMaxMobileNumberLength = 11;

    ~GetUnicomFlowBagViewController() override;

    // Whether the text is a mobile number the campaign takes.
    static bool isMobileNumber(const QString& text);

    void initNavigationHeader() override;
    void initContentView() override;
    void initServiceData() override;
    void removeObjectsBeforeClose() override;

    void changeBtnState();
    void addObserverForUIKeyboard();
    void removeObserverForUIKeyboard();
    void keyboardWillChange(const platform::Notification& notification);
    void getUnicomFlowBag();
    void onPressClientAreaBackground();

    std::optional<QColor> placeholderTextColorOfCustomPlaceholderTextField(CustomPlaceholderTextField*) override;
    std::optional<QFont> placeholderFontOfCustomPlaceholderTextField(CustomPlaceholderTextField*) override;
    std::optional<QRectF> placeholderRectForBounds(const QRectF& bounds, CustomPlaceholderTextField*) override;

    UIControl* ctrlClientArea() const { return m_ctrlClientArea; }
    CustomPlaceholderTextField* inputTextField() const { return m_inputTextField; }
    UIButton* btnGotFlowBag() const { return m_btnGotFlowBag; }
    UILabel* lblErrorMsg() const { return m_lblErrorMsg; }
    bool isReceivedFlowBag() const { return m_isReceivedFlowBag; }
    // Once the bundle is claimed, the number typed has done its work: leaving asks nothing.
    bool keepsTypedTextOnLeaving() const override { return m_isReceivedFlowBag; }
    // Whether the page still waits for the server to say if the user has claimed.
    bool isAskingWhetherClaimed() const { return m_judgeOperation != nullptr; }
    UIScrollView* myScrollView() const { return m_myScrollView; }

private:
    void dropRequests();

    UIControl* m_ctrlClientArea = nullptr;                 // owned by the scroll view
    CustomPlaceholderTextField* m_inputTextField = nullptr; // owned by the scroll view
    UIButton* m_btnGotFlowBag = nullptr;                   // owned by the scroll view
    UILabel* m_lblErrorMsg = nullptr;                      // owned by the scroll view
    UIScrollView* m_myScrollView = nullptr;                // owned by the view
    bool m_isReceivedFlowBag = false;
    UnicomFlowBagNetRequest::OperationPtr m_judgeOperation;
    UnicomFlowBagNetRequest::OperationPtr m_applyOperation;
    NotificationObservers m_keyboardObservers; // last, so its registrations go first
};
