#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/view/ChatTextCell.h"

class GroupInfo;

// The typing row: 70 points high; its animation starts every time the row is handed out.
class TypingCellHandler : public CellHandler {
public:
    static constexpr double kTypingRowHeight = 70;
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
};

// The friend-news card: no delegate and no content type, so no menu and no actions.
class DynamicCellHandler : public CellHandler {
public:
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
};

// Plain-text records: their bubble's height plus the row's margin; the cell picks its own menu.
// It also shows, as its display text, a record that no handler after it knows (a rich text or a
// picture while their handlers have not joined the chain), so no message is left without a row.
class PlainTextCellHandler : public CellHandler {
public:
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;

private:
    bool servesAsTail(const MsgBasePtr& message) const;
};

// The plain-text rows of a group chat, knowing their group (whose shared-file notices open the
// group's file disk once the group module's screens exist).
class GroupPlainTextCellHandler : public PlainTextCellHandler {
public:
    GroupPlainTextCellHandler(MessageViewController* controller, std::unique_ptr<CellHandler> successor,
                              std::shared_ptr<GroupInfo> group)
        : PlainTextCellHandler(controller, std::move(successor))
        , m_groupInfo(std::move(group))
    {
    }
    const std::shared_ptr<GroupInfo>& groupInfo() const { return m_groupInfo; }
    void setGroupInfo(std::shared_ptr<GroupInfo> group) { m_groupInfo = std::move(group); }

private:
    std::shared_ptr<GroupInfo> m_groupInfo;
};

// HTML texts: picture links open the photo browser, web links the in-app browser.
class TextCellHandler : public CellHandler, public ChatTextCellDelegate {
public:
    using CellHandler::CellHandler;
    // The long-press menu of the cells shown from now on (a read-only screen narrows it); an
    // account's text offers delete only whatever it is.
    void setMenuTypeMask(quint64 mask) { m_menuTypeMask = mask; }
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;

    void imageDidClick(const QString& link, const std::shared_ptr<MessageContentRichText>& content) override;
    // Only http and https links open, in the in-app browser; anything else is refused and
    // logged, since a peer's text chooses the link.
    void urlLinkDidClick(const QString& link) override;
    // The link as the browser gets it: trimmed, unescaped and escaped again; none when its
    // scheme is not http or https.
    static std::optional<QUrl> browsableURL(const QString& link);
    // Pushes the in-app browser for the link onto the screen's navigation controller (its back
    // button without a title); false, opening nothing, for a link browsableURL() refuses.
    static bool openInBrowser(MessageViewController* screen, const QString& link);

private:
    quint64 m_menuTypeMask = ChatTextCell::kDefaultMenuMask;
};
