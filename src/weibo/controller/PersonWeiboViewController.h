#pragma once

#include "weibo/controller/BaseWeiboViewController.h"
#include "weibo/detail/PersonWeiboList.h"
#include "weibo/net/CurWeiboInfo.h"

// One user's microblogs inside his home page, below the home page's own header, so that both
// scroll as one table. The list owns an entry of the session's personal-list stack, appended
// when it is made and removed when it goes (homes pushed over one another go in reverse
// order), which the data source fills: on the user's own home the stored copy shows first,
// then the newest page; elsewhere the newest page at once. A user with no microblogs sees a
// tip, on the own home with a button that opens the editor. Every drawn row records reads; a
// tapped one opens its detail page. Main thread.
class PersonWeiboViewController : public BaseWeiboViewController, public PersonWeiboList {
public:
    static constexpr double kNoWeiboTipHeight = 164;
    static constexpr int kNoWeiboTipLabelTag = 10002;
    static constexpr int kAddNewWeiboButtonTag = 10003;

    // Installs the list as the person-list factory of the module's interface.
    static void installMaker();

    PersonWeiboViewController(const QRectF& frame, quint64 uid, UIViewController* parentVC);
    ~PersonWeiboViewController() override;

    // The view starts at the list's frame and its table fills it whatever the home page later
    // makes of that frame (the birthday banner shortens it), so the list's foot stays in reach.
    void loadView() override;
    void viewDidLoad() override;
    void createPullHeaderView() override;
    void createNoWeiboTipView() override;
    void createBottomView() override;
    void creatWeiboCellHeadler() override;
    void setBottomViewPosition() override;
    void showOrHideNoWeiboTipView() override;
    void handleNotify(const platform::Notification& notification) override;
    void triggerDefaultTopicWork() override;
    void triggerTopicWork() override;
    // The rows become the user's stack entry as it is now.
    void reloadTableViewData();
    // Asks the editor for a new microblog and pushes it from the home page.
    void addNewWeiboClick();

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    // PersonWeiboList
    UIViewController* viewController() override { return this; }
    void setRefreshPersonOtherBlock(std::function<void()> block) override { refreshPersonOtherBlock = std::move(block); }
    void setHeaderView(UIView* headerView) override { BaseWeiboViewController::setHeaderView(headerView); }
    void setScrollViewDidScrollBlock(std::function<void(UIScrollView*)> block) override { m_scrollViewDidScrollBlock = std::move(block); }
    void refreshHeaderView() override;

    quint64 userId() const { return m_userId; }
    double contentOffSet() const { return m_contentOffSet; }
    UIView* bottomView() const { return m_bottomView; }

protected:
    qsizetype entryCount() const override { return m_weiboTopicArray.size(); }
    QVariant entryAt(qsizetype row) const override;
    void clearEntries() override { m_weiboTopicArray.clear(); }

private:
    bool isOwnHome() const;
    double headerHeight() const;
    void pageAnswered(const QString& errorText, bool success, const QList<YbQXEntpWeiboV2TopicPtr>& page);
    // The list's own entry of the session's stack, none once the session let go of it.
    const PeopleHomeTopicList* stackEntry() const;

    std::function<void(UIScrollView*)> m_scrollViewDidScrollBlock;
    quint64 m_userId = 0;
    double m_contentOffSet = 0;
    UIView* m_bottomView = nullptr; // subview of the table
    QList<YbQXEntpWeiboV2TopicPtr> m_weiboTopicArray;
    qsizetype m_stackIndex = -1;
};
