#pragma once

#include "weibo/controller/BaseWeiboViewController.h"

// The friend-circle tab's timeline in one of two scopes: the plaza (everyone's microblogs) or
// the people the user follows. It shows the scope's list of the session itself, which sending,
// deleting and praising change in place before "ReloadWeibo", so a reload needs no fetch. It
// starts with the stored copy and refreshes from the server at once; every row drawn counts as
// a read of its topic (and of a forwarded topic). Main thread.
class CircleWeiboViewController : public BaseWeiboViewController {
public:
    static inline const QString kAttentionUpdateKey = QStringLiteral("YbQXVwCtrlFriendGroupView_Myfriend");
    static inline const QString kPlazaUpdateKey = QStringLiteral("YbQXVwCtrlFriendGroupView_Last");
    static constexpr int kTipLabelTag = 10001;

    using BaseWeiboViewController::BaseWeiboViewController;
    ~CircleWeiboViewController() override;

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;

    // Shows the scope (true: the people followed) from its first server page; while a page
    // request still runs only the flag changes.
    void refreshContent(bool myFriendTopic);
    // A pull-to-refresh as if the user had pulled, unless one runs.
    void refreshContentScrollViewForceToStartLoading();
    // Drops the session's list of the scope not shown.
    void donSomethingAfterMemoryWarning();

    void creatWeiboCellHeadler() override;
    void createPullHeaderView() override;
    void createBottomView() override;
    void createNoWeiboTipView() override;
    void setBottomViewPosition() override;
    void triggerDefaultTopicWork() override;
    void triggerTopicWork() override;
    void handleNotify(const platform::Notification& notification) override;
    std::optional<QDateTime> getLastUpdateTime() override;
    void showOrHideNoWeiboTipView() override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    bool bMyFriendTopic() const { return m_bMyFriendTopic; }
    void setBMyFriendTopic(bool myFriendTopic) { m_bMyFriendTopic = myFriendTopic; }
    double contentOffSet() const { return m_contentOffSet; }
    UIView* bottomView() const { return m_bottomView; }

protected:
    qsizetype entryCount() const override;
    QVariant entryAt(qsizetype row) const override;
    void clearEntries() override;

private:
    QString scopeKey() const;
    QString updateKey() const;
    // The session's list of the scope shown; none while the scope switch waits for its page.
    const QList<YbQXEntpWeiboV2TopicPtr>* shownList() const;
    void pageAnswered(const QString& errorText, bool success, const QList<YbQXEntpWeiboV2TopicPtr>& page);
    void reloadShown();

    bool m_bMyFriendTopic = false;
    // Until a switched scope's first page answers, the screen shows an empty list.
    bool m_showsSessionList = true;
    double m_contentOffSet = 0;
    UIView* m_bottomView = nullptr; // subview of the table
};
