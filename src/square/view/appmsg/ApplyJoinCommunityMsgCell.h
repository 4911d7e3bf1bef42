#pragma once

#include "message/MsgBase.h"
#include "richtext/STDocument.h"

#include "uikit/UITableViewCell.h"

class CircleAvatarView;
class STDocumentView;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;
class UIView;

// What the join-request row asks of the handler that fills it.
class ApplyJoinCommunityMsgCellDelegate {
public:
    virtual ~ApplyJoinCommunityMsgCellDelegate() = default;
    virtual void onReceiveWithMsg(const MsgBasePtr& message) = 0;
    virtual void onRefuseWithMsg(const MsgBasePtr& message) = 0;
    virtual void onClickAvatarWithUid(quint64 uid) = 0;
};

// The row of another user's request to join a community the user manages: a card with the
// applicant's round avatar, name and request, and a bar with "接受" and "拒绝" while the request
// waits, or the decision, greyed, once it is made. Main thread.
class ApplyJoinCommunityMsgCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ApplyJoinCommunityMsgCell");
    static constexpr double kMinimumHeight = 126;

    ApplyJoinCommunityMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~ApplyJoinCommunityMsgCell() override;

    // The row height for the request's text: 126, plus what the text needs beyond 30 points.
    static double cellHeightForSTDocument(const STDocumentPtr& document);
    // "已接受", "已拒绝" or "已处理" for the decided states 1 to 3; empty for any other.
    static QString stateStringWithOperateState(qint64 state);

    void setDocument(const STDocumentPtr& document);
    // 0 shows both buttons; 1 to 3 one disabled bar with the decision; any other value leaves
    // the bar as it is.
    void setButtonStateWithOperateState(qint64 state);
    void layoutSubviews() override;

    void onReceive();
    void onRefuse();
    // A tap on the avatar view tells the delegate the applicant's id.
    void handleSingleFingerEvent(UIGestureRecognizer* recognizer);

    // Not owned: the handler that fills the row; the message screen owns both its table and the
    // handler chain.
    ApplyJoinCommunityMsgCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(ApplyJoinCommunityMsgCellDelegate* delegate) { m_delegate = delegate; }
    const MsgBasePtr& msg() const { return m_msg; }
    void setMsg(MsgBasePtr message) { m_msg = std::move(message); }
    quint64 uid() const { return m_uid; }
    void setUid(quint64 uid) { m_uid = uid; }

    UIImageView* bgImageView() const { return m_bgImageView; }
    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    STDocumentView* documentView() const { return m_documentView; }
    UIView* bottomView() const { return m_bottomView; }
    UIImageView* vLineImgView() const { return m_vLineImgView; }
    UIButton* receiveButton() const { return m_receiveButton; }
    UIButton* refuseButton() const { return m_refuseButton; }

private:
    UIImageView* m_bgImageView;          // owned by the content view
    CircleAvatarView* m_avatarImageView; // owned by m_bgImageView
    UILabel* m_nameLabel;                // owned by m_bgImageView
    STDocumentView* m_documentView;      // owned by m_bgImageView
    UIView* m_bottomView;                // owned by m_bgImageView
    UIImageView* m_hLineImgView;         // owned by m_bottomView
    UIImageView* m_vLineImgView;         // owned by m_bottomView
    UIButton* m_receiveButton;           // owned by m_bottomView
    UIButton* m_refuseButton;            // owned by m_bottomView
    MsgBasePtr m_msg;
    quint64 m_uid = 0;
    ApplyJoinCommunityMsgCellDelegate* m_delegate = nullptr;
};
