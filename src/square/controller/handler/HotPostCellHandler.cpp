#include "square/controller/handler/HotPostCellHandler.h"

#include "square/controller/HotPostAndTeamPages.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/HotPostCell.h"
#include "square/view/PostCommentSubCell.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostGetMoreCommentSubCell.h"
#include "square/view/PostInfoSubCell.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QPointer>

#include <utility>

namespace {

const QString kEmptyText = QStringLiteral("偌大的校园竟然长草了!");
const QString kEmptyButtonTitle = QStringLiteral("发表帖子");
const QString kEmptyButtonImage = QStringLiteral("mygroup_find_community.png");

HotPostCellHandler::HotPosts hotPostsOf(const QVariant& data)
{
    return data.value<HotPostCellHandler::HotPosts>();
}

std::shared_ptr<HotPostWithComment> hotPostAt(const HotPostCellHandler::HotPosts& list, qint64 row)
{
    return row >= 0 && row < list->count() ? list->objectAtIndex(row) : nullptr;
}

} // namespace

HotPostCellHandler::HotPostCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : PostListBaseCellHandler(controller, std::move(nextHandler))
    , m_calculateHeightCell(ZqBaseTableViewCell::create<HotPostCell>(UITableViewCellStyle::Default, QString()))
{
}

HotPostCellHandler::~HotPostCellHandler() = default;

qint64 HotPostCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (const HotPosts list = hotPostsOf(data))
        return list->count() > 0 ? list->count() : 1;
    return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
}

double HotPostCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    const HotPosts list = hotPostsOf(data);
    if (!list)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    if (list->count() == 0)
        return tableView->frame().height();
    return m_calculateHeightCell->calculateCellHeightWithHotPost(hotPostAt(list, indexPath.row()));
}

UITableViewCell* HotPostCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    const HotPosts list = hotPostsOf(data);
    if (!list)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data)
                             : ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    if (list->count() == 0)
        return emptyCell(tableView);
    return hotPostCell(tableView, hotPostAt(list, indexPath.row()), indexPath.row());
}

void HotPostCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    const HotPosts list = hotPostsOf(data);
    if (!list) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    if (const auto hotPost = hotPostAt(list, indexPath.row()))
        LifeSquareCommonAction::JumpToPostDetailWithPostInfo(hotPost->post, hotPost->comments, false, parentPage());
}

void HotPostCellHandler::createButtonClick()
{
    if (auto* pages = dynamic_cast<HotPostAndTeamPages*>(parentPage()))
        pages->changeIndex(HotPostAndTeamPages::kHotTeamsPage);
}

UIViewController* HotPostCellHandler::parentPage() const
{
    UIViewController* screen = controller();
    UIViewController* parent = screen ? screen->parentViewController() : nullptr;
    return dynamic_cast<HotPostAndTeamPages*>(parent) ? parent : screen;
}

UITableViewCell* HotPostCellHandler::hotPostCell(UITableView* tableView, const std::shared_ptr<HotPostWithComment>& hotPost,
                                                 qint64 row)
{
    auto* cell = dynamic_cast<HotPostCell*>(tableView->dequeueReusableCellWithIdentifier(HotPostCell::kReuseIdentifier));
    if (!cell)
        cell = newHotPostCell();
    // Renewed for every row: a reused cell opens the pictures of the post it shows now.
    cell->contentSubCell()->jumpToLookPicBlock = whileShown([this, hotPost](const QVariantList&, qsizetype index) {
        if (hotPost && hotPost->post)
            LifeSquareCommonAction::JumpToLookImages(hotPost->post->imageURLs, index, parentPage());
    });
    cell->drawCellWithHotPost(hotPost, row + 1);
    return cell;
}

HotPostCell* HotPostCellHandler::newHotPostCell()
{
    auto* cell = ZqBaseTableViewCell::create<HotPostCell>(UITableViewCellStyle::Default, HotPostCell::kReuseIdentifier);
    const auto openUserHome = whileShown([this](quint64 uid) { LifeSquareCommonAction::JumpToUserHome(uid, parentPage()); });
    cell->userInfoSubCell()->jumpToUserHome = openUserHome;
    cell->commentSubCell()->setJumpToUserHome(openUserHome);
    cell->contentSubCell()->jumpToUserHome
        = whileShown([this](quint64 uid) { LifeSquareCommonAction::JumpToUserHome(uid, controller()); });
    cell->getMoreSubCell()->jumpToMoreCommentBlock = whileShown(
        [this](const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments) {
            if (CommonMethods::isNetworkAvaible(true))
                LifeSquareCommonAction::JumpToPostDetailWithPostInfo(post, comments, parentPage());
        });
    cell->commentSubCell()->setJumpToUrl(
        whileShown([this](const QString& link) { zq_browsable_link::openInBrowser(controller(), link); }));
    cell->jumpToGroupBlock = whileShown(
        [this](const std::shared_ptr<ScopeInfo>& scope) { LifeSquareCommonAction::JumpToScopeHomeWithScopeInfo(scope, parentPage()); });
    praiseButtonClickInCell(cell);
    firstCommentButtonClickInCell(cell);
    return cell;
}

UITableViewCell* HotPostCellHandler::emptyCell(UITableView* tableView)
{
    auto* cell = dynamic_cast<HotEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(kEmptyReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<HotEmptyCell>(UITableViewCellStyle::Default, kEmptyReuseIdentifier);
        cell->setDelegate(this);
        cell->topLabel()->setText(kEmptyText);
        cell->createButton()->setTitle(kEmptyButtonTitle, UIControlStateFlag::Normal);
        cell->createButton()->setBackgroundImage(UIImage::imageNamed(kEmptyButtonImage), UIControlStateFlag::Normal);
    }
    return cell;
}
