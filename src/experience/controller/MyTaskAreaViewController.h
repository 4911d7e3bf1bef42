#pragma once

#include "experience/model/MyTaskInfo.h"
#include "experience/service/TaskSystemService.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <memory>

// The task area of the me tab: a table of one row served by the chain of the me screen
// (TasksListCellHandler in front of MyTaskCellHandler, both with the me screen as controller),
// with the user's MyTaskInfo as the data. A child of the me screen, it loads the record each
// time the screen is about to appear while the network is reachable, and draws the row again
// with it. Main thread.
class MyTaskAreaViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    MyTaskAreaViewController(UIViewController* mine, qreal width);
    ~MyTaskAreaViewController() override;

    UITableView* tableView() const { return m_tableView; }
    const std::shared_ptr<MyTaskInfo>& myTaskInfo() const { return m_myTaskInfo; }
    ZqBaseCellHandler* cellHandler() const { return m_cellHandler.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // UITableViewDataSource, UITableViewDelegate: one row, every call through the chain.
    int numberOfRowsInSection(UITableView*, int) override { return 1; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void loadMyTaskInfo();
    QVariant data() const;

    qreal m_width;
    std::unique_ptr<ZqBaseCellHandler> m_cellHandler;
    std::shared_ptr<MyTaskInfo> m_myTaskInfo; // none until the first record
    std::shared_ptr<TaskSystemService> m_service; // its requests end with this screen
    UITableView* m_tableView = nullptr;           // owned by view()
};
