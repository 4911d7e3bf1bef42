#pragma once

#include "experience/HqSiginInHistoryCache.h"
#include "experience/core/IntegralItem2.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

class HUDPanelView;
class HqCalendarViewController;
class UILabel;
struct SignInInfo;
class UIScrollView;

// The daily sign-in: opening the screen signs the current user in for today at once (when the
// network is reachable), then shows the result, the month's calendar with its signed days and
// their count, the progress toward the month's attendance reward and the other ways of earning
// points. A level-up offers the prize draw; a sign-in done now or earlier today removes the
// floating sign-in button.
//
// Each request runs on the low-priority global queue and its result comes back on the main
// queue. What a result changes outside the screen (the flower count, the floating button, the
// stored month, the level notice) happens even when the screen has closed; its views are
// updated only while it lives. Main thread.
class HqSingnInViewController : public ZqBaseViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UIAlertViewDelegate {
public:
    static constexpr qreal kRowHeight = 44;

    HqSingnInViewController();
    ~HqSingnInViewController() override;

    HqCalendarViewController* calendarVC() const { return m_calendarVC; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    UILabel* mLabSignInCount() const { return m_labSignInCount; }
    UILabel* mLabSignInSuccess() const { return m_labSignInSuccess; }
    UILabel* mLabContinuous() const { return m_labContinuous; }
    UITableView* mTableView() const { return m_tableView; }
    const QList<ActionItemExt>& actionItemArray() const { return m_actionItemArray; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }
    UIAlertView* levelUpAlert() const { return m_levelUpAlert; }
    std::uint64_t signUpatetime() const { return m_signUpatetime; }
    std::uint32_t fullSignPercent() const { return m_fullSignPercent; }

    // The attendance text of the month's "FULLSIGN" item; `daysLeft` days remain in the month.
    static QString attendanceText(const ActionItemExt& fullSign, std::uint32_t percent, int daysLeft);
    // Days after the date's day to the end of its month (0 on the last day).
    static int daysLeftInMonth(const QDate& date);
    // The month "yyyy-MM" of a sign-in date, or the device's month without a usable date.
    static QString monthOfSignDay(const QString& signDay);
    // Signed days of a 33-entry month index: the "1"s of days 1 to 31.
    static int signedDaysOfIndex(const QStringList& index);

    // UITableViewDataSource, UITableViewDelegate
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    // UIAlertViewDelegate: "抽奖" (index 1) pushes the prize draw.
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

protected:
    void initNavigationHeader() override;
    void initContentView() override;
    void initServiceData() override;
    void viewWillAppear(bool animated) override;

private:
    void buildContent();
    void showCount(int days);
    void showSignInResult(const std::shared_ptr<RequestResult>& result);
    void showSuccessText(const SignInInfo& record);
    void handleSignInList(const std::optional<QStringList>& index, qsizetype records);
    void handleItemList(const std::shared_ptr<RequestResult>& result);
    void showLevelUpAlert();

    void execSignIn();
    // The month list, the user's level and the item list, at the same time; the month is
    // stored and the level posted even when the screen has gone.
    static void requestFollowUps(QPointer<HqSingnInViewController> screen, std::uint64_t uid, const QString& month);
    void requestItemList();

    void showMaskView(const QString& text);
    void hideMaskView();
    static void sizeToFitAroundCenter(UILabel* label);

    HqSiginInHistoryCache m_siginCache;
    QPointer<HUDPanelView> m_maskViewLoad; // over view() while shown
    UIScrollView* m_contentScrollView = nullptr; // owned by view()
    HqCalendarViewController* m_calendarVC = nullptr; // a child controller
    UILabel* m_labSignInCount = nullptr;   // owned by the scroll view
    UILabel* m_labSignInSuccess = nullptr; // owned by the scroll view
    UILabel* m_labContinuous = nullptr;    // owned by the scroll view
    QList<ActionItemExt> m_actionItemArray;
    UITableView* m_tableView = nullptr; // owned by the scroll view
    QPointer<UIAlertView> m_levelUpAlert; // owned by its window while shown
    bool m_willAppearLoadItemList = false;
    std::uint64_t m_signUpatetime = 0;
    std::uint32_t m_fullSignPercent = 0;
};
