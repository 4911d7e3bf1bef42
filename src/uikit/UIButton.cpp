#include "uikit/UIButton.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPainter>

#include <cmath>

namespace {

// A copy of the image darkened as a pressed button's image is.
UIImage darkened(const UIImage& image, int alpha)
{
    if (image.isNull())
        return image;
    QImage pixels = image.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&pixels);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(pixels.size()) / pixels.devicePixelRatio()), QColor(0, 0, 0, alpha));
    p.end();
    return UIImage(pixels, image.scale()).resizableImageWithCapInsets(image.capInsets(), image.resizingMode());
}

UIImage faded(const UIImage& image)
{
    if (image.isNull())
        return image;
    QImage pixels = image.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(pixels.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.45);
    p.drawImage(QPointF(0, 0), pixels);
    p.end();
    return UIImage(out, image.scale()).resizableImageWithCapInsets(image.capInsets(), image.resizingMode());
}

} // namespace

UIButton::UIButton(UIButtonType type, const QRectF& frame)
    : UIControl(frame), m_type(type), m_titleLabel(new UILabel), m_imageView(new UIImageView)
{
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    m_imageView->setContentMode(UIViewContentMode::Center);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    if (type == UIButtonType::Custom)
        m_titleColors.set(UIControlStateFlag::Normal, Qt::white);
    if (type == UIButtonType::ContactAdd || type == UIButtonType::DetailDisclosure || type == UIButtonType::InfoLight ||
        type == UIButtonType::InfoDark) {
        // The platform's small round symbols, drawn by this button.
        setFrame(QRectF(frame.topLeft(), QSizeF(22, 22)));
    }
    refresh();
}

void UIButton::setTitle(const QString& title, UIControlState state)
{
    m_titles.set(state, title);
    refresh();
}

QString UIButton::titleForState(UIControlState state) const
{
    return m_titles.forState(state).value_or(QString());
}

void UIButton::setAttributedTitle(const NSAttributedString& title, UIControlState state)
{
    m_attributedTitles.set(state, title);
    refresh();
}

void UIButton::setTitleColor(const QColor& color, UIControlState state)
{
    m_titleColors.set(state, color);
    refresh();
}

QColor UIButton::titleColorForState(UIControlState state) const
{
    if (auto color = m_titleColors.forState(state)) {
        if (state == UIControlState(UIControlStateFlag::Highlighted) && !m_titleColors.contains(state) &&
            m_type == UIButtonType::System) {
            QColor dim = *color;
            dim.setAlphaF(0.2f);
            return dim;
        }
        return *color;
    }
    // A system button takes its tint: dim while pressed, grey when disabled.
    if (state.testFlag(UIControlStateFlag::Disabled))
        return QColor(Qt::gray);
    QColor tint = tintColor();
    if (state.testFlag(UIControlStateFlag::Highlighted))
        tint.setAlphaF(0.2f);
    return tint;
}

void UIButton::setTitleShadowColor(const QColor& color, UIControlState state)
{
    m_titleShadowColors.set(state, color);
    refresh();
}

void UIButton::setImage(const UIImage& image, UIControlState state)
{
    m_images.set(state, image);
    refresh();
}

UIImage UIButton::imageForState(UIControlState state) const
{
    return m_images.forState(state).value_or(UIImage());
}

void UIButton::setBackgroundImage(const UIImage& image, UIControlState state)
{
    m_backgroundImages.set(state, image);
    refresh();
}

UIImage UIButton::backgroundImageForState(UIControlState state) const
{
    return m_backgroundImages.forState(state).value_or(UIImage());
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets)
{
    m_contentInsets = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets)
{
    m_titleInsets = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets)
{
    m_imageInsets = insets;
    setNeedsLayout();
}

void UIButton::stateChanged()
{
    refresh();
}

void UIButton::tintColorDidChange()
{
    refresh();
}

void UIButton::refresh()
{
    const UIControlState s = state();
    if (auto attributed = m_attributedTitles.forState(s))
        m_titleLabel->setAttributedText(*attributed);
    else
        m_titleLabel->setText(titleForState(s));
    m_titleLabel->setTextColor(titleColorForState(s));
    m_titleLabel->setShadowColor(m_titleShadowColors.forState(s).value_or(QColor()));
    m_titleLabel->setHidden(m_titleLabel->text().isEmpty());
    UIImage image = imageForState(s);
    const bool ownImage = m_images.contains(s);
    if (!ownImage && s.testFlag(UIControlStateFlag::Highlighted) && m_adjustsWhenHighlighted)
        image = darkened(image, 85);
    else if (!ownImage && s.testFlag(UIControlStateFlag::Disabled) && m_adjustsWhenDisabled)
        image = faded(image);
    m_imageView->setImage(image);
    m_imageView->setHidden(image.isNull());
    setNeedsLayout();
    update();
}

QRectF UIButton::backgroundRectForBounds(const QRectF& bounds) const
{
    return bounds;
}

QRectF UIButton::contentRectForBounds(const QRectF& bounds) const
{
    return m_contentInsets.inset(bounds);
}

QSizeF UIButton::titleSize(qreal maxWidth) const
{
    if (m_titleLabel->text().isEmpty())
        return QSizeF();
    QSizeF size = m_titleLabel->sizeThatFits(QSizeF());
    if (maxWidth >= 0)
        size.setWidth(std::min(size.width(), maxWidth));
    return size;
}

// Places one element of the image-and-title pair inside `rect`, by the content alignment.
QRectF UIButton::placeInRect(const QRectF& rect, const QSizeF& size, qreal offsetX, qreal pairWidth) const
{
    qreal x = rect.left();
    switch (contentHorizontalAlignment()) {
    case UIControlContentHorizontalAlignment::Center:
        x = rect.left() + (rect.width() - pairWidth) / 2;
        break;
    case UIControlContentHorizontalAlignment::Right:
        x = rect.right() - pairWidth;
        break;
    case UIControlContentHorizontalAlignment::Left:
    case UIControlContentHorizontalAlignment::Fill:
        break;
    }
    qreal y = rect.top() + (rect.height() - size.height()) / 2;
    qreal h = size.height();
    switch (contentVerticalAlignment()) {
    case UIControlContentVerticalAlignment::Top:
        y = rect.top();
        break;
    case UIControlContentVerticalAlignment::Bottom:
        y = rect.bottom() - size.height();
        break;
    case UIControlContentVerticalAlignment::Fill:
        y = rect.top();
        h = rect.height();
        break;
    case UIControlContentVerticalAlignment::Center:
        break;
    }
    // Whole points, as the platform rounds them to its pixel grid.
    return QRectF(std::round(x + offsetX), std::round(y), size.width(), h);
}

QRectF UIButton::imageRectForContentRect(const QRectF& contentRect) const
{
    const QSizeF image = currentImage().size();
    if (image.isEmpty())
        return QRectF(contentRect.center(), QSizeF());
    const qreal pair = image.width() + titleSize(std::max<qreal>(0, contentRect.width() - image.width())).width();
    return placeInRect(m_imageInsets.inset(contentRect), image, 0, pair);
}

QRectF UIButton::titleRectForContentRect(const QRectF& contentRect) const
{
    const QSizeF image = currentImage().size();
    // The title measures within its insets: negative ones give it room (a title under its
    // image, moved there by its insets).
    const QRectF titleArea = m_titleInsets.inset(contentRect);
    const QSizeF title = titleSize(std::max<qreal>(0, titleArea.width() - image.width()));
    if (title.isEmpty())
        return QRectF(contentRect.center(), QSizeF());
    return placeInRect(titleArea, title, image.width(), image.width() + title.width());
}

void UIButton::layoutSubviews()
{
    const QRectF content = contentRectForBounds(bounds());
    m_imageView->setFrame(imageRectForContentRect(content));
    m_titleLabel->setFrame(titleRectForContentRect(content));
    switch (contentHorizontalAlignment()) {
    case UIControlContentHorizontalAlignment::Left:
        m_titleLabel->setTextAlignment(NSTextAlignment::Left);
        break;
    case UIControlContentHorizontalAlignment::Right:
        m_titleLabel->setTextAlignment(NSTextAlignment::Right);
        break;
    default:
        m_titleLabel->setTextAlignment(NSTextAlignment::Center);
        break;
    }
}

QSizeF UIButton::sizeThatFits(const QSizeF&) const
{
    const QSizeF image = currentImage().size();
    const QSizeF title = titleSize(-1);
    QSizeF size(image.width() + title.width(), std::max(image.height(), title.height()));
    const QSizeF background = currentBackgroundImage().size();
    size = size.expandedTo(background);
    return QSizeF(size.width() + m_contentInsets.left + m_contentInsets.right,
                  size.height() + m_contentInsets.top + m_contentInsets.bottom);
}

void UIButton::drawRect(QPainter& painter, const QRectF& rect)
{
    UIImage background = currentBackgroundImage();
    const UIControlState s = state();
    if (!background.isNull() && !m_backgroundImages.contains(s) && s.testFlag(UIControlStateFlag::Highlighted) &&
        m_adjustsWhenHighlighted)
        background = darkened(background, 85);
    background.drawInRect(painter, backgroundRectForBounds(rect));
    if (m_type == UIButtonType::ContactAdd || m_type == UIButtonType::DetailDisclosure || m_type == UIButtonType::InfoLight ||
        m_type == UIButtonType::InfoDark) {
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = m_type == UIButtonType::InfoLight ? QColor(Qt::white) : tintColor();
        if (isHighlighted())
            ink.setAlphaF(0.3f);
        const QRectF circle = QRectF(rect.center() - QPointF(10, 10), QSizeF(20, 20));
        painter.setPen(QPen(ink, 1.5));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        painter.setFont(UIFont::boldSystemFontOfSize(14));
        painter.drawText(circle, Qt::AlignCenter, m_type == UIButtonType::ContactAdd ? QStringLiteral("+") : QStringLiteral("i"));
    }
}
