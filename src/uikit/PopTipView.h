#pragma once

#include "uikit/UIView.h"

#include <QColor>
#include <QPointer>

#include <functional>

// A bubble with an arrow that points at a view and holds a custom view: shown inside a container
// view, above the target when there is room there (the arrow at its bottom), else below it. A
// tap on the bubble outside its content, or the back key while it shows, dismisses it "by the
// user", which the owner hears; the owner's own dismissals are silent. Main thread.
class PopTipView : public UIView {
public:
    static constexpr double kArrowHeight = 8;
    static constexpr double kPadding = 4;
    static constexpr double kCornerRadius = 5;

    explicit PopTipView(UIView* contentView);
    ~PopTipView() override;

    UIView* customView() const { return m_contentView; }
    QColor backgroundColour() const { return m_bubbleColour; }
    void setBackgroundColour(const QColor& colour);
    // Told once when the user's tap dismissed the bubble.
    void setDismissedByUser(std::function<void(PopTipView*)> dismissed) { m_dismissedByUser = std::move(dismissed); }

    // Places the bubble in `container` with its arrow at the middle of `target`'s edge, kept
    // inside the container's width; fades in when animated.
    void presentPointingAtView(UIView* target, UIView* container, bool animated);
    // Fades out when animated, then deletes itself.
    void dismissAnimated(bool animated);
    bool pointsDown() const { return m_pointsDown; }
    // The point the arrow touches, in the container's coordinates.
    QPointF arrowTip() const { return m_arrowTip; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void userTapped();

    QPointer<UIView> m_contentView; // owned as a subview
    QColor m_bubbleColour = Qt::white;
    std::function<void(PopTipView*)> m_dismissedByUser;
    bool m_pointsDown = true;
    bool m_dismissing = false;
    QPointF m_arrowTip;
    double m_arrowX = 0; // in the bubble's coordinates
};
