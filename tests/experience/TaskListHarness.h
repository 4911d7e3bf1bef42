#pragma once
// A table of task rows driven by the task handler chain, the way the task home screen drives it:
// a screen on a navigation controller, its table asking the head of the chain, and a recording
// handler at the tail.
#include "experience/view/TaskCell.h"
#include "experience/view/TaskCellHandler.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <memory>

namespace task_test {

// The chain's tail: counts what reaches it.
class RecordingTailHandler : public ZqBaseCellHandler {
public:
    RecordingTailHandler() : ZqBaseCellHandler(nullptr, nullptr) {}
    double heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override { return 44; }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override { ++selections; }
    int selections = 0;
};

class TaskListHarness : public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit TaskListHarness(UIWindow* window)
    {
        screen = new UIViewController();
        navigation = new UINavigationController(screen);
        window->setRootViewController(navigation);
        auto tail = std::make_unique<RecordingTailHandler>();
        this->tail = tail.get();
        handler = std::make_unique<TaskCellHandler>(screen, std::move(tail));
        table = new UITableView(screen->view()->bounds());
        table->setDataSource(this);
        table->setDelegate(this);
        screen->view()->addSubview(table);
    }

    void show(const TaskInfoList& shown)
    {
        tasks = shown;
        table->reloadData();
        table->layoutIfNeeded();
    }
    TaskCell* cellAt(int row) { return dynamic_cast<TaskCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))); }
    void select(int row) { didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0)); }

    int numberOfRowsInSection(UITableView*, int) override { return int(std::max<qsizetype>(tasks.size(), 1)); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return handler->cellForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(tasks));
    }
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return handler->heightForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(tasks));
    }
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        handler->didSelectRowAtIndexPath(tableView, indexPath, QVariant::fromValue(tasks));
    }

    UIViewController* screen = nullptr;         // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    UITableView* table = nullptr;                 // owned by the screen's view
    RecordingTailHandler* tail = nullptr;         // owned by the handler
    std::unique_ptr<TaskCellHandler> handler;
    TaskInfoList tasks;
};

inline std::shared_ptr<TaskInfo> makeTask(const QString& code, qint64 n, qint64 m)
{
    auto task = std::make_shared<TaskInfo>();
    task->itemCode = code;
    task->itemName = code + QStringLiteral("任务");
    task->condition_n = n;
    task->condition_m = m;
    task->experience = 10;
    task->money = 2;
    task->awardRatio = 1;
    task->partTakers = QStringLiteral("36人参与");
    task->expireDate = QStringLiteral("明天截止");
    return task;
}

} // namespace task_test
