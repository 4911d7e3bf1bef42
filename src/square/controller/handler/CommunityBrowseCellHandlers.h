#pragma once

#include "square/view/HotAndRecommentCommunityBaseCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The rows of the community browse lists. The data is the page's list of records
// (QList<std::shared_ptr<CommunityInfo>>, recommended ones being RecommendCommunityInfo), or,
// for the cell of an empty list, the page's message as a text. Main thread.

// The head of both chains: the empty list's row, as high as the table, with the page's message
// and the community create button; a tap beside the button does nothing.
class HotCommunityEmptyCellHandler : public ZqBaseCellHandler, public HotAndRecommentCommunityEmptyCellDelegate {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // Opens the community create screen from the browse screen.
    void createButtonClick() override;
};

// A hot community, 84 points; a tap opens the community's home as the user's role allows.
class HotCommunityCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kHeight = 84;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// A recommended community with its reason, 84 points; a tap opens the community's home for
// non-members; the friend's name opens the friend's home, a related community the role-aware
// community screen, and a tag the search for it.
class RecommentCommunityCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kHeight = 84;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
