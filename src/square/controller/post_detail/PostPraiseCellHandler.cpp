#include "square/controller/post_detail/PostPraiseCellHandler.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/controller/post_detail/PostDetailViewController.h"

#include "platform/Log.h"

#include "uikit/UITableView.h"

namespace {

SquareCacheListPtr<PraiseInfo> praiseRowRecordsOf(const QVariant& data)
{
    return data.value<SquareCacheListPtr<PraiseInfo>>();
}

} // namespace

qint64 PostPraiseCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    return 1;
}

double PostPraiseCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                      const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return PostPraiseCell::kHeight;
}

UITableViewCell* PostPraiseCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<PostPraiseCell*>(tableView->dequeueReusableCellWithIdentifier(PostPraiseCell::kReuseIdentifier));
    if (!cell)
        cell = ZqBaseTableViewCell::create<PostPraiseCell>(UITableViewCellStyle::Default, PostPraiseCell::kReuseIdentifier);
    cell->setDelegate(this);
    auto* screen = dynamic_cast<PostDetailViewController*>(controller());
    cell->setPostInfo(screen ? screen->postInfo() : nullptr);
    cell->drawCellWithData(praiseRowRecordsOf(data));
    return cell;
}

void PostPraiseCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                    const QVariant& data)
{
    if (indexPath.section() != kSection) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    LOG_INFO("praisePostCell select.");
    // With no praise at hand the row does nothing; only the icon praises or withdraws.
    const SquareCacheListPtr<PraiseInfo> praises = praiseRowRecordsOf(data);
    if (!praises || praises->count() == 0)
        return;
    const quint64 postId = m_postID;
    const QList<std::shared_ptr<PraiseInfo>> list = praises->getAllObjects();
    pushSquareScreen(controller(), [&](LifeSquareContract& square) { return square.createPostPraiseViewController(postId, list); });
}

void PostPraiseCellHandler::postPraise(PostPraiseCell*)
{
    // The same road as the detail's more-menu: the row changes at once and, should the server
    // refuse, goes back with the post's record.
    if (auto* screen = dynamic_cast<PostDetailViewController*>(controller()))
        screen->onActionSheetPraise();
}
