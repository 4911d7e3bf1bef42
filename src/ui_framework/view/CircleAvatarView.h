#pragma once

#include "ui_framework/image/ImageLoader.h"

#include "uikit/UIView.h"

#include <QColor>
#include <QUrl>

#include <limits>
#include <memory>

// A picture (as a rule an avatar) cut to the ellipse inscribed in the view, with an optional
// ring of `borderWith` points and an inner background colour; it draws itself. With
// `edgeStyle` 1 a frame picture fills the bounds and the avatar sits inset by `contentEdge`.
//
// The URL operations load through the shared ImageLoader with a placeholder meanwhile; the view
// keeps the one load it started, and a new load (a reused row) cancels the previous one first,
// so a late picture never lands in a row that shows someone else. Main thread only.
class CircleAvatarView : public UIView {
public:
    using CompletedBlock = ImageLoader::CompletedBlock;

    static constexpr double kNoShadowRadius = std::numeric_limits<float>::epsilon();

    explicit CircleAvatarView(const QRectF& frame = QRectF());
    ~CircleAvatarView() override;

    const UIImage& image() const { return m_image; }
    void setImage(const UIImage& image);
    QColor innerBackgroundColor() const { return m_innerBackgroundColor; }
    void setInnerBackgroundColor(const QColor& color);
    double borderWith() const { return m_borderWith; }
    void setBorderWith(double width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor& color);
    qint64 edgeStyle() const { return m_edgeStyle; }
    void setEdgeStyle(qint64 style);
    UIEdgeInsets contentEdge() const { return m_contentEdge; }
    void setContentEdge(const UIEdgeInsets& insets);
    const UIImage& edgeImage() const { return m_edgeImage; }
    void setEdgeImage(const UIImage& image);

    // Loads the picture at the URL; the placeholder shows at once (none clears the picture).
    // Without a URL nothing is requested and the completion block is never called. The
    // completion block hears the finished result only.
    void setRemoteImageWithURL(const QUrl& url, const UIImage& placeholder = {}, ImageLoaderOptions options = {},
                               ImageLoader::ProgressBlock progress = {}, CompletedBlock completed = {});
    void setRemoteImageWithURL(const QUrl& url, CompletedBlock completed)
    {
        setRemoteImageWithURL(url, {}, {}, {}, std::move(completed));
    }
    void cancelCurrentImageLoad();
    // The load this view keeps (the last one started), if any.
    const std::shared_ptr<ImageLoadOperation>& currentImageLoad() const { return m_load; }

    // Where the picture is drawn for a content mode, an image size and the outer rectangle.
    // The positioned modes are placed from the origin, not from the rectangle's corner.
    static QRectF imageRectForContentMode(UIViewContentMode mode, const QSizeF& imageSize, const QRectF& outer);

    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // Lets go of the renderings every avatar view shares (the program going quiet); each is made
    // again when next drawn.
    static void releaseRenderings();

private:
    void showShadowOnlyWithRadius();
    // The border, the background and the picture clipped to the circle, in the view's bounds.
    void paintCircle(QPainter& painter) const;

    UIImage m_image;
    QColor m_innerBackgroundColor = Qt::white;
    double m_borderWith = 0;
    QColor m_borderColor = Qt::white;
    double m_shadowRadius = kNoShadowRadius;
    QColor m_shadowColor = Qt::black;
    qint64 m_edgeStyle = 0;
    UIEdgeInsets m_contentEdge;
    UIImage m_edgeImage;
    std::shared_ptr<ImageLoadOperation> m_load;
};
