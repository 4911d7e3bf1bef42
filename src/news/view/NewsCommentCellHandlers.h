#pragma once

#include "news/view/NewsPraiseCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QString>
#include <QVariant>

class NewsCommentViewController;

// The comment page's rows: its comments (section 1, data the shared comment list) and its
// praise row (section 0, data the shared praise list). Each passes other sections on. Main
// thread.
class NewsCommentCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // Starts an answer to the comment: "@ name" in the bar, the keyboard open.
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

private:
    NewsCommentViewController* page() const;
};

class NewsPraiseCellHandler : public ZqBaseCellHandler, public NewsMorePraiseDelegate {
public:
    NewsPraiseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler, QString newsID);

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // Pushes the whole praise list the comment page loaded.
    void onMorePraiseButtonClick() override;

    const QString& newsID() const { return m_newsID; }

private:
    NewsCommentViewController* page() const;

    QString m_newsID;
    NewsPraiseArrayPtr m_dataArray;
};
