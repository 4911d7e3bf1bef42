#pragma once

#include "app_center/model/AppInfo.h"
#include "app_center/msgcell/AppMsgCellHandler.h"

#include <memory>

// The link of application cards (a title and a summary): a 120-point card row with the
// application's icon. A tap looks the application up (store, else platform) off the main thread
// and opens its business page in a browser laid over the message list under the screen's
// header, or starts a separately installed program with the session handed over, or offers its
// download. Every other message goes to the successor. Main thread.
class AppCardMsgCellHandler : public AppMsgCellHandler {
public:
    static constexpr double kCardRowHeight = 120;

    using AppMsgCellHandler::AppMsgCellHandler;
    ~AppCardMsgCellHandler() override;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void didSelectRow(const MsgBasePtr& message) override;

    // Opens what the card's application offers (see above); a card of an application neither the
    // store nor the platform knows does nothing.
    void detailButtonClickAtUrl(const MsgBasePtr& message);

private:
    void openApp(const AppInfoPtr& app);
    void openWebApp(const AppInfo& app);

    // Taken weakly by the record look-up, which answers only while the handler lives.
    std::shared_ptr<AppCardMsgCellHandler*> m_life = std::make_shared<AppCardMsgCellHandler*>(this);
};
