#pragma once

#include <QGraphicsEffect>
#include <QImage>

class UIView;

namespace detail {

// Composites a view with its subviews as one picture: group opacity, the transform about
// the centre, the shadow, and clipping to the rounded bounds or the mask, with antialiased
// edges. Installed only while a view needs one of these.
//
// The picture of the subtree is kept between draws: a composited view that only moves with its
// superview (a banner's name band sliding with the banner) is drawn again at each frame, but its
// subtree is not taken again until something in it changes. The views say so (UIView's update()
// and the events of their tree); a subtree holding a widget that is no view, whose own repaints
// nobody hears of, is taken at every draw. The picture is kept from its second taking unchanged,
// so that a view drawn once (a screen at rest) holds no copy of itself.
class ViewEffect final : public QGraphicsEffect {
public:
    explicit ViewEffect(UIView* view);
    ~ViewEffect() override;

    // The view's shown properties changed.
    void refresh();
    // The view moved or was resized: what it covers changed, while its picture stays good for as
    // long as it is taken for the same size and bounds.
    void geometryChanged();
    // Something in the view's subtree looks different: the picture is taken again at the next draw.
    void forgetPicture()
    {
        m_picture = QImage();
        m_taken = false;
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    QTransform transformAboutCenter(const QPointF& widgetOrigin) const;
    // The subtree's picture clipped as the layer clips, with its offset in widget coordinates.
    QImage takePicture(QPoint& offset);
    bool subtreeIsViewsOnly() const;
    void drawPicture(QPainter* painter, const QImage& picture, QPoint offset) const;

    // What the kept picture was taken for: the picture is only good for the same of each.
    struct PictureKey {
        QSize widgetSize;
        QPointF paintOrigin;
        QRectF bounds;
        qreal devicePixelRatio = 0;
        bool operator==(const PictureKey&) const = default;
    };

    UIView* m_view; // not owned: the view owns this effect
    QImage m_picture; // empty until taken twice the same, and again once the subtree changes
    bool m_taken = false; // taken since the subtree last changed
    QPoint m_pictureOffset;
    PictureKey m_pictureKey;
};

} // namespace detail
