#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The last link of the address book search's cell-handler chain: the rows whose data is an
// account entry of the account manager's local search ({"type": "PublicSrvInfo", "pspinfo",
// "lastmsg"}), marked "公众号". A row opens the account's chat, its logo the account's info
// screen; every other row goes on to the next link. Main thread.
class SearchLocalPublicCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SearchLocalSearchCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;
    static std::unique_ptr<SearchLocalPublicCellHandler> initWithController(UIViewController* controller,
                                                                            std::unique_ptr<ZqBaseCellHandler> next)
    {
        return std::make_unique<SearchLocalPublicCellHandler>(controller, std::move(next));
    }

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    // Whether the row data is an account entry.
    static bool isPublicEntry(const QVariant& data);
};
