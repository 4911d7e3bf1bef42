#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/view/PublicMsgCell.h"

// The last handler of a public-service account's chat: the article messages (sub-type 8) as
// cards, and the article a card's tap names opened in the in-app browser. Other messages go on.
class PublicMsgCellHandler : public CellHandler, public PublicMsgDelegate {
public:
    static constexpr quint32 kArticleSubType = 8;

    using CellHandler::CellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    // Opens the message's article at `index`: its link with the session placeholders filled,
    // only as http or https. Main thread.
    void publicMsg(const MsgBasePtr& message, int index) override;

    static bool isArticleMessage(const MsgBasePtr& message);
};
