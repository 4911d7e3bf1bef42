#pragma once

#include "experience/model/TaskInfo.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>


// The task home screen's list: its items, handed to the chain as the table's data.
using TaskInfoList = QList<std::shared_ptr<TaskInfo>>;

// Serves today's tasks in the task home screen's handler chain, 80 points a row, and opens what
// a tapped task's kind asks for (the flower wall, the birthday wishes, the sign-in or earn-points
// screen, the user's album, or the task's web page). It remembers the count each kind of task
// showed last, so a reload counts up from there (from 0 when the count fell). An empty list goes
// to the next handler. Main thread.
class TaskCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TaskCell");
    // The class name the points web page registers its maker under with the browser factory.
    static inline const QString kWebPageClass = QStringLiteral("VoteWebViewController");

    TaskCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // The count last drawn for each kind of task.
    const QHash<QString, qint64>& currenProgressDic() const { return m_currenProgressDic; }

private:
    // Marks a new task as seen: its tag goes at once; once the server has the mark the row is
    // drawn again from its last count (so nothing counts up).
    void markSeen(UITableView* tableView, const NSIndexPath& indexPath, const std::shared_ptr<TaskInfo>& task);
    // The screen a task opens; none for a finished vote (a hint instead) or a kind without one.
    UIViewController* screenForTask(const TaskInfo& task) const;
    qint64 startValueFor(const TaskInfo& task) const;

    QHash<QString, qint64> m_currenProgressDic;
};
