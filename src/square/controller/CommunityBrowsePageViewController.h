#pragma once

#include "square/model/CommunityInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <functional>
#include <memory>
#include <optional>

class GroupService;

// A paged list page of the community browse ("热门" and "推荐"): a pull down loads the first
// page (20 records) in place of the rows, a pull up appends the next; the footer stops when a
// page says no more follows. The page counter lives in the page's group service. The list
// starts loading as soon as the page's view is built. An empty list shows one row with the
// page's message. Main thread.
class CommunityBrowsePageViewController : public ZqBasePullRefreshTableViewController {
public:
    using Records = QList<std::shared_ptr<CommunityInfo>>;
    using PageBlock = std::function<void(const Records& records, bool hasMore)>;
    static constexpr double kFailureSeconds = 1.0;
    // The list loads from its first page, or continues with the next.
    static constexpr qint64 kFirstPage = 1;
    static constexpr qint64 kNextPage = 2;

    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }
    void setGroupService(std::shared_ptr<GroupService> service) { m_groupService = std::move(service); }
    // None before the first load started.
    const std::optional<Records>& arr() const { return m_arr; }

    void initContentView() override;
    void loadData() override;
    void loadMoreData() override;
    // Starts the pull-down refresh (nothing while one runs).
    void refreshTableView();

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    // The message of the empty row.
    virtual QString emptyText() const = 0;
    virtual void requestPage(qint64 wayType, PageBlock success, std::function<void(const QString&)> failure) = 0;

private:
    void load(qint64 wayType);
    QVariant recordsData() const;

    std::shared_ptr<GroupService> m_groupService;
    std::optional<Records> m_arr;
};

// "热门": the hot communities, paged under the ranking's version the first page gave.
class HotCommunityViewController : public CommunityBrowsePageViewController {
public:
    static inline const QString kEmptyText = QStringLiteral("尚未发现热门团体");

protected:
    QString emptyText() const override { return kEmptyText; }
    void requestPage(qint64 wayType, PageBlock success, std::function<void(const QString&)> failure) override;
};

// "推荐": the communities recommended to the user, each with its reason.
class RecommentCommunityViewController : public CommunityBrowsePageViewController {
public:
    static inline const QString kEmptyText = QStringLiteral("尚未发现推荐团体");

protected:
    QString emptyText() const override { return kEmptyText; }
    void requestPage(qint64 wayType, PageBlock success, std::function<void(const QString&)> failure) override;
};
