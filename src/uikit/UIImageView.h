#pragma once

#include "uikit/UIImage.h"
#include "uikit/UIView.h"

#include "platform/Timer.h"

#include <QList>

// Shows an image placed by the view's content mode (resizable images stretch by their caps
// when filling), or plays a list of images. Takes no touches unless enabled to.
class UIImageView : public UIView {
public:
    explicit UIImageView(const QRectF& frame = QRectF());
    // Sized to the image.
    explicit UIImageView(const UIImage& image);

    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    const UIImage& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const UIImage& image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Frame-by-frame animation over `animationDuration` seconds (default: 1/30 s per image),
    // repeated `animationRepeatCount` times (0: for ever), on the shared clock.
    const QList<UIImage>& animationImages() const { return m_animationImages; }
    void setAnimationImages(const QList<UIImage>& images);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    int animationRepeatCount() const { return m_animationRepeatCount; }
    void setAnimationRepeatCount(int count) { m_animationRepeatCount = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    // The frame shown while animating.
    int currentAnimationFrame() const { return m_frameIndex; }

    void setContentMode(UIViewContentMode mode) override;
    QSizeF sizeThatFits(const QSizeF& size) const override;

private:
    void showCurrent();
    void advanceFrame();

    UIImage m_image;
    UIImage m_highlightedImage;
    bool m_highlighted = false;
    QList<UIImage> m_animationImages;
    double m_animationDuration = 0;
    int m_animationRepeatCount = 0;
    bool m_animating = false;
    int m_frameIndex = 0;
    int m_framesShown = 0;
    platform::Timer m_frameTimer;
};
