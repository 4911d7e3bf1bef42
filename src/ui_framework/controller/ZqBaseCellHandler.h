#pragma once

#include "uikit/NSIndexPath.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class UITableView;
class UITableViewCell;
class UIView;

// One link of a table's cell-handler chain. The screen asks every data-source and delegate
// question of its table through the head of the chain, with its data (the whole table's
// items) as the trailing argument. A handler subclass answers the rows it recognises (by the
// data as a whole, the section's kind or the row item's kind) and sends every other question
// on to nextHandler() itself. The base passes nothing on: it answers 1 section, 0 rows, no
// views, zero heights and a plain "BaseCell" cell, so the tail of a chain always answers.
class ZqBaseCellHandler {
public:
    ZqBaseCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    virtual ~ZqBaseCellHandler();

    virtual qint64 numberOfSectionsInTableView(UITableView* tableView, const QVariant& data);
    virtual qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data);
    virtual UIView* viewForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data);
    virtual double heightForHeaderInSection(UITableView* tableView, qint64 section, const QVariant& data);
    virtual UIView* viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data);
    virtual double heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data);
    virtual double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data);
    // The table owns the cell it is given.
    virtual UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                                   const QVariant& data);
    virtual void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data);

    // The screen, or none once it has gone.
    UIViewController* controller() const { return m_controller; }
    void setController(UIViewController* controller) { m_controller = controller; }
    ZqBaseCellHandler* nextHandler() const { return m_next.get(); }
    void setNextHandler(std::unique_ptr<ZqBaseCellHandler> next) { m_next = std::move(next); }

private:
    QPointer<UIViewController> m_controller; // not owned: the screen owns the chain
    std::unique_ptr<ZqBaseCellHandler> m_next;
};
