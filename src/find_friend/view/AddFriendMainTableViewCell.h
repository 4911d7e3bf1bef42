#pragma once

#include "find_friend/view/AddFriendBaseTableViewCell.h"

// An entry row of the add-friend hub: its icon in the round avatar, its title and the arrow,
// with a light line under the title. Main thread.
class AddFriendMainTableViewCell : public AddFriendBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AddFriendMainTableViewCell");

    AddFriendMainTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // Where the line under the title runs: from the icon's right edge to 10 before the right edge.
    QRectF bottomLineFrame() const;
};
