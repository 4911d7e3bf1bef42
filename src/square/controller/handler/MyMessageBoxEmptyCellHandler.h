#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QString>

// The first link of a message box's chain: while the box's list is empty it answers every call
// itself with one full-height row showing its tip, and a tap does nothing; otherwise it passes
// every call on. Main thread.
class MyMessageBoxEmptyCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("EmptyCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    const QString& tipString() const { return m_tipString; }
    void setTipString(const QString& tip) { m_tipString = tip; }

private:
    QString m_tipString;
};
