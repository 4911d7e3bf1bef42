#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class CircleAvatarView;
class UILabel;

// The entry row above a freshman-welcome list (58 points high): a fixed round picture and a
// title beside it, the row's line along the whole bottom. The subclass names the picture, the
// title, its size and width. Main thread.
class WelcomeEntryCell : public ZqBaseTableViewCell {
public:
    struct Look {
        QString picture;
        QString title;
        qreal titleFontSize;
        qreal titleWidth;
    };

    static qreal defaultCellHeight() { return 58; }

    WelcomeEntryCell(UITableViewCellStyle style, const QString& reuseIdentifier, Look look);

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    CircleAvatarView* circleView() const { return m_circleView; }
    UILabel* titleLabel() const { return m_titleLabel; }

private:
    const Look m_look;
    CircleAvatarView* m_circleView = nullptr; // owned by the content view
    UILabel* m_titleLabel = nullptr;          // owned by the content view
};
