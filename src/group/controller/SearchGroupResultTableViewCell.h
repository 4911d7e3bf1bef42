#pragma once

#include "find_friend/view/AddFriendBaseTableViewCell.h"

// One group found on the server: avatar, name centred on the row and the arrow; the
// introduction's label is filled but has no place in the row. Main thread.
class SearchGroupResultTableViewCell : public AddFriendBaseTableViewCell {
public:
    SearchGroupResultTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UILabel* groupBrief() const { return m_groupBrief; }

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    UILabel* m_groupBrief; // owned by this row, never shown
};
