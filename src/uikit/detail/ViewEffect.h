#pragma once

#include <QGraphicsEffect>

class UIView;

namespace detail {

// Composites a view with its subviews as one picture: group opacity, the transform about
// the centre, the shadow, and clipping to the rounded bounds or the mask, with antialiased
// edges. Installed only while a view needs one of these.
class ViewEffect final : public QGraphicsEffect {
public:
    explicit ViewEffect(UIView* view);

    // The view's shown properties changed.
    void refresh();

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    QTransform transformAboutCenter(const QPointF& widgetOrigin) const;

    UIView* m_view; // not owned: the view owns this effect
};

} // namespace detail
