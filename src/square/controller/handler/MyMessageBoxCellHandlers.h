#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/model/MessageBoxRecords.h"
#include "square/view/MessageBoxCells.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QVariant>

#include <memory>

// The record list of a message box as the rows' data: the box's cache list itself, so records
// a later page adds show with the next reload. Main thread.
namespace message_box_rows {

template<typename Record>
QVariant dataOf(const SquareCacheListPtr<Record>& list)
{
    return QVariant::fromValue(list);
}

template<typename Record>
SquareCacheListPtr<Record> listOf(const QVariant& data)
{
    return data.value<SquareCacheListPtr<Record>>();
}

// The records of any box's list; 0 for none.
qsizetype countOf(const QVariant& data);

} // namespace message_box_rows

// The rows of one message box, one record a row: heights from a measuring cell of its own
// (never shown), cells filled from the records, and what a touch opens: the row's post or
// comment, the other user's home from the avatar or a mention, the team or community from the
// source line, a web link in the in-app browser. A call about an empty list goes to the next
// handler. Every screen is pushed from the box's page. Main thread.
template<typename Record, typename Cell>
class MyMessageBoxRowCellHandler : public ZqBaseCellHandler {
public:
    MyMessageBoxRowCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~MyMessageBoxRowCellHandler() override;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // Connects the header's avatar and source line of the cell.
    void pushToUserHome(Cell* cell);
    void pushToScopeHome(Cell* cell);

    Cell* calculateHeightCell() const { return m_calculateHeightCell; }

protected:
    virtual qreal cellHeight(const Record& record) const = 0;
    virtual void fillCell(Cell* cell, const Record& record) const = 0;
    virtual void openRecord(const Record& record) = 0;
    // The avatar's screen: the user's home page.
    virtual void openAvatar(quint64 uid);
    // Whether the cells' web-link buttons open the browser.
    virtual bool opensLinks() const { return true; }

    // The row's record; none outside the list.
    static std::shared_ptr<Record> recordAt(const QVariant& data, int row);

private:
    void openMentionedUser(quint64 uid);
    void openSource(quint64 sourceId, const QString& sourceName, qint64 sourceType);
    void openLink(const QString& linkText);

    Cell* m_calculateHeightCell; // owned here, never in a view
};

class MyMessageBoxAtCellHandler : public MyMessageBoxRowCellHandler<MyReceiveMention, AtMessageCell> {
public:
    using MyMessageBoxRowCellHandler::MyMessageBoxRowCellHandler;

protected:
    qreal cellHeight(const MyReceiveMention& record) const override;
    void fillCell(AtMessageCell* cell, const MyReceiveMention& record) const override;
    // A mention in a post opens the post; one in a reply or comment, the replies of the item.
    void openRecord(const MyReceiveMention& record) override;
    bool opensLinks() const override { return false; }
};

class MyMessageBoxReplyCellHandler : public MyMessageBoxRowCellHandler<MyReceiveReplyAndComment, ReplyMessageCell> {
public:
    using MyMessageBoxRowCellHandler::MyMessageBoxRowCellHandler;

protected:
    qreal cellHeight(const MyReceiveReplyAndComment& record) const override;
    void fillCell(ReplyMessageCell* cell, const MyReceiveReplyAndComment& record) const override;
    // The replies of the new reply to my post, or of my reply that was commented on.
    void openRecord(const MyReceiveReplyAndComment& record) override;
};

class MyMessageBoxPraiseCellHandler : public MyMessageBoxRowCellHandler<MyReceivePraise, PraiseMessageCell> {
public:
    using MyMessageBoxRowCellHandler::MyMessageBoxRowCellHandler;

protected:
    qreal cellHeight(const MyReceivePraise& record) const override;
    void fillCell(PraiseMessageCell* cell, const MyReceivePraise& record) const override;
    // The praised post.
    void openRecord(const MyReceivePraise& record) override;
    // The people home page from the personal-home module.
    void openAvatar(quint64 uid) override;
};

extern template class MyMessageBoxRowCellHandler<MyReceiveMention, AtMessageCell>;
extern template class MyMessageBoxRowCellHandler<MyReceiveReplyAndComment, ReplyMessageCell>;
extern template class MyMessageBoxRowCellHandler<MyReceivePraise, PraiseMessageCell>;
