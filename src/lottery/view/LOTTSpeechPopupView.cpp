#include "lottery/view/LOTTSpeechPopupView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QPointer>

namespace {

const QRectF kTextFrame(0, 10, 150, 10);

} // namespace

LOTTSpeechPopupView::LOTTSpeechPopupView(const QRectF& frame)
    : UIView(frame)
    , m_textLabel(new UILabel(kTextFrame))
{
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.75));
    layer()->setCornerRadius(5);
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setFont(UIFont::systemFontOfSize(13));
    m_textLabel->setTextColor(Qt::white);
    m_textLabel->setBackgroundColor(Qt::transparent);
    m_textLabel->setTextAlignment(NSTextAlignment::Center);
    addSubview(m_textLabel);
}

void LOTTSpeechPopupView::setText(const QString& text, const QRectF& parentFrame)
{
    layoutText(text, parentFrame);
    QPointer<LOTTSpeechPopupView> guard(this);
    UIView::animate(
        kFadeSeconds, 0, UIViewAnimationOption::CurveEaseIn, [this] { setAlpha(0); },
        [guard](bool finished) {
            // A newer text cut this fade short and runs its own.
            if (guard && finished && guard->alpha() == 0)
                guard->removeFromSuperview();
        });
}

void LOTTSpeechPopupView::setNoHiddenText(const QString& text, const QRectF& parentFrame)
{
    layoutText(text, parentFrame);
}

void LOTTSpeechPopupView::layoutText(const QString& text, const QRectF& parentFrame)
{
    m_textLabel->setFrame(kTextFrame);
    setAlpha(1);
    m_textLabel->setText(text);
    m_textLabel->sizeToFit();
    const QSizeF label = m_textLabel->frame().size();
    m_textLabel->setFrame(QRectF(QPointF(5, 10), label));
    setFrame(QRectF((parentFrame.width() - label.width()) / 2, frame().y(), label.width() + 10, label.height() + 20));
}
