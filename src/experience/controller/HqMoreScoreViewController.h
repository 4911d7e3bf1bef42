#pragma once

#include "experience/HqSiginInHistoryCache.h"
#include "experience/core/IntegralItem2.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class HqCalendarViewController;
class HqLevelHeaderView;
class UILabel;
class ZqMeterView;
struct UserLevelInfo;

// The current user's level (the avatar and the level summary its creator gives) above every
// way of earning points. The sign-in row's history button opens the month calendar on a dimmed
// panel over the screen. The summary follows "ChangeSignInUserInfoByGetScore", so it catches
// up when a sign-in or a claim elsewhere changed the user's points.
//
// Made, the screen asks for this month's sign-ins unless today is stored as signed; the item
// list is asked at every appearance. Each request runs on the low-priority global queue and its
// result comes back on the main queue; a month answered after the screen has closed is still
// stored. Main thread.
class HqMoreScoreViewController : public ZqBaseViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate {
public:
    static constexpr qreal kRowHeight = 44;
    // The table's top below the navigation header.
    static constexpr qreal kTableTop = 131;

    HqMoreScoreViewController();
    ~HqMoreScoreViewController() override;

    // The summary shown until a level notice arrives; set before the view loads.
    void setAvatarImage(const UIImage& image) { m_avatarImage = image; }
    void setMStrLevel(const QString& level) { m_strLevel = level; }
    void setMStrGrade(const QString& grade) { m_strGrade = grade; }
    void setMProgress(double progress) { m_progress = progress; }
    const QString& mStrLevel() const { return m_strLevel; }
    const QString& mStrGrade() const { return m_strGrade; }
    double mProgress() const { return m_progress; }

    const QStringList& signInIndex() const { return m_signInIndex; }
    const QList<ActionItemExt>& actionItemArray() const { return m_actionItemArray; }
    HqLevelHeaderView* levelHeader() const { return m_levelHeader; }
    UILabel* mLabGradePoint() const;
    ZqMeterView* mMeterViewGrade() const;
    UILabel* mLabGrade() const;
    UITableView* mTableView() const { return m_tableView; }
    UIView* historyView() const { return m_historyView; }
    HqCalendarViewController* calendarVC() const { return m_calendarVC; }

    // The sign-in row's history button: a new calendar of this month on the history panel.
    void onSiginInHistory();
    // The level notice: the current user's new level, bar and points; another user's is ignored.
    void notifyChangeSignInUserInfo(const UserLevelInfo& info);

    // UITableViewDataSource, UITableViewDelegate
    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    void initData() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void initServiceData() override;
    void viewWillAppear(bool animated) override;

private:
    void requestSignInList();
    void requestItemList();
    void handleItemList(const std::shared_ptr<RequestResult>& result);

    HqSiginInHistoryCache m_siginCache;
    UIImage m_avatarImage;
    QString m_strLevel;
    QString m_strGrade;
    double m_progress = 0;
    QStringList m_signInIndex;
    QList<ActionItemExt> m_actionItemArray;
    HqLevelHeaderView* m_levelHeader = nullptr;          // owned by view()
    UITableView* m_tableView = nullptr;                  // owned by view()
    UIView* m_historyView = nullptr;                     // owned by view()
    QPointer<HqCalendarViewController> m_calendarVC;     // a child controller, the latest opening's
    NotificationObservers m_observers;
};
