#pragma once

#include "uikit/UIView.h"

#include <QString>

#include <functional>
#include <memory>

struct PostInfo;
struct SquareUserInfo;
class CircleAvatarView;
class UILabel;

// The author line of a post card: the round avatar, the name and the time under it. A tap on
// the avatar or the name goes to `jumpToUserHome` with the author's id. Main thread.
class PostInfoSubCell : public UIView {
public:
    static inline const QString kDefaultAvatarImage = QStringLiteral("photowall_grid_default.png");

    explicit PostInfoSubCell(const QRectF& frame);

    static qreal getCellHeight() { return 48; }

    // Shows the author and time of the post. The name label takes its measured width; in a
    // plain (not hot) list a name wider than the label gets the whole width right of the
    // avatar less 18 instead.
    void drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post, bool isHotPost);

    void setNameWidth(double width);
    void setTimeWidth(double width);
    // Gives the name label the width `nameWidthNew`.
    void resetFrame();
    // The one-line width of a text in the name label's font.
    double getLabelWidthWithText(const QString& text) const;

    const std::shared_ptr<SquareUserInfo>& userInfo() const { return m_userInfo; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    double nameWidth() const { return m_nameWidth; }
    double timeWidth() const { return m_timeWidth; }
    double nameWidthNew = 0;

    std::function<void(quint64 uid)> jumpToUserHome;

private:
    void tapOnAvatarViewOrNameLabel();

    std::shared_ptr<SquareUserInfo> m_userInfo;
    CircleAvatarView* m_avatarView = nullptr; // owned as a subview
    UILabel* m_nameLabel = nullptr;           // owned as a subview
    UILabel* m_timeLabel = nullptr;           // owned as a subview
    double m_nameWidth = 0;
    double m_timeWidth = 0;
};
