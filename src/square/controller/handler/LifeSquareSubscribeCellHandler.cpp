#include "square/controller/handler/LifeSquareSubscribeCellHandler.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/core/LifeSquareContract.h"
#include "square/service/LifeSquareCommonAction.h"
#include "square/view/PostCommentSubCell.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostGetMoreCommentSubCell.h"
#include "square/view/PostInfoSubCell.h"
#include "square/view/SubscribeCell.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Log.h"

namespace {

LifeSquareSubscribeCellHandler::Posts postsOfSubscribed(const QVariant& data)
{
    return data.value<LifeSquareSubscribeCellHandler::Posts>();
}

std::shared_ptr<PostWithComment> postAtSubscribed(const LifeSquareSubscribeCellHandler::Posts& list, qint64 row)
{
    return list && row >= 0 && row < list->count() ? list->objectAtIndex(row) : nullptr;
}

} // namespace

LifeSquareSubscribeCellHandler::LifeSquareSubscribeCellHandler(UIViewController* controller,
                                                               std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : PostListBaseCellHandler(controller, std::move(nextHandler))
    , m_calculateHeightCell(ZqBaseTableViewCell::create<SubscribeCell>(UITableViewCellStyle::Default, QString()))
{
}

LifeSquareSubscribeCellHandler::~LifeSquareSubscribeCellHandler() = default;

qint64 LifeSquareSubscribeCellHandler::numberOfRowsInSection(UITableView*, qint64, const QVariant& data)
{
    const Posts list = postsOfSubscribed(data);
    return list && list->count() > 0 ? list->count() : 1;
}

double LifeSquareSubscribeCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                               const QVariant& data)
{
    const auto entry = postAtSubscribed(postsOfSubscribed(data), indexPath.row());
    if (!entry)
        return tableView->frame().height();
    return m_calculateHeightCell->calculateCellHeightWithPostInfo(entry->postInfo, entry->comments);
}

UITableViewCell* LifeSquareSubscribeCellHandler::cellForRowAtIndexPath(UITableView* tableView,
                                                                       const NSIndexPath& indexPath, const QVariant& data)
{
    const auto entry = postAtSubscribed(postsOfSubscribed(data), indexPath.row());
    return entry ? postCell(tableView, entry) : emptyCell(tableView);
}

void LifeSquareSubscribeCellHandler::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (const auto entry = postAtSubscribed(postsOfSubscribed(data), indexPath.row()))
        LifeSquareCommonAction::JumpToPostDetailWithPostInfo(entry->postInfo, entry->comments, false, parentPage());
}

void LifeSquareSubscribeCellHandler::findTeam()
{
    pushSquareScreen(parentPage(), [](LifeSquareContract& square) { return square.createHotTeamViewController(); });
}

void LifeSquareSubscribeCellHandler::findCommunity()
{
    pushSquareScreen(parentPage(), [](LifeSquareContract& square) { return square.createHotCommunityViewController(); });
}

UIViewController* LifeSquareSubscribeCellHandler::parentPage() const
{
    UIViewController* screen = controller();
    UIViewController* parent = screen ? screen->parentViewController() : nullptr;
    return parent && !dynamic_cast<UINavigationController*>(parent) ? parent : screen;
}

UITableViewCell* LifeSquareSubscribeCellHandler::postCell(UITableView* tableView,
                                                          const std::shared_ptr<PostWithComment>& entry)
{
    auto* cell = dynamic_cast<SubscribeCell*>(tableView->dequeueReusableCellWithIdentifier(SubscribeCell::kReuseIdentifier));
    if (!cell)
        cell = newPostCell();
    // Renewed for every row: a reused cell opens the pictures of the post it shows now.
    cell->contentSubCell()->jumpToLookPicBlock = whileShown([this, entry](const QVariantList&, qsizetype index) {
        LOG_INFO("跳转查看图片,从第%zd张开始", qint64(index));
        if (entry->postInfo)
            LifeSquareCommonAction::JumpToLookImages(entry->postInfo->imageURLs, index, parentPage());
    });
    cell->drawCellWithPostInfo(entry->postInfo, entry->comments, false);
    return cell;
}

SubscribeCell* LifeSquareSubscribeCellHandler::newPostCell()
{
    auto* cell = ZqBaseTableViewCell::create<SubscribeCell>(UITableViewCellStyle::Default, SubscribeCell::kReuseIdentifier);
    const auto openUserHome = whileShown([this](quint64 uid) { LifeSquareCommonAction::JumpToUserHome(uid, parentPage()); });
    cell->userInfoSubCell()->jumpToUserHome = openUserHome;
    cell->commentSubCell()->setJumpToUserHome(openUserHome);
    cell->contentSubCell()->jumpToUserHome = openUserHome;
    // Links of posts and comments open only as http or https addresses, through the one opener.
    const auto openLink = whileShown([this](const QString& link) { zq_browsable_link::openInBrowser(controller(), link); });
    cell->contentSubCell()->urlClickBlock = openLink;
    cell->commentSubCell()->setJumpToUrl(openLink);
    cell->getMoreSubCell()->jumpToMoreCommentBlock = whileShown(
        [this](const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentInfo>>& comments) {
            if (CommonMethods::isNetworkAvaible(true))
                LifeSquareCommonAction::JumpToPostDetailWithPostInfo(post, comments, parentPage());
        });
    cell->jumpToGroupBlock = whileShown(
        [this](const std::shared_ptr<ScopeInfo>& scope) { LifeSquareCommonAction::JumpToScopeHomeWithScopeInfo(scope, parentPage()); });
    praiseButtonClickInCell(cell);
    firstCommentButtonClickInCell(cell);
    return cell;
}

UITableViewCell* LifeSquareSubscribeCellHandler::emptyCell(UITableView* tableView)
{
    auto* cell = dynamic_cast<MyAllGroupEmptyCell*>(tableView->dequeueReusableCellWithIdentifier(kEmptyReuseIdentifier));
    if (cell)
        return cell;
    cell = ZqBaseTableViewCell::create<MyAllGroupEmptyCell>(UITableViewCellStyle::Default, kEmptyReuseIdentifier);
    cell->setDelegate(this);
    // The line above the picture names what this page will show; the picture and the tip move
    // below it, the buttons stay.
    UIImageView* icon = cell->iconImageView();
    const qreal width = cell->contentView()->frame().width();
    auto* line = new UILabel(QRectF(10, icon->frame().top() - 25, width - 20, 20));
    line->setBackgroundColor(Qt::transparent);
    line->setTextColor(QColor(0xaa, 0xaa, 0xaa));
    line->setFont(UIFont::systemFontOfSize(15));
    line->setTextAlignment(NSTextAlignment::Center);
    line->setText(kEmptyText);
    cell->contentView()->addSubview(line);
    icon->setImage(UIImage::imageNamed(QStringLiteral("hot_team_empty_cell_bg.png")));
    QRectF iconFrame = icon->frame();
    iconFrame.moveTop(line->frame().bottom() + 20);
    icon->setFrame(iconFrame);
    QRectF tipFrame = cell->tipLabel()->frame();
    tipFrame.moveTop(iconFrame.bottom() + 10);
    cell->tipLabel()->setFrame(tipFrame);
    return cell;
}
