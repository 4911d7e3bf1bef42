#pragma once

#include "uikit/CAAnimation.h"
#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QTransform>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class UIView;
namespace detail {
class Animator;
}

// The visual properties of a view (every view owns one) or of a sublayer: background,
// corners, border, shadow, contents image, mask, opacity and transform, with keyed
// animations. Only what the views need of the platform's layers.
class CALayer {
public:
    CALayer();
    virtual ~CALayer();
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    // The view this layer backs (nullptr for a sublayer or a mask).
    UIView* view() const { return m_view; }

    // Geometry of a sublayer or a mask in its superlayer's coordinates; a view's layer
    // answers the view's frame and bounds.
    QRectF frame() const;
    void setFrame(const QRectF& frame);
    QRectF bounds() const;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    // A layer that moves often and changes seldom (a marquee's entries) is kept as one picture of
    // its view's subtree, drawn again while it moves and taken again once something in it changes.
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool rasterize);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    float shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(float opacity);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QSizeF& offset);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    // The shadow's shape; without one the shadow follows the layer's rounded rectangle.
    const std::optional<QPainterPath>& shadowPath() const { return m_shadowPath; }
    void setShadowPath(std::optional<QPainterPath> path);

    const UIImage& contents() const { return m_contents; }
    void setContents(const UIImage& image);
    UIViewContentMode contentsGravity() const { return m_contentsGravity; }
    void setContentsGravity(UIViewContentMode gravity);

    float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    const QTransform& affineTransform() const { return m_transform; }
    void setAffineTransform(const QTransform& transform);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    // Only what is inside the mask (a CAShapeLayer's path, else the mask's frame) shows.
    CALayer* mask() const { return m_mask.get(); }
    void setMask(std::unique_ptr<CALayer> mask);
    // The mask's outline in this layer's coordinates (empty without a mask).
    QPainterPath maskPath() const;

    const std::vector<std::unique_ptr<CALayer>>& sublayers() const { return m_sublayers; }
    CALayer* addSublayer(std::unique_ptr<CALayer> layer);
    std::unique_ptr<CALayer> removeSublayer(CALayer* layer);
    CALayer* superlayer() const { return m_superlayer; }

    // Values of a custom layer's own properties, animatable like the built-in ones.
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    // The value shown now: the animated value while an animation of `key` runs, else the model
    // value. Key paths as CABasicAnimation names them.
    QVariant presentationValue(const QString& key) const;
    float presentationOpacity() const;
    QTransform presentationTransform() const;

    void addAnimation(const CAAnimationPtr& animation, const QString& key = {});
    CAAnimationPtr animationForKey(const QString& key) const;
    void removeAnimationForKey(const QString& key);
    void removeAllAnimations();
    // For a view being destroyed: its animations stop now and report it on the next turn of
    // the main queue, when no half-destroyed object can be reached from their callbacks.
    void removeAllAnimationsReportingLater();
    QStringList animationKeys() const;
    bool hasAnimationsBlockingInteraction() const;

    // A custom layer redraws on every frame of an animation of these keys.
    virtual bool needsDisplayForKey(const QString& key) const;
    void setNeedsDisplay();
    bool needsDisplayOnBoundsChange() const { return m_needsDisplayOnBoundsChange; }
    void setNeedsDisplayOnBoundsChange(bool redraw) { m_needsDisplayOnBoundsChange = redraw; }

    // Draws the layer's own content into a painter set up in the layer's coordinates; custom
    // layers override it and read their values through presentationValue().
    virtual void drawInContext(QPainter& painter);

    // The two halves of renderContent(); a view draws its drawRect between them.
    void renderBackgroundAndContents(QPainter& painter, const QRectF& bounds);
    void renderSublayersAndBorder(QPainter& painter, const QRectF& bounds);
    // Paints background, contents, drawInContext, sublayers and border within `bounds`.
    // Opacity, transform, shadow and mask of this layer are the caller's (the view compositor
    // for a view's layer, renderAsSublayer for a sublayer).
    void renderContent(QPainter& painter, const QRectF& bounds);
    // The outline of the rounded bounds.
    QPainterPath roundedOutline(const QRectF& bounds) const;
    // Whether painting needs an offscreen pass (group opacity, transform, shadow, mask, rounded
    // clipping of subviews, or rasterizing).
    bool needsCompositing() const;
    // Whether the background and contents leave no pixel of the bounds uncovered or seen through.
    bool coversBoundsOpaquely(const QRectF& bounds) const;

protected:
    // Called when the shown value of `key` changed (model set or animation frame).
    void presentationChanged(const QString& key);

private:
    friend class UIView;
    friend class detail::Animator;
    struct Running;

    // Moves every running animation to time `now` (seconds); answers whether any remain.
    bool advanceAnimations(double now, std::vector<std::function<void()>>& finished);
    void setPresented(const QString& key, const QVariant& value);

    void renderAsSublayer(QPainter& painter);
    void changed();
    void contentsChanged();
    // Draws the contents picture in `target`: a picture drawn at a scale is scaled once and then
    // copied while it is drawn again the same (the frames of a slide moving the layer by whole
    // pixels), rather than filtered again at every frame.
    void drawContents(QPainter& painter, const QRectF& target);

    UIView* m_view = nullptr; // not owned: the view owns this layer
    CALayer* m_superlayer = nullptr;
    QRectF m_frame;
    QColor m_backgroundColor = Qt::transparent;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    bool m_masksToBounds = false;
    bool m_shouldRasterize = false;
    QColor m_shadowColor = Qt::black;
    float m_shadowOpacity = 0;
    QSizeF m_shadowOffset{0, -3};
    qreal m_shadowRadius = 3;
    std::optional<QPainterPath> m_shadowPath;
    UIImage m_contents;
    UIViewContentMode m_contentsGravity = UIViewContentMode::ScaleToFill;
    // Whether the contents have no pixel that is not opaque, for the image of this key.
    mutable std::optional<std::pair<qint64, bool>> m_contentsOpacity;
    // The contents scaled to the device's pixels where they were drawn last. A picture drawn only
    // once (a list row passing by) is not kept: the copy is made at its second draw.
    struct ScaledContents {
        qint64 imageKey = 0;
        QRectF placement; // in device pixels, less the whole pixels of its corner
        int draws = 0;
        QImage picture;
    };
    ScaledContents m_scaledContents;
    float m_opacity = 1;
    QTransform m_transform;
    bool m_hidden = false;
    bool m_needsDisplayOnBoundsChange = false;
    std::unique_ptr<CALayer> m_mask;
    std::vector<std::unique_ptr<CALayer>> m_sublayers;
    QHash<QString, QVariant> m_values;
    QHash<QString, QVariant> m_presented;   // animated values of the current frame
    std::vector<std::unique_ptr<Running>> m_animations;
};
