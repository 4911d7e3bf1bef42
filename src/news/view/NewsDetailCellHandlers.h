#pragma once

#include "news/db/NewsCacheManager.h"
#include "news/view/NewsDetailPraiseCell.h"

#include "news/view/NewsSectionCellHandler.h"

#include <QVariant>

#include <memory>

class NewsDetailCommentCell;
class NewsDetailViewController;

// The rows under the article: its praisers (section 1) and its newest comments (section 2).
// The data of every question is the page's content list: the shared praise list, then the
// shared comment list. Main thread.
class NewsDetailPraiseCellHandler : public NewsSectionCellHandler, public NewsDetailMorePraiseDelegate {
public:
    static constexpr qint64 kSection = 1;

    NewsDetailPraiseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    // The praise list of the page's content list.
    static NewsPraiseArrayPtr praisesOf(const QVariant& data);

    // Pushes the whole praise list of the article.
    void morePraiseClick() override;

    const NewsPraiseArrayPtr& praiseCache() const { return m_praiseCache; }

protected:
    qint64 numberOfOwnRows(UITableView* tableView, const QVariant& data) override;
    double heightForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    NewsPraiseArrayPtr m_praiseCache;
};

class NewsDetailCommentCellHandler : public NewsSectionCellHandler {
public:
    static constexpr qint64 kSection = 2;
    static constexpr qsizetype kMaxComments = 10;

    NewsDetailCommentCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~NewsDetailCommentCellHandler() override;

    // The comment list of the page's content list.
    static NewsCommentArrayPtr commentsOf(const QVariant& data);

protected:
    qint64 numberOfOwnRows(UITableView* tableView, const QVariant& data) override;
    double heightForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // A comment opens the comment page; the header does nothing.
    void didSelectOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    // Measures rows only: never shown.
    std::unique_ptr<NewsDetailCommentCell> m_calculateCommentHeightCell;
};
