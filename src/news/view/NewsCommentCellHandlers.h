#pragma once

#include "news/db/NewsCacheManager.h"
#include "news/view/NewsPraiseCell.h"

#include "news/view/NewsSectionCellHandler.h"

#include <QString>
#include <QVariant>

class NewsCommentViewController;

// The comment page's rows: its comments (section 1, data the shared comment list) and its
// praise row (section 0, data the shared praise list). Main thread.
class NewsCommentCellHandler : public NewsSectionCellHandler {
public:
    NewsCommentCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

protected:
    qint64 numberOfOwnRows(UITableView* tableView, const QVariant& data) override;
    double heightForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // Starts an answer to the comment: "@ name" in the bar, the keyboard open.
    void didSelectOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

class NewsPraiseCellHandler : public NewsSectionCellHandler, public NewsMorePraiseDelegate {
public:
    NewsPraiseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler, QString newsID);

    // Pushes the whole praise list the comment page loaded.
    void onMorePraiseButtonClick() override;

    const QString& newsID() const { return m_newsID; }

protected:
    qint64 numberOfOwnRows(UITableView* tableView, const QVariant& data) override;
    double heightForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    QString m_newsID;
    NewsPraiseArrayPtr m_dataArray;
};
