#pragma once

#include "experience/model/MyTaskInfo.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QString>
#include <QVariantMap>

#include <memory>

// Serves the me tab's task row, row 0 of any section, with the user's MyTaskInfo as the data
// (a std::shared_ptr, null until it has arrived); every other row goes to the next handler. It
// remembers the progress the row showed last under "process", so the row rises from there
// (from 0 when the progress fell, on a new day). A tap opens the task home. Main thread.
class MyTaskCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyTaskCell");
    static inline const QString kProcessKey = QStringLiteral("process");

    MyTaskCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> nextHandler);

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    const QVariantMap& currenProgressDic() const { return m_currenProgressDic; }

private:
    QVariantMap m_currenProgressDic;
};
