#pragma once

#include "find_friend/core/FindFriendRequestPram.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/network/HTTPRequestOperation.h"

#include <QPointer>
#include <QVariantList>

#include <optional>

class LoadMoreFooterView;
class SearchFriendBaseCellHandler;

// "查找结果": the people a friend search found, one row each with its follow button; the rows
// follow the login user's follows and unfollows. The opener sets the first results, the
// conditions of page 1 (none for keyword results, which never page) with the number of people
// the server's first page held, and the handler of its kind of record, then pushes the screen.
// With conditions, scrolling to the end loads the next page until one holds fewer than 20
// people as the server sent them (before the login user was left out). Main thread.
class FindFriendResultViewController : public ZqBaseTableViewController {
public:
    static constexpr int kPageSize = 20;
    static inline const QString kTitle = QStringLiteral("查找结果");

    ~FindFriendResultViewController() override;

    void initNavigationHeader() override;
    void viewDidAppear(bool animated) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    const QVariantList& datas() const { return m_datas; }
    void setDatas(const QVariantList& datas) { m_datas = datas; }
    const std::optional<FindFriendRequestPram>& requestParam() const { return m_requestParam; }
    // The conditions of the page shown and how many people the server's page held.
    void setRequestParam(const std::optional<FindFriendRequestPram>& param, qsizetype firstPageCount);
    void setSearchCellHandler(std::unique_ptr<SearchFriendBaseCellHandler> handler);

    bool bFinishLoadAllData() const { return m_finishLoadAllData; }
    bool moreLoading() const { return m_moreLoading; }
    LoadMoreFooterView* loadMoreView() const { return m_loadMoreView; }

    // Sends the page request of the conditions through the guide module.
    void handleNetRequestWithPrama(const FindFriendRequestPram& param);

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    FindFriendResultViewController() = default;
    friend class ZqBaseViewController;

    SearchFriendBaseCellHandler* searchHandler() const;
    void loadNextPage();
    void pageArrived(bool success, const QString& error, const QVariantList& people, qsizetype pageCount);
    void loadMoreViewStateHandle(int state);
    // The login user's pair [follower, followed] from a relation notice.
    void handleFollowChange(const QVariantList& pair, bool followed);

    QVariantList m_datas;
    std::optional<FindFriendRequestPram> m_requestParam;
    qsizetype m_lastPageCount = 0;
    bool m_finishLoadAllData = false;
    bool m_moreLoading = false;
    bool m_firstLoading = false;
    HTTPRequestOperation::Ptr m_afNetOperation;
    QPointer<LoadMoreFooterView> m_loadMoreView; // owned by the table
    NotificationObservers m_observers;           // last: its registrations go first
};
