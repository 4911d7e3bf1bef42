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

NewsCommentViewController* NewsCommentCellHandler::page() const
{
    return dynamic_cast<NewsCommentViewController*>(controller());
}

qint64 NewsCommentCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != NewsCommentViewController::kCommentSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    const NewsCommentArrayPtr comments = commentListOf(data);
    return comments ? comments->count() : 0;
}

double NewsCommentCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.section() != NewsCommentViewController::kCommentSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return NewsCommentCell::cellHeightForCommentCell(commentInfoAt(data, indexPath), indexPath);
}

UITableViewCell* NewsCommentCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                               const QVariant& data)
{
    if (indexPath.section() != NewsCommentViewController::kCommentSection) {
        if (nextHandler())
            return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
        return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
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

void NewsCommentCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.section() != NewsCommentViewController::kCommentSection) {
        if (nextHandler())
            nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
        return;
    }
    const std::shared_ptr<CommentInfo> comment = commentInfoAt(data, indexPath);
    NewsCommentViewController* comments = page();
    if (!comment || !comments || !comments->inputComponent())
        return;
    comments->inputComponent()->setText(platform::format("@ %@", comment->user ? comment->user->username : QString()));
    comments->inputComponent()->showInputPanel();
}

// The praise row.

NewsPraiseCellHandler::NewsPraiseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler,
                                             QString newsID)
    : ZqBaseCellHandler(controller, std::move(nextHandler))
    , m_newsID(std::move(newsID))
{
}

NewsCommentViewController* NewsPraiseCellHandler::page() const
{
    return dynamic_cast<NewsCommentViewController*>(controller());
}

qint64 NewsPraiseCellHandler::numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data)
{
    if (section != NewsCommentViewController::kPraiseSection)
        return nextHandler() ? nextHandler()->numberOfRowsInSection(tableView, section, data) : 0;
    return 1;
}

double NewsPraiseCellHandler::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.section() != NewsCommentViewController::kPraiseSection)
        return nextHandler() ? nextHandler()->heightForRowAtIndexPath(tableView, indexPath, data) : 0;
    return NewsPraiseCell::cellHeightForPostCell();
}

UITableViewCell* NewsPraiseCellHandler::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                              const QVariant& data)
{
    if (indexPath.section() != NewsCommentViewController::kPraiseSection) {
        if (nextHandler())
            return nextHandler()->cellForRowAtIndexPath(tableView, indexPath, data);
        return ZqBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
    }
    bool made = false;
    auto* cell = newsReusedCell<NewsPraiseCell>(tableView, NewsPraiseCell::kIdentifier, &made);
    if (made)
        cell->jumpToUserHome = userHomeOpener(controller());
    cell->delegate = this;
    m_dataArray = data.value<NewsPraiseArrayPtr>();
    cell->drawCellWithData(m_dataArray ? m_dataArray->getAllObjects() : QList<std::shared_ptr<PraiseInfo>>());
    return cell;
}

void NewsPraiseCellHandler::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data)
{
    if (nextHandler())
        nextHandler()->didSelectRowAtIndexPath(tableView, indexPath, data);
}

void NewsPraiseCellHandler::onMorePraiseButtonClick()
{
    NewsCommentViewController* comments = page();
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    if (!comments || !news)
        return;
    if (UIViewController* list = news->createNewsPraiseViewController(m_newsID, comments->praiseArray(), comments->newsPraiseTotal))
        zq_pushViewController(comments, list, true);
}
