#include "lottery/view/LOTTTableViewCell.h"

#include "lottery/view/detail/LOTTCellBackgroundView.h"

#include "uikit/UILabel.h"

using lottery_detail::LOTTCellBackgroundView;

LOTTTableViewCell::LOTTTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundView(new LOTTCellBackgroundView);
    setSelectedBackgroundView(new LOTTCellBackgroundView);
    textLabel()->setBackgroundColor(Qt::transparent);
    setDashWidth(1, 0, 1);
}

LOTTCellBackgroundView* LOTTTableViewCell::dashedBackground() const
{
    return dynamic_cast<LOTTCellBackgroundView*>(backgroundView());
}

LOTTCellBackgroundView* LOTTTableViewCell::gradientBackground() const
{
    return dynamic_cast<LOTTCellBackgroundView*>(selectedBackgroundView());
}

void LOTTTableViewCell::setDashWidth(int width)
{
    m_dashWidth = width;
    for (LOTTCellBackgroundView* view : {dashedBackground(), gradientBackground()})
        if (view)
            view->setDashWidth(width);
}

void LOTTTableViewCell::setDashGap(int gap)
{
    m_dashGap = gap;
    for (LOTTCellBackgroundView* view : {dashedBackground(), gradientBackground()})
        if (view)
            view->setDashGap(gap);
}

void LOTTTableViewCell::setDashStroke(int stroke)
{
    m_dashStroke = stroke;
    for (LOTTCellBackgroundView* view : {dashedBackground(), gradientBackground()})
        if (view)
            view->setDashStroke(stroke);
}

void LOTTTableViewCell::setDashWidth(int width, int gap, int stroke)
{
    setDashWidth(width);
    setDashGap(gap);
    setDashStroke(stroke);
}

void LOTTTableViewCell::setSelectedBackgroundViewGradientColors(const QList<QColor>& colors)
{
    if (LOTTCellBackgroundView* view = gradientBackground())
        view->setGradientColors(colors);
}

void LOTTTableViewCell::setSelectionGradientDirection(int direction)
{
    if (LOTTCellBackgroundView* view = gradientBackground())
        view->setGradientDirection(direction);
}

void LOTTTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    if (LOTTCellBackgroundView* view = gradientBackground())
        view->setNeedsDisplay();
}
