#pragma once

#include "uikit/UITableViewCell.h"

#include <QColor>
#include <QList>

namespace lottery_detail {
class LOTTCellBackgroundView;
}

// A row of the prize lists: its background draws a separator along the bottom edge in dashes
// (a solid hairline until the dash is set), and its selected background draws the same line
// over a colour gradient. Main thread.
class LOTTTableViewCell : public UITableViewCell {
public:
    LOTTTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    int dashWidth() const { return m_dashWidth; }
    int dashGap() const { return m_dashGap; }
    int dashStroke() const { return m_dashStroke; }
    // Each setter passes its value to both backgrounds.
    void setDashWidth(int width);
    void setDashGap(int gap);
    void setDashStroke(int stroke);
    void setDashWidth(int width, int gap, int stroke);

    // The selected background's gradient and its direction (3: from the top edge down).
    void setSelectedBackgroundViewGradientColors(const QList<QColor>& colors);
    void setSelectionGradientDirection(int direction);

    void layoutSubviews() override;

    lottery_detail::LOTTCellBackgroundView* dashedBackground() const;
    lottery_detail::LOTTCellBackgroundView* gradientBackground() const;

private:
    int m_dashWidth = 1;
    int m_dashGap = 0;
    int m_dashStroke = 1;
};
