#pragma once

#include "square/core/ReplyUserInfo.h"
#include "square/model/MessageBoxRecords.h"

#include "uikit/UIView.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class CircleAvatarView;
class UIButton;
class UILabel;

// The header of a message-box row, 60 points high: the other user's round avatar and name, the
// line naming the team or community of the item ("来自…小组" / "来自…社团") and, flush right, the
// relative time. Tapping the avatar or the source line calls its block. Main thread.
class MessageInfoView : public UIView {
public:
    static constexpr qreal kHeight = 60;

    using JumpToUserBlock = std::function<void(quint64 uid)>;
    using JumpToGroupBlock = std::function<void(quint64 sourceId, const QString& sourceName, qint64 sourceType)>;

    explicit MessageInfoView(const QRectF& frame);

    // Fills the header; a user id of 0 leaves the avatar as it is.
    void drawCellHeightWithOrginalInfo(const std::shared_ptr<OriginalInfo>& originalInfo,
                                       const std::shared_ptr<ReplyUserInfo>& userInfo);
    // The width of the text in the font within the size (one line when the size is that high).
    static qreal calculateStrWidthWithStr(const QString& text, const QSizeF& size, const QFont& font);

    void tapOnAvatarView();
    void groupButtonClick();

    void setJumpToUserBlock(JumpToUserBlock block) { m_jumpToUserBlock = std::move(block); }
    void setJumpToGroupBlock(JumpToGroupBlock block) { m_jumpToGroupBlock = std::move(block); }

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* userNameLabel() const { return m_userNameLabel; }
    UIButton* groupNameButton() const { return m_groupNameButton; }
    UILabel* timeLabel() const { return m_timeLabel; }

private:
    std::shared_ptr<ReplyUserInfo> m_userInfo;
    std::shared_ptr<OriginalInfo> m_originalInfo;
    CircleAvatarView* m_avatarView;  // owned as a subview
    UILabel* m_userNameLabel;        // owned as a subview
    UIButton* m_groupNameButton;     // owned as a subview
    UILabel* m_timeLabel;            // owned as a subview
    JumpToUserBlock m_jumpToUserBlock;
    JumpToGroupBlock m_jumpToGroupBlock;
};
