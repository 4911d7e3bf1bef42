#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QVariant>

#include <memory>

// A link of a news table's handler chain that answers the rows of one section and passes every
// question about another section on to the next link. Subclasses answer their own section only.
// Main thread.
class NewsSectionCellHandler : public ZqBaseCellHandler {
public:
    NewsSectionCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler, qint64 section);

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) final;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) final;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) final;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) final;

protected:
    virtual qint64 numberOfOwnRows(UITableView* tableView, const QVariant& data) = 0;
    virtual double heightForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) = 0;
    virtual UITableViewCell* cellForOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) = 0;
    // A tap on a row of the section; rows do nothing unless a subclass says otherwise.
    virtual void didSelectOwnRow(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data);

    // The screen as the page type the handler serves, or none once it has gone.
    template<class Page>
    Page* pageAs() const
    {
        return dynamic_cast<Page*>(controller());
    }

private:
    qint64 m_section;
};
