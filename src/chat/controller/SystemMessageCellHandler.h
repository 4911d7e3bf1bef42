#pragma once

#include "chat/controller/CellHandler.h"

#include "ui_framework/alert/CAlertView.h"

#include "message/SysMsg.h"

#include "uikit/UIActionSheet.h"

#include <QPointer>

#include <functional>

// The rows of the system-message screen: each system message as a plain-text bubble with the
// system icon and no long-press menu. A tap on a group system message offers, by its type, to
// view the group's information and, for a join request not yet answered, to agree or to refuse
// with a reason of at most 40 characters; the answer goes over the IM link through the group
// module and the message is stored as answered. Other messages go to the successor.
class SystemMessageCellHandler : public CellHandler, private UIActionSheetDelegate, private CAlertViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ChatTextCell");
    static constexpr int kRefuseAlertTag = 1;
    static constexpr qsizetype kRefuseReasonLimit = 40;

    // Whether the IM link is online, so that an answer can be sent now.
    using LinkProbe = std::function<bool()>;
    // Replaces the probe (tests); none goes back to asking the IM service.
    static void setLinkProbe(LinkProbe probe);

    using CellHandler::CellHandler;
    ~SystemMessageCellHandler() override;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void didSelectRow(const MsgDisplayItem& row) override;
    // A tap on a bubble selects its message.
    void actionTapOnChatContentView(const MsgBasePtr& message) override;
    // Every row shows the system icon; no user avatar is loaded.
    std::optional<bool> setAvatarImageViewCustomized(UIView* avatar, const MsgBasePtr& message) override;

    void processRecentSysMsg(const SysMsgPtr& message);
    void processGroupSysMsg(const SysMsgPtr& message);
    // Pushes the group's settings screen in look-only mode.
    void lookOverGroupInfo(const SysMsgPtr& message);
    // The refusal alert's answer: "clickIndex", "tag" and "strMsg".
    void alertCallBack(QVariantMap& result) override;

    // The message whose refusal reason is being entered.
    const SysMsgPtr& sysMsg() const { return m_sysMsg; }
    void setSysMsg(SysMsgPtr message) { m_sysMsg = std::move(message); }
    UIActionSheet* actionSheet() const { return m_sheet; }
    CAlertView* refuseAlert() const { return m_alert; }

private:
    enum SheetKind { RequestSheet = 1, LookOnlySheet = 2 };

    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    void showSheet(SheetKind kind, const SysMsgPtr& message);
    void agree(const SysMsgPtr& message);
    void askRefuseReason(const SysMsgPtr& message);
    void refuse(const SysMsgPtr& message, const QString& reason);
    // Whether an answer can go out now; tells the user when it cannot.
    static bool canSendAnswer();

    SysMsgPtr m_sysMsg;
    SysMsgPtr m_sheetMessage;            // the message the shown sheet is about
    QPointer<UIActionSheet> m_sheet;     // owned by the alert window while shown
    QPointer<CAlertView> m_alert;        // owned by its window while shown
};
