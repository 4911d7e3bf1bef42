#include "square/controller/handler/PostListBaseCellHandler.h"

#include "square/controller/PostBaseViewController.h"
#include "square/service/PostService.h"
#include "square/view/PostListBaseCell.h"
#include "square/view/PostListBottomSubCell.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "platform/Log.h"

#include <QPointer>

void PostListBaseCellHandler::praiseButtonClickInCell(PostListBaseCell* cell)
{
    if (!cell)
        return;
    // The blocks reach the screen and the bar only while they live.
    const QPointer<PostBaseViewController> screen(dynamic_cast<PostBaseViewController*>(controller()));
    const QPointer<PostListBottomSubCell> bar(cell->bottomSubCell());
    cell->bottomSubCell()->praiseBlock = [screen, bar](quint64 postId, bool praised) {
        const std::shared_ptr<PostService> service = screen ? screen->postService() : nullptr;
        if (!service || service->isPostPariseOperationExecuting(postId))
            return;
        PostService::synPraiseDataSource(postId, praised, false);
        const auto failed = [](const QString& message) { ProgressHUDEx::instance().showDetailMsg(message, 1); };
        if (praised)
            service->postPraiseCommitByID(postId, false, {}, failed);
        else
            service->postPraiseCancelByID(postId, false, {}, failed);
        if (bar)
            bar->changePraseImage(praised);
    };
}

void PostListBaseCellHandler::firstCommentButtonClickInCell(PostListBaseCell* cell)
{
    if (!cell)
        return;
    const QPointer<PostBaseViewController> screen(dynamic_cast<PostBaseViewController*>(controller()));
    cell->bottomSubCell()->commentBlock = [screen](quint64 postId) {
        LOG_INFO("评论 %lld", postId);
        if (screen)
            screen->showFirstCommentInputViewWithPostId(postId);
    };
}
