#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// Section 1 of a joined community's home: one 47-point link row titled with the data; a
// selection gets the community's IM group id (a number) and pushes that group's chat from the
// IM module. Every other question goes on. Main thread.
class CommunityChatGotoCellHandler : public ZqBaseCellHandler {
public:
    static constexpr qint64 kSection = 1;
    static constexpr double kRowHeight = 47;

    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
