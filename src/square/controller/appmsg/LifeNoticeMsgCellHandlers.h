#pragma once

#include "app_center/msgcell/AppMsgCellHandler.h"

#include <memory>

class MessageContentLife;

// The rows of the square's result notices, drawn with LifeDefaultMsgCell: the content's avatar,
// name and text, and an arrow when a tap opens something. A message of another kind goes to the
// successor. Main thread.
class LifeNoticeMsgCellHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void didSelectRow(const MsgBasePtr& message) override;

protected:
    // The message's notice when it is of this handler's kind; none otherwise.
    virtual std::shared_ptr<MessageContentLife> noticeOf(const MsgBasePtr& message) const = 0;
    virtual bool showsArrow(const MessageContentLife& notice) const = 0;
    // The screen a tap opens; none for a row that ignores taps.
    virtual UIViewController* screenFor(const MessageContentLife& notice) const = 0;
};

// The answer to the user's own application to create a community: the community's home when
// approved, a new create-community screen to apply again when refused.
class CommunityCreateMsgCellHandler : public LifeNoticeMsgCellHandler {
public:
    using LifeNoticeMsgCellHandler::LifeNoticeMsgCellHandler;

protected:
    std::shared_ptr<MessageContentLife> noticeOf(const MsgBasePtr& message) const override;
    bool showsArrow(const MessageContentLife& notice) const override;
    UIViewController* screenFor(const MessageContentLife& notice) const override;
};

// The answer to the user's own request to join a community: the community's home when
// accepted; a refusal shows no arrow and ignores taps.
class JoinCommunityResultMsgCellHandler : public LifeNoticeMsgCellHandler {
public:
    using LifeNoticeMsgCellHandler::LifeNoticeMsgCellHandler;

protected:
    std::shared_ptr<MessageContentLife> noticeOf(const MsgBasePtr& message) const override;
    bool showsArrow(const MessageContentLife& notice) const override;
    UIViewController* screenFor(const MessageContentLife& notice) const override;
};

// The answer to the user's application to create a team: the team's home when approved, the
// team creation screen when refused.
class TeamCreateMsgCellHandler : public LifeNoticeMsgCellHandler {
public:
    using LifeNoticeMsgCellHandler::LifeNoticeMsgCellHandler;

protected:
    std::shared_ptr<MessageContentLife> noticeOf(const MsgBasePtr& message) const override;
    bool showsArrow(const MessageContentLife& notice) const override;
    UIViewController* screenFor(const MessageContentLife& notice) const override;
};
