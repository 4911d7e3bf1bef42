#include "news/view/NewsCommentCellHandlers.h"

#include "news/NewsInterface.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/view/NewsCellReuse.h"
#include "news/view/NewsCommentCell.h"

#include "square/service/LifeSquareCommonAction.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "platform/Format.h"
#include "platform/Log.h"

#include <QPointer>

namespace {

NewsCommentArrayPtr commentListOf(const QVariant& data)
{
    return data.value<NewsCommentArrayPtr>();
}

std::shared_ptr<CommentInfo> commentInfoAt(const QVariant& data, const NSIndexPath& indexPath)
{
    const NewsCommentArrayPtr comments = commentListOf(data);
    if (!comments || indexPath.row() < 0 || indexPath.row() >= comments->count())
        return nullptr;
    const auto& comment = comments->objectAtIndex(indexPath.row());
    return comment ? comment->commentInfo : nullptr;
}

// Opens a user's home page over the screen, saying so in the log.
std::function<void(quint64)> userHomeOpener(UIViewController* screen)
{
    return [guard = QPointer<UIViewController>(screen)](quint64 uid) {
        LOG_INFO("跳转到个人主页%llu", uid);
        if (guard)
            LifeSquareCommonAction::JumpToUserHome(uid, guard);
    };
}

} // namespace

// Comments.

NewsCommentCellHandler::NewsCommentCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : NewsSectionCellHandler(controller, std::move(nextHandler), NewsCommentViewController::kCommentSection)
{
}

qint64 NewsCommentCellHandler::numberOfOwnRows(UITableView*, const QVariant& data)
{
    const NewsCommentArrayPtr comments = commentListOf(data);
    return comments ? comments->count() : 0;
}

double NewsCommentCellHandler::heightForOwnRow(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    return NewsCommentCell::cellHeightForCommentCell(commentInfoAt(data, indexPath), indexPath);
}

UITableViewCell* NewsCommentCellHandler::cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    bool made = false;
    auto* cell = newsReusedCell<NewsCommentCell>(tableView, NewsCommentCell::kIdentifier, &made);
    if (made) {
        cell->jumpToUserHome = userHomeOpener(controller());
        cell->jumpToUrl = [screen = QPointer<UIViewController>(controller())](const QString& linkText) {
            zq_browsable_link::openInBrowser(screen, linkText);
        };
    }
    cell->drawCellWithData(commentInfoAt(data, indexPath), indexPath);
    return cell;
}

void NewsCommentCellHandler::didSelectOwnRow(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    const std::shared_ptr<CommentInfo> comment = commentInfoAt(data, indexPath);
    auto* comments = pageAs<NewsCommentViewController>();
    if (!comment || !comments || !comments->inputComponent())
        return;
    comments->inputComponent()->setText(platform::format("@ %@", comment->user ? comment->user->username : QString()));
    comments->inputComponent()->showInputPanel();
}

// The praise row.

NewsPraiseCellHandler::NewsPraiseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler,
                                             QString newsID)
    : NewsSectionCellHandler(controller, std::move(nextHandler), NewsCommentViewController::kPraiseSection)
    , m_newsID(std::move(newsID))
{
}

qint64 NewsPraiseCellHandler::numberOfOwnRows(UITableView*, const QVariant&)
{
    return 1;
}

double NewsPraiseCellHandler::heightForOwnRow(UITableView*, const NSIndexPath&, const QVariant&)
{
    return NewsPraiseCell::cellHeightForPostCell();
}

UITableViewCell* NewsPraiseCellHandler::cellForOwnRow(UITableView* tableView, const NSIndexPath&, const QVariant& data)
{
    bool made = false;
    auto* cell = newsReusedCell<NewsPraiseCell>(tableView, NewsPraiseCell::kIdentifier, &made);
    if (made)
        cell->jumpToUserHome = userHomeOpener(controller());
    cell->delegate = this;
    m_dataArray = data.value<NewsPraiseArrayPtr>();
    cell->drawCellWithData(m_dataArray ? m_dataArray->getAllObjects() : QList<std::shared_ptr<PraiseInfo>>());
    return cell;
}

void NewsPraiseCellHandler::onMorePraiseButtonClick()
{
    auto* comments = pageAs<NewsCommentViewController>();
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    if (!comments || !news)
        return;
    if (UIViewController* list = news->createNewsPraiseViewController(m_newsID, comments->praiseArray(), comments->newsPraiseTotal))
        zq_pushViewController(comments, list, true);
}
