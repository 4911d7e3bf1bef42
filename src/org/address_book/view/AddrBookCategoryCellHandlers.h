#pragma once

#include "org/address_book/model/AddrBookCategoryInfo.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

// The handlers of the address-book page's category rows. Each answers the rows of its kind of
// category info and passes every other question on to the next link; a tap opens the row's
// screen class from the handler's screen when that class is a screen. Main thread.

// Any category row: icon and title.
class AddrBookBaseCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;
    static std::unique_ptr<AddrBookBaseCellHandler> initWithController(UIViewController* controller,
                                                                       std::unique_ptr<ZqBaseCellHandler> next)
    {
        return std::make_unique<AddrBookBaseCellHandler>(controller, std::move(next));
    }

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

protected:
    // Pushes a new screen of the row's class, animated; nothing when the class is no screen.
    void openViewControllerClass(const AddrBookBaseCategoryInfo& info);
};

// The seniors row (with its badge while a junior's application waits); a tap on the seniors or
// the juniors row opens its screen.
class AddrBookJuniorAndSeniorCellHandler : public AddrBookBaseCellHandler {
public:
    using AddrBookBaseCellHandler::AddrBookBaseCellHandler;
    static std::unique_ptr<AddrBookJuniorAndSeniorCellHandler> initWithController(UIViewController* controller,
                                                                                  std::unique_ptr<ZqBaseCellHandler> next)
    {
        return std::make_unique<AddrBookJuniorAndSeniorCellHandler>(controller, std::move(next));
    }

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// The fans row: with a new follower, the follower's avatar, red dot and name at the right. A tap
// opens the fans screen and clears the follower at once (the store and the server are told in
// the background), so the row shows no follower on return.
class AddrBookMyFansCellHandler : public AddrBookBaseCellHandler {
public:
    using AddrBookBaseCellHandler::AddrBookBaseCellHandler;
    static std::unique_ptr<AddrBookMyFansCellHandler> initWithController(UIViewController* controller,
                                                                         std::unique_ptr<ZqBaseCellHandler> next)
    {
        return std::make_unique<AddrBookMyFansCellHandler>(controller, std::move(next));
    }

    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};
