#include "chat/view/AudioPlayerModelView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"

#include <QPointer>

AudioPlayerModelView::AudioPlayerModelView(const QRectF& frame)
    : UIView(frame)
    , m_background(new UILabel(bounds()))
    , m_iconView(new UIImageView())
    , m_msgLabel(new UILabel())
{
    setBackgroundColor(Qt::transparent);
    m_background->setBackgroundColor(Qt::black);
    m_background->setAlpha(0.8);
    m_background->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_background);

    const double h = frame.height();
    m_iconView->setFrame(QRectF(15, (h - 20) / 2 + 1, 13, 20));
    addSubview(m_iconView);
    m_msgLabel->setFrame(QRectF(m_iconView->frame().right() + 10, (h - 20) / 2, 200, 20));
    m_msgLabel->setFont(UIFont::systemFontOfSize(13));
    m_msgLabel->setTextColor(Qt::white);
    m_msgLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_msgLabel);
}

bool AudioPlayerModelView::isEarpieceChosen()
{
    return platform::UserDefaults::standardUserDefaults().objectForKey(kAudioPlayerModelKey).toString() == kEarpieceCategory;
}

void AudioPlayerModelView::switchModel(const QString& category)
{
    if (category == kEarpieceCategory) {
        m_iconView->setImage(UIImage::imageNamed(QStringLiteral("chat_sound_telreceiver.png")));
        m_msgLabel->setText(QStringLiteral("当前为听筒播放模式"));
    } else if (category == kLoudspeakerCategory) {
        m_iconView->setImage(UIImage::imageNamed(QStringLiteral("chat_sound_speaker.png")));
        m_msgLabel->setText(QStringLiteral("当前为扬声器播放模式"));
    } else {
        m_iconView->setImage(UIImage::imageNamed(QStringLiteral("chat_sound_speaker.png")));
        m_msgLabel->setText(QStringLiteral("已从听筒切换为扬声器播放"));
    }
    setAlpha(1);
    setHidden(false);
    QPointer<AudioPlayerModelView> guard = this;
    m_timer.start(platform::DispatchQueue::main(), kShowTime, false, [guard] {
        if (guard)
            guard->hideSelf();
    });
}

void AudioPlayerModelView::hideSelf()
{
    UIView::animate(kFadeDuration, [this] { setAlpha(0); });
}
