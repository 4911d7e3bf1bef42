#include "news/view/NewsDetailCellHandlers.h"

#include "news/NewsInterface.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/view/NewsCellReuse.h"
#include "news/view/NewsDetailCommentCell.h"
#include "news/view/NewsDetailSectionCell.h"

#include "square/service/LifeSquareCommonAction.h"

#include "shell/browser/ZqBrowsableLink.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

UITableViewCell* detailSectionCell(UITableView* tableView, const QString& title)
{
    auto* cell = newsReusedCell<NewsDetailSectionCell>(tableView, NewsDetailSectionCell::kIdentifier);
    cell->tipLabel()->setText(title);
    return cell;
}

} // namespace

// Praisers.

NewsDetailPraiseCellHandler::NewsDetailPraiseCellHandler(UIViewController* controller,
                                                         std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : NewsSectionCellHandler(controller, std::move(nextHandler), kSection)
{
}

NewsPraiseArrayPtr NewsDetailPraiseCellHandler::praisesOf(const QVariant& data)
{
    return data.toList().value(0).value<NewsPraiseArrayPtr>();
}

qint64 NewsDetailPraiseCellHandler::numberOfOwnRows(UITableView*, const QVariant& data)
{
    const NewsPraiseArrayPtr praises = praisesOf(data);
    return praises && praises->count() > 0 ? 2 : 0;
}

double NewsDetailPraiseCellHandler::heightForOwnRow(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    const NewsPraiseArrayPtr praises = praisesOf(data);
    if (!praises || praises->count() == 0)
        return 0;
    return indexPath.row() == 0 ? NewsDetailSectionCell::getCellHeight() : NewsDetailPraiseCell::getCellHeight();
}

UITableViewCell* NewsDetailPraiseCellHandler::cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath,
                                                            const QVariant& data)
{
    if (indexPath.row() == 0)
        return detailSectionCell(tableView, u"点赞"_s);

    m_praiseCache = praisesOf(data);
    bool made = false;
    auto* cell = newsReusedCell<NewsDetailPraiseCell>(tableView, NewsDetailPraiseCell::kIdentifier, &made);
    if (made) {
        cell->jumpToUserHomeBlock = [this](qsizetype index) {
            if (!m_praiseCache || index < 0 || index >= m_praiseCache->count())
                return;
            const std::shared_ptr<PraiseInfo> praise = m_praiseCache->objectAtIndex(index);
            if (praise && praise->user)
                LifeSquareCommonAction::JumpToUserHome(praise->user->uid, controller());
        };
    }
    cell->delegate = this;
    cell->drawCellWithPraiseCache(m_praiseCache);
    return cell;
}

void NewsDetailPraiseCellHandler::morePraiseClick()
{
    auto* article = pageAs<NewsDetailViewController>();
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    if (!article || !news)
        return;
    if (UIViewController* list = news->createNewsPraiseViewController(article->getCurrentNewsId(), article->praiseArray(),
                                                                      article->getPraiseTotalCount()))
        zq_pushViewController(article, list, true);
}

// Comments.

NewsDetailCommentCellHandler::NewsDetailCommentCellHandler(UIViewController* controller,
                                                           std::unique_ptr<ZqBaseCellHandler> nextHandler)
    : NewsSectionCellHandler(controller, std::move(nextHandler), kSection)
    , m_calculateCommentHeightCell(
          ZqBaseTableViewCell::create<NewsDetailCommentCell>(UITableViewCellStyle::Default, NewsDetailCommentCell::kIdentifier))
{
}

NewsDetailCommentCellHandler::~NewsDetailCommentCellHandler() = default;

NewsCommentArrayPtr NewsDetailCommentCellHandler::commentsOf(const QVariant& data)
{
    return data.toList().value(1).value<NewsCommentArrayPtr>();
}

qint64 NewsDetailCommentCellHandler::numberOfOwnRows(UITableView*, const QVariant& data)
{
    const NewsCommentArrayPtr comments = commentsOf(data);
    if (!comments || comments->count() == 0)
        return 0;
    return std::min(qsizetype(comments->count()), kMaxComments) + 1;
}

double NewsDetailCommentCellHandler::heightForOwnRow(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    if (indexPath.row() == 0)
        return NewsDetailSectionCell::getCellHeight();
    const NewsCommentArrayPtr comments = commentsOf(data);
    const qsizetype index = indexPath.row() - 1;
    if (!comments || index >= comments->count())
        return 0;
    return m_calculateCommentHeightCell->calculateHeightWithComment(comments->objectAtIndex(index));
}

UITableViewCell* NewsDetailCommentCellHandler::cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath,
                                                             const QVariant& data)
{
    if (indexPath.row() == 0)
        return detailSectionCell(tableView, u"评论"_s);

    bool made = false;
    auto* cell = newsReusedCell<NewsDetailCommentCell>(tableView, NewsDetailCommentCell::kIdentifier, &made);
    if (made) {
        const QPointer<UIViewController> screen(controller());
        cell->jumpToUserHome = [screen](quint64 uid) {
            if (screen)
                LifeSquareCommonAction::JumpToUserHome(uid, screen);
        };
        cell->jumpToUrl = [screen](const QString& linkText) { zq_browsable_link::openInBrowser(screen, linkText); };
    }
    const NewsCommentArrayPtr comments = commentsOf(data);
    const qsizetype index = indexPath.row() - 1;
    // An entry gone since the count leaves the row empty.
    cell->drawCellWithComment(comments && index < comments->count() ? comments->objectAtIndex(index) : nullptr);
    return cell;
}

void NewsDetailCommentCellHandler::didSelectOwnRow(UITableView*, const NSIndexPath& indexPath, const QVariant& data)
{
    auto* article = pageAs<NewsDetailViewController>();
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    if (indexPath.row() == 0 || !article || !news)
        return;
    if (UIViewController* comments = news->createNewsCommentViewController(
            article->getCurrentNewsId(), NewsDetailPraiseCellHandler::praisesOf(data), commentsOf(data),
            article->getPraiseTotalCount(), NewsInfo::TypeArticle))
        zq_pushViewController(article, comments, true);
}
