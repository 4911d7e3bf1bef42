#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class CircleAvatarView;
class UILabel;

// A category row of the address-book page: round icon and title on the row colour, with a
// separator along the bottom from under the title to the right edge (the table draws none).
class AddrBookBaseCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AddrBookBaseCell");
    static qreal cellHeight() { return 44; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    CircleAvatarView* categoryAvatar() const { return m_categoryAvatar; }
    UILabel* categoryName() const { return m_categoryName; }

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CircleAvatarView* m_categoryAvatar = nullptr; // owned by the content view
    UILabel* m_categoryName = nullptr;            // owned by the content view
};
