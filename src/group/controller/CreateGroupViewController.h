#pragma once

#include "group/core/GroupInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/NotificationObservers.h"
#include "platform/Clock.h"

#include "uikit/UIButton.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <cstdint>


// Where the login user creates a group: a name (35 UTF-16 units), an introduction (255) and who
// may join. Submitting validates the form, creates the group over REST on a global queue,
// stores it, logs the client into it over the IM link and announces the changed group list
// (2630); then the screen waits up to 55 s for the IM login answer (2650) of that group and,
// on success, gives its place to the add-members screen of the new group. Main thread.
class CreateGroupViewController : public ZqBaseViewController,
                                  public UITextViewDelegate,
                                  public UIGestureRecognizerDelegate {
public:
    enum Tag : int { kNameTag = 231, kDescTag = 232, kAllowAllTag = 251, kNeedAuthTag = 252, kNotAllowedTag = 253 };
    static constexpr qsizetype kNameLimit = 35;
    static constexpr qsizetype kDescLimit = 255;
    static constexpr std::chrono::seconds kLoginTimeout{55};
    static constexpr double kCreatingSeconds = 60;

    CreateGroupViewController() = default;
    ~CreateGroupViewController() override;

    UIScrollView* scrlView() const { return m_scrlView; }
    UITextField* groupNameTextField() const { return m_groupNameTextField; }
    UITextView* groupDescTextView() const { return m_groupDescTextView; }
    UILabel* groupNameLabel() const { return m_groupNameLabel; }
    UILabel* groupDescLabel() const { return m_groupDescLabel; }
    HUDPanelView* processHUD() const { return m_processHUD; }
    quint32 dwCreateGroupId() const { return m_dwCreateGroupId; }
    qint32 eLastPerm() const { return m_eLastPerm; }
    const QList<UIButton*>& btnArray() const { return m_btnArray; }
    UIView* txtVwLastEdit() const { return m_txtVwLastEdit; }
    bool isWaitingForLogin() const { return m_timeout != 0; }

    static qsizetype getInputLimit(int tag);
    static qint32 getJoinPermByTag(int tag);

    void loadView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    // The keyboard is watched only while the screen shows.
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void rightHeaderButtonClick(UIButton* button) override;

    void onCheckJoinPerm(UIButton* sender);
    void updateOptionChecked();
    static void setButtonCheckedImage(UIButton* button, bool checked);
    bool checkInputValid();

    void showMsg(const QString& text, double autoHideDelay);
    void showMsg(const QString& text, bool whileDisplaying, double autoHideDelay);
    void errorMsgOnClose();
    void onClose();

    // The form ends at the keyboard's top while the keyboard shows (the input being edited
    // scrolled to the top), and fills the room below the header again once it hides.
    void keyboardWillChangeFrame(const platform::Notification& notification);
    void OffsetScrollview(UIView* view);
    void hideTheKeyboard();
    void handleSingleTap();
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    bool shouldChangeTextInRange(UITextView* textView, NSRange range, const QString& replacement) override;

private:
    void buildForm();
    // The room below the navigation header, less the keyboard's height.
    QRectF formFrame(qreal keyboardHeight);
    void handleNotify(const platform::Notification& notification);
    void onNewGroupLogined(quint32 gid, std::int64_t status);
    void setBackSwipeEnabled(bool enabled);
    void cancelTimeout();

    QPointer<UIScrollView> m_scrlView;
    QPointer<UITextField> m_groupNameTextField;
    QPointer<UITextView> m_groupDescTextView;
    QPointer<UILabel> m_groupDescLabel;
    QPointer<UILabel> m_groupNameLabel;
    QPointer<HUDPanelView> m_processHUD;
    quint32 m_dwCreateGroupId = 0;
    QPointer<UIView> m_txtVwLastEdit;
    qint32 m_eLastPerm = 0;
    QList<UIButton*> m_btnArray; // owned by the scroll view
    QStringList m_btnTitle;
    platform::Clock::TimerId m_timeout = 0;
    platform::Clock::TimerId m_close = 0;
    NotificationObservers m_observers;
};
