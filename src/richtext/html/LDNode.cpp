#include "richtext/html/LDNode.h"

#include "uikit/UIFont.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

const QColor kShortLinkTitleColor(0, 112, 191);
constexpr qreal kShortLinkTitleSize = 20;
constexpr qreal kShortLinkHeight = 32;
constexpr qreal kShortLinkPadding = 14;

} // namespace

LDTextNode::LDTextNode(QString text, QFont font, bool isLink)
    : m_width(QFontMetricsF(font).horizontalAdvance(text)), m_height(UIFont::lineHeight(font)), m_text(std::move(text)),
      m_font(std::move(font))
{
    link = isLink;
}

void LDTextNode::drawAtPoint(QPainter& painter, const QPointF& point) const
{
    painter.setFont(m_font);
    painter.drawText(QRectF(point, QSizeF(m_width + 1, m_height)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_text);
}

LDImageNode::LDImageNode(UIImage picture)
    : imageWidth(qint64(picture.size().width())), imageHeight(qint64(picture.size().height())), image(std::move(picture))
{
}

void LDImageNode::drawAtPoint(QPainter& painter, const QPointF& point) const
{
    image.drawInRect(painter, QRectF(point, QSizeF(qreal(imageWidth), qreal(imageHeight))));
}

LDButtonNode::LDButtonNode(QString buttonTitle, QFont buttonFont, bool isLink)
    : title(std::move(buttonTitle)), font(std::move(buttonFont))
{
    link = isLink;
    buttonSelectImage = createButtonImage(true);
    buttonUnselectImage = createButtonImage(false);
    buttonWidth = buttonSelectImage.size().width() / 2;
    buttonHeight = buttonSelectImage.size().height() / 2;
}

UIImage LDButtonNode::createButtonImage(bool pressed) const
{
    const QFont titleFont = UIFont::systemFontOfSize(kShortLinkTitleSize);
    const qreal titleWidth = QFontMetricsF(titleFont).horizontalAdvance(title);
    const QSize size(int(std::ceil(titleWidth + 2 * kShortLinkPadding)), int(kShortLinkHeight));
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const UIImage pill = UIImage::imageNamed(pressed ? QStringLiteral("card_shortlink_touch.png")
                                                     : QStringLiteral("card_shortlink_normal.png"));
    pill.stretchableImageWithLeftCapWidth(7, 9).drawInRect(painter, QRectF(QPointF(), QSizeF(size)));
    painter.setFont(titleFont);
    painter.setPen(kShortLinkTitleColor);
    painter.drawText(QRectF(kShortLinkPadding, 0, titleWidth, kShortLinkHeight), Qt::AlignCenter | Qt::TextSingleLine, title);
    painter.end();
    return UIImage(canvas, 1);
}

void LDButtonNode::drawAtPoint(QPainter& painter, const QPointF& point) const
{
    (isTouch ? buttonSelectImage : buttonUnselectImage).drawInRect(painter, QRectF(point, QSizeF(buttonWidth, buttonHeight)));
}
