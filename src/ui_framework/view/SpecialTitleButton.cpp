#include "ui_framework/view/SpecialTitleButton.h"

#include "uikit/UIFont.h"

#include <QFontMetricsF>

namespace {

constexpr qreal kFlagSide = 24;
constexpr qreal kFlagGap = 5;

} // namespace

SpecialTitleButton::SpecialTitleButton(const QRectF& frame, std::function<void()> touchAction)
    : UIImageView(frame),
      m_titleLabel(new UILabel(QRectF(11, 0, frame.width() - 55, frame.height()))),
      m_flagImageView(new UIImageView(QRectF(frame.width() - 37, frame.height() / 2 - 12, kFlagSide, kFlagSide))),
      m_touchAction(std::move(touchAction))
{
    setUserInteractionEnabled(true);
    m_titleLabel->setFont(UIFont::systemFontOfSize(18));
    m_titleLabel->setTextColor(Qt::black);
    m_titleLabel->setTextAlignment(NSTextAlignment::Right);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_titleLabel);
    addSubview(m_flagImageView);
}

void SpecialTitleButton::setTitle(const QString& title)
{
    if (title == m_title && !title.isNull())
        return;
    m_title = title;
    m_titleLabel->setText(title);
    const qreal textWidth = QFontMetricsF(m_titleLabel->font()).horizontalAdvance(title);
    const QRectF label = m_titleLabel->frame();
    m_titleLabel->setFrame(QRectF((frame().width() - textWidth - kFlagSide - kFlagGap) / 2, label.y(), textWidth, label.height()));
    QRectF flag = m_flagImageView->frame();
    flag.moveLeft(m_titleLabel->frame().right() + kFlagGap);
    m_flagImageView->setFrame(flag);
}

void SpecialTitleButton::setBackgroundColorNormal(const QColor& normal, const QColor& highlighted)
{
    m_normalBackgroundColor = normal;
    m_highlightedBackgroundColor = highlighted;
    setBackgroundColor(normal);
}

void SpecialTitleButton::setTextColorNormal(const QColor& normal, const QColor& highlighted)
{
    m_textNormalColor = normal;
    m_textHighlightedColor = highlighted;
    m_titleLabel->setTextColor(normal);
}

void SpecialTitleButton::setFlagImageViewNormal(const UIImage& normal, const UIImage& highlighted)
{
    m_flagImageView->setImage(normal);
    m_flagImageView->setHighlightedImage(highlighted);
}

void SpecialTitleButton::showHighlighted(bool highlighted)
{
    setBackgroundColor(highlighted ? m_highlightedBackgroundColor : m_normalBackgroundColor);
    m_titleLabel->setTextColor(highlighted ? m_textHighlightedColor : m_textNormalColor);
    m_flagImageView->setHighlighted(highlighted);
}

void SpecialTitleButton::touchesBegan(const QList<UITouch*>&, UIEvent*)
{
    showHighlighted(true);
}

void SpecialTitleButton::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    showHighlighted(false);
    if (m_touchAction)
        m_touchAction();
}

void SpecialTitleButton::touchesCancelled(const QList<UITouch*>&, UIEvent*)
{
    showHighlighted(false);
}
