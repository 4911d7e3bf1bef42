#pragma once

#include "square/core/PraiseInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QRectF>

#include <functional>
#include <memory>

class CircleAvatarView;
class UILabel;

// One row of a post's praise list: the round avatar of the user who praised, the name and,
// right-aligned, when. The name is cut short before it reaches the time. A tap on the avatar
// asks for the user's home page. Main thread.
class PostPraiseListCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PostPraiseListCell");
    static constexpr double kAvatarSize = 40;
    static constexpr double kAvatarTop = 18;
    static constexpr double kAvatarLeft = 10;
    // The time text ends this far from the right edge; the name ends this far before the time
    // and starts this far after the avatar.
    static constexpr double kTimeRightMargin = 17;
    static constexpr double kNameToTimeGap = 4;
    static constexpr double kAvatarToNameGap = 6;

    using JumpToUserHome = std::function<void(quint64 uid)>;

    // Where the name and the time go in a row of the given width.
    struct Layout {
        QRectF name;
        QRectF time;
    };
    static Layout layoutFor(double cellWidth, const QString& name, const QString& time);

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void setJumpToUserHome(JumpToUserHome block) { m_jumpToUserHome = std::move(block); }
    const std::shared_ptr<PraiseInfo>& praiseInfo() const { return m_praiseInfo; }

    void initSubViews() override;
    // Shows the praise; answers the height the row's content needs.
    double drawCellWithData(const std::shared_ptr<PraiseInfo>& praise);
    void drawPersonInfo(const std::shared_ptr<PraiseInfo>& praise);
    // Opens the user's home page through the block, unless the user is unknown (uid 0).
    void tapOnAvatarView();
    // Places the labels again for the row's present width.
    void layoutSubviews() override;

    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }

private:
    void placeLabels();

    JumpToUserHome m_jumpToUserHome;
    std::shared_ptr<PraiseInfo> m_praiseInfo;
    CircleAvatarView* m_avatarImageView = nullptr; // owned by the content view
    UILabel* m_nameLabel = nullptr;                // owned by the content view
    UILabel* m_timeLabel = nullptr;                // owned by the content view
};
