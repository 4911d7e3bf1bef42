#pragma once

#include "sns/model/SNSPeople.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>

#include <memory>

class FansService;
class UIImageView;
class UILabel;

// The login user's fans, ten at a time, with a pull-up for the next page: each row the fan's
// avatar with a sex icon, the name and a follow button ("关注Ta", or "已关注" disabled when the
// login user follows the fan). The rows follow the login user's follows and unfollows while the
// screen is open. The first page is asked for while the screen is made; a loading picture shows
// until it arrives, then the list or "暂时没有同学关注你哦!". Made through
// ZqBaseViewController::create() and pushed. Main thread.
class MyFansCompleteViewController : public ZqBasePullRefreshTableViewController {
public:
    static inline const QString kLoadingText = QStringLiteral("加载中....");
    static inline const QString kNoFansText = QStringLiteral("暂时没有同学关注你哦!");
    static inline const QString kFailedText = QStringLiteral("获取粉丝失败!");

    MyFansCompleteViewController();
    ~MyFansCompleteViewController() override;

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void loadMoreData() override;

    const QList<YbQXPeopleFansPtr>& fansArray() const { return m_fansArray; }
    FansService* service();
    UIView* emptyView();
    UIImageView* loadingImageView() const { return m_loadingImageView; }
    UILabel* emptyLabel() const { return m_emptyLabel; }

    void startShowLoading();
    void stopShowLoading();
    void addObservers();
    void removeobservers();
    // The login user followed (unfollowed) somebody: [login user id, uid].
    void handleHaveNewFriend(const QVariantList& object);
    void handleNoMoreFriend(const QVariantList& object);

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void pageArrived(const QList<YbQXPeopleFansPtr>& fans, bool hasMore);
    void pageFailed();
    void setFollowIt(const QVariantList& object, bool followIt);
    QVariant rowData(const NSIndexPath& indexPath) const;

    QList<YbQXPeopleFansPtr> m_fansArray;
    std::shared_ptr<FansService> m_service;
    QPointer<UIView> m_emptyView;             // owned by the view
    QPointer<UIImageView> m_loadingImageView; // owned by the empty view
    QPointer<UILabel> m_emptyLabel;           // owned by the empty view
    NotificationObservers m_observers;        // last: its registrations go first
};
