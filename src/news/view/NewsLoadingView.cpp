#include "news/view/NewsLoadingView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"

#include <QFontMetricsF>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {

constexpr qreal kLabelHeight = 40;

} // namespace

NewsLoadingView::NewsLoadingView(const QRectF& frame) : UIView(frame), m_tipFont(UIFont::systemFontOfSize(16))
{
    setBackgroundColor(Qt::transparent);
    const QRectF bounds(QPointF(0, 0), frame.size());

    m_refreshButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_refreshButton->setFrame(bounds);
    m_refreshButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_refreshButton->setEnabled(false);
    QPointer<NewsLoadingView> guard(this);
    m_refreshButton->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
        if (guard)
            guard->onClickedRefreshButton();
    });
    addSubview(m_refreshButton);

    const QRectF labelFrame(0, bounds.height() / 2 - kLabelHeight / 2, bounds.width(), kLabelHeight);
    m_tipLabel = new UILabel(labelFrame);
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setFont(m_tipFont);
    m_tipLabel->setTextColor(Qt::white);
    m_tipLabel->setUserInteractionEnabled(false);
    addSubview(m_tipLabel);

    // Over the tip label, from its left edge: the part of the text already swept. The tip label
    // is exactly as wide as its text, so the text starts at the left edge in both labels.
    m_effectLabel = new UILabel(labelFrame);
    m_effectLabel->setBackgroundColor(Qt::transparent);
    m_effectLabel->setTextAlignment(NSTextAlignment::Left);
    m_effectLabel->setFont(m_tipFont);
    m_effectLabel->setTextColor(Qt::black);
    m_effectLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_effectLabel->setClipsToBounds(true);
    m_effectLabel->setUserInteractionEnabled(false);
    addSubview(m_effectLabel);
}

NewsLoadingView::~NewsLoadingView() = default;

qreal NewsLoadingView::getWidthWithString(const QString& text, const QFont& font, const QSizeF& constrainedSize)
{
    const QFontMetricsF metrics(font);
    const QRectF bounds(QPointF(0, 0), QSizeF(std::numeric_limits<qreal>::max() / 4, constrainedSize.height()));
    return std::ceil(metrics.boundingRect(bounds, Qt::AlignLeft | Qt::TextSingleLine, text).width());
}

void NewsLoadingView::setTipText(const QString& text)
{
    m_tipText = text;
    m_tipLabel->setText(text);
    m_effectLabel->setText(text);
    layoutLabels();
}

void NewsLoadingView::setTipFont(const QFont& font)
{
    m_tipFont = font;
    m_tipLabel->setFont(font);
    m_effectLabel->setFont(font);
    layoutLabels();
}

void NewsLoadingView::setNormalColor(const QColor& color)
{
    m_tipLabel->setTextColor(color);
}

void NewsLoadingView::setLoadingColor(const QColor& color)
{
    m_effectLabel->setTextColor(color);
}

void NewsLoadingView::layoutLabels()
{
    const qreal width = getWidthWithString(m_tipText, m_tipLabel->font(), QSizeF(0, bounds().height()));
    QRectF tip = m_tipLabel->frame();
    tip.setLeft((bounds().width() - width) / 2);
    tip.setWidth(width);
    m_tipLabel->setFrame(tip);
    m_effectLabel->setFrame(QRectF(tip.left(), tip.top(), 0, tip.height()));
}

void NewsLoadingView::setLoadingState(qint64 state)
{
    m_loadingState = state;
    switch (state) {
    case StateLoading: {
        stopSweeping();
        m_refreshButton->setEnabled(false);
        QPointer<NewsLoadingView> guard(this);
        m_loadingTimer.start(platform::DispatchQueue::main(), kSweepInterval, true, [guard] {
            if (guard)
                guard->sweep();
        });
        break;
    }
    case StateFinished:
        stopSweeping();
        break;
    case StateFailed:
        stopSweeping();
        m_refreshButton->setEnabled(true);
        break;
    default:
        break;
    }
}

void NewsLoadingView::sweep()
{
    QRectF effect = m_effectLabel->frame();
    const qreal width = effect.width() + 1;
    effect.setWidth(width > m_tipLabel->frame().width() ? 0 : width);
    m_effectLabel->setFrame(effect);
}

void NewsLoadingView::stopSweeping()
{
    m_loadingTimer.stop();
    QRectF effect = m_effectLabel->frame();
    effect.setWidth(0);
    m_effectLabel->setFrame(effect);
}

void NewsLoadingView::onClickedRefreshButton()
{
    if (m_delegate)
        m_delegate->refreshButtonClicked();
}
