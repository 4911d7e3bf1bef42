#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"
#include "backpack/appmsg/FlowerShower.h"
#include "backpack/appmsg/SendFlowerMsgCell.h"

// The link of the flower messages about one giver: each is a giver's card (SendFlowerMsgCell)
// whose buttons open the thanks chat with the giver and the send-flower sheet for the giver, and
// whose avatar opens the giver's home page. A card of type 2 lets flowers fall whenever it is
// drawn, also when it scrolls back into view, and when it is selected. Every other message goes
// to the successor. Main thread.
class SendFlowerMsgCellHandler : public AppMsgCellHandler, public SendFlowerMsgCellDelegate {
public:
    // The kind of item the thanks chat thanks for: flowers.
    static constexpr int kFlowerItemType = 20000;

    using AppMsgCellHandler::AppMsgCellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void didSelectRow(const MsgBasePtr& message) override;

    void fallFlower() { m_shower.fallFlower(controller()); }
    ImagesFalling* imagesFalling() const { return m_shower.imagesFalling(); }

    // Opens the send-flower sheet for the giver over the message screen.
    void onSendFlowerAction(std::uint64_t uid) override;
    // Pushes the giver's home page from the message screen.
    void onOpenPersonHomeViewController(std::uint64_t uid) override;
    // Pushes the one-to-one chat with the giver that shows the thank-for-flowers panel.
    void onThankFlowerAction(std::uint64_t uid) override;

private:
    FlowerShower m_shower;
};
