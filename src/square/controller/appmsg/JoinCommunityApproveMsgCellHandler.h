#pragma once

#include "square/view/appmsg/ApplyJoinCommunityMsgCell.h"

#include "app_center/msgcell/AppMsgCellHandler.h"

#include "ui_framework/alert/CAlertView.h"

#include "platform/Error.h"

#include <QPointer>

#include <memory>

class GroupService;
class MessageContentJoinCommunityApprove;

// The row of another user's request to join a community the user manages. Accepting or refusing
// (with an optional reason) asks the server; the decision it took, or the server's word that the
// request was decided already, is written into the stored message, so the row stays decided when
// the screen opens again. Main thread; only the store update runs on a background queue.
class JoinCommunityApproveMsgCellHandler : public AppMsgCellHandler,
                                           public ApplyJoinCommunityMsgCellDelegate,
                                           public CAlertViewDelegate {
public:
    // The states a request moves through, as written into its message.
    enum ApproveState : qint64 { Waiting = 0, Accepted = 1, Refused = 2, DecidedAlready = 3 };
    // The server's business code for a request decided already.
    static inline const QString kDecidedAlreadyCode = QStringLiteral("1042081");
    static inline const QString kRequestingText = QStringLiteral("请求中...");
    static inline const QString kReasonTitle = QStringLiteral("拒绝理由");
    static inline const QString kReasonPlaceholder = QStringLiteral("选填");

    explicit JoinCommunityApproveMsgCellHandler(std::unique_ptr<AppMsgCellHandler> successor = nullptr);
    ~JoinCommunityApproveMsgCellHandler() override;

    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;

    void onReceiveWithMsg(const MsgBasePtr& message) override;
    void onRefuseWithMsg(const MsgBasePtr& message) override;
    void onClickAvatarWithUid(quint64 uid) override;
    void alertCallBack(QVariantMap& result) override;

    // Writes the state into the message's text and content and queues the update of its stored
    // row (counted, so a logout waits for it). False, with the message left as it was, when its
    // text is not a join request that parses.
    bool saveApproveState(qint64 state, const MsgBasePtr& message);

    const std::shared_ptr<GroupService>& service() const { return m_service; }
    // The request whose refusal reason is being asked.
    const MsgBasePtr& curOperateMsg() const { return m_curOperateMsg; }
    // The reason alert while it is shown.
    CAlertView* reasonAlert() const { return m_reasonAlert; }

private:
    static std::shared_ptr<MessageContentJoinCommunityApprove> requestOf(const MsgBasePtr& message);
    void decide(const MsgBasePtr& message, bool approve, const QString& reason);
    void decisionFailed(const platform::Error& error, const MsgBasePtr& message);
    void reloadTable();

    std::shared_ptr<GroupService> m_service; // owned; releasing it cancels a decision in flight
    MsgBasePtr m_curOperateMsg;
    QPointer<CAlertView> m_reasonAlert;     // owned by its window while shown
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
