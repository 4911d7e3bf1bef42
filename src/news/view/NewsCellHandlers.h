#pragma once

#include "news/model/NewsInfo.h"

#include "square/view/HotEmptyCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QVariant>

class NewsViewController;

// The rows of the news lists: each handler serves the items of its look and passes the others
// on; the first of a chain also answers the failure row of an empty list (its button starts the
// pull-down refresh). The data of every question is the screen's list (a NewsInfoArrayPtr in a
// QVariant). Main thread.
class NewsCellHandler : public ZqBaseCellHandler, public HotEmptyCellDelegate {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    static QVariant dataOf(const NewsInfoArrayPtr& list) { return QVariant::fromValue(list); }
    static NewsInfoArrayPtr listOf(const QVariant& data) { return data.value<NewsInfoArrayPtr>(); }

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    // The failure row's button: the pull-down refresh of the table, when it has one.
    void createButtonClick() override;

    // Opens the item of the row as the main list or a topic list does (both looks of an article
    // open here, whichever handler took the tap) and marks it read.
    static void openNewsItem(NewsViewController* screen, UITableView* tableView, const NSIndexPath& indexPath,
                             const NewsInfoArrayPtr& list);

protected:
    // The looks this handler serves, and its taps.
    virtual bool servesItem(const NewsInfo& item) const = 0;
    virtual bool servesTap(const NewsInfo& item) const = 0;
    virtual double rowHeight() const = 0;
    virtual QString emptyCellIdentifier() const = 0;
    virtual UITableViewCell* makeCell(UITableView* tableView, const NewsInfoPtr& item) = 0;

private:
    UITableViewCell* failureRow(UITableView* tableView);
    UITableView* m_table = nullptr; // not owned: the screen's table, kept for the button
};

class NewsPlainTextCellHandler : public NewsCellHandler {
public:
    using NewsCellHandler::NewsCellHandler;

protected:
    bool servesItem(const NewsInfo& item) const override;
    bool servesTap(const NewsInfo& item) const override;
    double rowHeight() const override;
    QString emptyCellIdentifier() const override { return QStringLiteral("NewsPlainTextEmptyCell"); }
    UITableViewCell* makeCell(UITableView* tableView, const NewsInfoPtr& item) override;
};

class NewsPictureTextCellHandler : public NewsCellHandler {
public:
    using NewsCellHandler::NewsCellHandler;

protected:
    bool servesItem(const NewsInfo& item) const override;
    bool servesTap(const NewsInfo& item) const override;
    double rowHeight() const override;
    QString emptyCellIdentifier() const override { return QStringLiteral("NewsPictureTextEmptyCell"); }
    UITableViewCell* makeCell(UITableView* tableView, const NewsInfoPtr& item) override;
};

// The last of the chain: items of any other type get an empty row of no height.
class NewsPictureCollectionCellHandler : public NewsCellHandler {
public:
    using NewsCellHandler::NewsCellHandler;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

protected:
    bool servesItem(const NewsInfo& item) const override;
    bool servesTap(const NewsInfo& item) const override;
    double rowHeight() const override;
    QString emptyCellIdentifier() const override { return QStringLiteral("NewsPictureCollectionEmptyCell"); }
    UITableViewCell* makeCell(UITableView* tableView, const NewsInfoPtr& item) override;
};
