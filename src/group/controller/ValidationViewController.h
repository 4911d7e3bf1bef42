#pragma once

#include "group/controller/GroupVerifyTextView.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"
#include "platform/Clock.h"

#include "uikit/NSAttributedString.h"

#include <QPointer>

class HUDPanelView;
class UILabel;

// Where the user writes the request text for joining a group whose managers check each
// request (at most 50 UTF-16 units), sends it over the IM link and waits up to 60 s for the
// answer (event 2605, whichever group it names: one request screen is open at a time). A
// success leaves the screen 1.5 s later. Main thread.
class ValidationViewController : public ZqBaseViewController, public GrowingTextViewDelegate {
public:
    static constexpr qsizetype kMaxLength = 50;
    static constexpr std::chrono::seconds kTimeout{60};
    static constexpr double kMessageSeconds = 1.5;

    ValidationViewController() = default;
    ~ValidationViewController() override;

    const QString& groupId() const { return m_groupId; }
    void setGroupId(const QString& gid) { m_groupId = gid; }
    GroupVerifyTextView* validationTextView() const { return m_validationTextView; }
    UILabel* countLabel() const { return m_countLabel; }
    HUDPanelView* processHUD() const { return m_processHUD; }
    bool isWaiting() const { return m_timeout != 0; }

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;

    void growingTextViewDidChange(GrowingTextView* textView) override;
    static NSAttributedString settingCountWithNum(qint64 count, qint64 overLimit);
    void rightHeaderButtonClick(UIButton* button) override;
    void errorMsg();
    void gotoPrePage();

private:
    void handleNotify(const platform::Notification& notification);
    void onAnswer(std::uint32_t code, std::int64_t status, const QString& message);
    void cancelTimeout();

    QString m_groupId;
    QPointer<GroupVerifyTextView> m_validationTextView;
    QPointer<UILabel> m_countLabel;
    QPointer<HUDPanelView> m_processHUD;
    platform::Clock::TimerId m_timeout = 0;
    platform::Clock::TimerId m_leave = 0;
    NotificationObservers m_observers;
};
