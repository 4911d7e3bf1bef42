#include "square/controller/post_detail/PostDetailContentCellHandler.h"

#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/model/PostInfo.h"
#include "square/service/LifeSquareCommonAction.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "platform/Log.h"

#include "uikit/UITableView.h"

#include <QPointer>

qint64 PostDetailContentCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != kSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    return 1;
}

double PostDetailContentCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return PostDetailContentCell::cellHeightForPostCell(data.value<std::shared_ptr<PostInfo>>());
}

UITableViewCell* PostDetailContentCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                                     const QVariant& data)
{
    if (indexPath.section() != kSection)
        return nextHandler() ? nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data) : nullptr;
    auto* cell = dynamic_cast<PostDetailContentCell*>(
        tableView->dequeueReusableCellWithIdentifier(PostDetailContentCell::kReuseIdentifier));
    if (!cell) {
        cell = ZqBaseTableViewCell::create<PostDetailContentCell>(UITableViewCellStyle::Default,
                                                                  PostDetailContentCell::kReuseIdentifier);
    }
    cell->setDelegate(this);
    const auto post = data.value<std::shared_ptr<PostInfo>>();
    // Cells may outlast the screen (and so this handler): every block checks the screen first.
    const QPointer<UIViewController> screen(controller());
    cell->jumpToLookPicBlock = [screen, post](const QVariantList&, qsizetype index) {
        if (screen && post)
            LifeSquareCommonAction::JumpToLookImages(post->imageURLs, index, screen);
    };
    cell->jumpToUserHome = [screen](quint64 uid) {
        if (!screen)
            return;
        LOG_INFO("跳转到个人主页%llu", uid);
        LifeSquareCommonAction::JumpToUserHome(uid, screen);
    };
    cell->urlClickBlock = [screen](const QString& link) {
        if (screen)
            zq_browsable_link::openInBrowser(screen, link);
    };
    cell->drawCellWithPost(post);
    return cell;
}

void PostDetailContentCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                           const QVariant& data)
{
    if (indexPath.section() != kSection && nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void PostDetailContentCellHandler::commentForThePost(PostDetailContentCell* cell)
{
    auto* screen = dynamic_cast<PostDetailViewController*>(controller());
    if (screen && cell && cell->postInfo())
        screen->showFirstInputComponetWith(cell->postInfo()->postId);
}
