#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/controller/PostBaseViewController.h"
#include "square/model/CommunityRecords.h"

#include <QPointer>

class UIButton;

// A community's whole post list, newest first, ten a page: pull down or the floating button to
// refresh, pull up for older posts, the pencil for a new post. Its rows (CommunityPostCellHandler)
// read the community's own entry of the square cache, so another community's list never shows
// here. Main thread.
class CommunityHomeMoreContentListViewController : public PostBaseViewController {
public:
    // The screen with its chain (one post-row handler) and the community.
    static CommunityHomeMoreContentListViewController* create(const std::shared_ptr<CommunityDetailInfo>& detail);

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;

    // The first page at the screen's start; a pull down refreshes it (and lets the footer load
    // more again); a pull up appends the next older page.
    void loadCommunityPostData();
    void loadData() override;
    void loadMoreData() override;

    void creatSupsensionView();
    void onclickSupensionButton();
    void rightHeaderButtonClick(UIButton* button) override;

    // The floating button hides while a comment panel is up.
    void commentInputPanelWillShow(LifeSquareCommentInputComponent* input) override;
    void commentInputPanelWillHide(LifeSquareCommentInputComponent* input) override;

    void reloadTable(const platform::Notification& note) override;
    void deletePost(const platform::Notification& note) override;

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }
    void setCommunityDetailInfo(std::shared_ptr<CommunityDetailInfo> detail) { m_communityDetailInfo = std::move(detail); }
    const SquareCacheListPtr<PostWithComment>& scopePostArray() const { return m_scopePostArray; }
    UIButton* supsensionButton() const { return m_supsensionButton; }

private:
    quint64 communityId() const { return m_communityDetailInfo ? m_communityDetailInfo->communityId : 0; }
    QVariant tableData() const;
    void requestFirstPage(std::function<void()> done, std::function<void()> failed);

    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
    SquareCacheListPtr<PostWithComment> m_scopePostArray;
    QPointer<UIButton> m_supsensionButton; // owned by the view
};
