#include "square/controller/handler/CommunityPostCellHandler.h"

#include "square/controller/handler/CommunityEmptyPostRow.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/CommunityPostCell.h"
#include "square/view/PostCommentSubCell.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostGetMoreCommentSubCell.h"
#include "square/view/PostInfoSubCell.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UITableView.h"

namespace {

CommunityPostCellHandler::Posts communityPostsOf(const QVariant& data)
{
    return data.value<CommunityPostCellHandler::Posts>();
}

std::shared_ptr<PostWithComment> communityPostAt(const CommunityPostCellHandler::Posts& list, qint64 row)
{
    return list && row >= 0 && row < list->count() ? list->objectAtIndex(row) : nullptr;
}

} // namespace

CommunityPostCellHandler::CommunityPostCellHandler(UIViewController* controller,
                                                   std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : PostListBaseCellHandler(controller, std::move(nextHandler))
    , m_calculateHeightCell(ZqBaseTableViewCell::create<CommunityPostCell>(UITableViewCellStyle::Default, QString()))
{
}

CommunityPostCellHandler::~CommunityPostCellHandler() = default;

qint64 CommunityPostCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant& data)
{
    const Posts list = communityPostsOf(data);
    return list && list->count() > 0 ? list->count() : 1;
}

double CommunityPostCellHandler::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    const auto entry = communityPostAt(communityPostsOf(data), indexPath.row());
    if (!entry)
        return community_empty_post_row::kHeight;
    return m_calculateHeightCell->calculateCellHeightWithPostInfo(entry->postInfo, entry->comments);
}

UITableViewCell* CommunityPostCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                 const QVariant& data)
{
    const auto entry = communityPostAt(communityPostsOf(data), indexPath.row());
    if (!entry)
        return community_empty_post_row::emptyCell(tableView, controller());
    auto* cell = dynamic_cast<CommunityPostCell*>(tableView->dequeueReusableCellWithIdentifier(CommunityPostCell::kReuseIdentifier));
    if (!cell)
        cell = newPostCell();
    // Renewed for every row: a reused cell opens the pictures of the post it shows now.
    cell->contentSubCell()->jumpToLookPicBlock = whileShown([this, entry](const QVariantList&, qsizetype index) {
        if (entry->postInfo)
            LifeSquareCommonAction::JumpToLookImages(entry->postInfo->imageURLs, index, controller());
    });
    cell->drawCellWithPostInfo(entry->postInfo, entry->comments, false);
    return cell;
}

void CommunityPostCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    if (const auto entry = communityPostAt(communityPostsOf(data), indexPath.row()))
        LifeSquareCommonAction::JumpToPostDetailWithPostInfo(entry->postInfo, entry->comments, false, parentPage());
}

UIViewController* CommunityPostCellHandler::parentPage() const
{
    UIViewController* screen = controller();
    UIViewController* parent = screen ? screen->parentViewController() : nullptr;
    return parent ? parent : screen;
}

CommunityPostCell* CommunityPostCellHandler::newPostCell()
{
    auto* cell = ZqBaseTableViewCell::create<CommunityPostCell>(UITableViewCellStyle::Default, CommunityPostCell::kReuseIdentifier);
    const auto openUserHome = whileShown([this](quint64 uid) { LifeSquareCommonAction::JumpToUserHome(uid, controller()); });
    cell->userInfoSubCell()->jumpToUserHome = openUserHome;
    cell->commentSubCell()->setJumpToUserHome(openUserHome);
    cell->contentSubCell()->jumpToUserHome = openUserHome;
    // Links of posts and comments open only as http or https addresses.
    const auto openLink = whileShown([this](const QString& link) { zq_browsable_link::openInBrowser(parentPage(), link); });
    cell->contentSubCell()->urlClickBlock = openLink;
    cell->commentSubCell()->setJumpToUrl(
        whileShown([this](const QString& link) { zq_browsable_link::openInBrowser(controller(), link); }));
    cell->getMoreSubCell()->jumpToMoreCommentBlock = whileShown(
        [this](const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments) {
            if (CommonMethods::isNetworkAvaible(true))
                LifeSquareCommonAction::JumpToPostDetailWithPostInfo(post, comments, true, controller());
        });
    praiseButtonClickInCell(cell);
    firstCommentButtonClickInCell(cell);
    return cell;
}
