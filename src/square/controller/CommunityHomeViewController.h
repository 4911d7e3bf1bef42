#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/model/CommunityRecords.h"
#include "square/view/HotEmptyCell.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/NotificationCenter.h"

#include <memory>

class GroupService;
class PostService;

// The home of a community as a user who has not joined it sees it: the card with the bar to
// apply (or, invited, to accept or refuse), then up to five of the community's hot posts with
// a "more" footer. It loads once, the detail first, then the hot posts; afterwards it changes
// through its observers. Sections: none before the detail, the card once it came, the posts
// section too once the posts came (also when there are none). Main thread.
class CommunityHomeViewController : public ZqBaseTableViewController, public HotEmptyCellDelegate {
public:
    CommunityHomeViewController(quint64 communityId, const QString& communityName);
    ~CommunityHomeViewController() override;

    static CommunityHomeViewController* initWithCommunityID(quint64 communityId, const QString& communityName)
    {
        return ZqBaseViewController::create<CommunityHomeViewController>(communityId, communityName);
    }

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    // The detail, then (on success) the hot posts; without network only the message shows.
    void loadData();
    void loadPostData();

    // The pencil and the empty row's button: the post editor for this community.
    void createButtonClick() override;
    void rightHeaderButtonClick(UIButton* button) override;

    void addAllObserver();
    void removeAllObserver();
    // Changes of this community only ({"id", value}); others are ignored.
    void handleCommunityAvatarChange(const platform::Notification& note);
    void handleCommunityTagsChange(const platform::Notification& note);
    void handleCommunityIntroChange(const platform::Notification& note);
    // The community's own id reloads all; a post shown in the first five rows reloads its row.
    void reloadTable(const platform::Notification& note);
    void deletePost();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    qreal heightForFooterInSection(UITableView* tableView, int section) override;
    UIView* viewForFooterInSection(UITableView* tableView, int section) override;

    quint64 communityID() const { return m_communityID; }
    const QString& communityName() const { return m_communityName; }
    bool isInvited() const { return m_isInvited; }
    void setIsInvited(bool invited) { m_isInvited = invited; }
    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }
    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }
    const SquareCacheListPtr<HotPostWithComment>& scopePostArray() const { return m_scopePostArray; }

private:
    QVariant postsData() const;
    // [detail, posts], stopping at the first that is absent.
    QVariant detailAndPostsData() const;

    quint64 m_communityID = 0;
    QString m_communityName;
    bool m_isInvited = false;
    std::shared_ptr<GroupService> m_groupService;
    std::shared_ptr<PostService> m_postService;
    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
    SquareCacheListPtr<HotPostWithComment> m_scopePostArray;
    platform::ObserverToken m_reloadPostObserver;
    platform::ObserverToken m_deletePostObserver;
    bool m_observing = false;
};
