#pragma once

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QPointer>

class SubgroupListHost;

// Row 0 of the sub-group manager and the chooser: the add row, hidden in edit mode (the height
// query's data is the edit mode). A tap asks for a name in an input alert and creates the
// sub-group on the friend service at once, in the background; the new sub-group is appended to
// the screen's list, which is marked as changed. Passes every other row and every selection on.
// Main thread.
class AddSubgroupCellHandler : public ZqBaseCellHandler, public CAlertViewDelegate {
public:
    AddSubgroupCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);
    ~AddSubgroupCellHandler() override;

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    void alertCallBack(QVariantMap& result) override;

    bool isEditing() const { return m_isEditing; }
    // The name alert while it shows.
    CAlertView* nameAlert() const { return m_alert; }

private:
    SubgroupListHost* host() const;
    // Asks the friend service to create the sub-group; appends it on success.
    void createSubgroup(const QString& name);

    bool m_isEditing = false;
    QPointer<CAlertView> m_alert; // owned by its window while shown
};
