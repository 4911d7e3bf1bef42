#pragma once

#include "news/db/NewsCacheManager.h"
#include "news/view/NewsDetailPraiseCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QVariant>

#include <memory>

class NewsDetailCommentCell;
class NewsDetailViewController;

// The rows under the article: its praisers (section 1) and its newest comments (section 2).
// The data of every question is the page's content list: the shared praise list, then the
// shared comment list. Each handler passes other sections on. Main thread.
class NewsDetailPraiseCellHandler : public ZqBaseCellHandler, public NewsDetailMorePraiseDelegate {
public:
    static constexpr qint64 kSection = 1;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    // The praise list of the page's content list.
    static NewsPraiseArrayPtr praisesOf(const QVariant& data);

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // Pushes the whole praise list of the article.
    void morePraiseClick() override;

    const NewsPraiseArrayPtr& praiseCache() const { return m_praiseCache; }

private:
    NewsDetailViewController* page() const;

    NewsPraiseArrayPtr m_praiseCache;
};

class NewsDetailCommentCellHandler : public ZqBaseCellHandler {
public:
    static constexpr qint64 kSection = 2;
    static constexpr qsizetype kMaxComments = 10;

    NewsDetailCommentCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~NewsDetailCommentCellHandler() override;

    // The comment list of the page's content list.
    static NewsCommentArrayPtr commentsOf(const QVariant& data);

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // A comment opens the comment page; the header does nothing.
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    NewsDetailViewController* page() const;

    // Measures rows only: never shown.
    std::unique_ptr<NewsDetailCommentCell> m_calculateCommentHeightCell;
};
