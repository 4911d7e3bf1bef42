#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QVariant>

#include <memory>

// The posts section (1) of a community's home for non-members: at most five one-line posts
// under a title, the invitation to write the first post when there is none, and a "more"
// footer from five posts on that opens the community's whole post list. Rows, heights, cells
// and footers get the community's hot posts as data; the title and selections the list
// [detail, hot posts] (selectionData()). Every other question goes on. Main thread.
class CommunityContentCellHandler : public ZqBaseCellHandler {
public:
    using HotPosts = SquareCacheListPtr<HotPostWithComment>;
    static constexpr qint64 kSection = 1;
    static constexpr qint64 kShownPosts = 5;
    static constexpr double kRowHeight = 40;
    static constexpr double kTitleHeight = 40;
    static constexpr double kMoreFooterHeight = 40;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    static QVariant postsData(const HotPosts& list) { return QVariant::fromValue(list); }

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    double heightForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    UIView* viewForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    UIView* viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data) override;

    // Opens the community's whole post list.
    void onclickmoreContentButton();

    const std::shared_ptr<CommunityDetailInfo>& communityDetailInfo() const { return m_communityDetailInfo; }

private:
    std::shared_ptr<CommunityDetailInfo> m_communityDetailInfo;
};
