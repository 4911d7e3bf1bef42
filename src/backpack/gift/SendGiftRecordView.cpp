#include "backpack/gift/SendGiftRecordView.h"

#include "backpack/gift/RecordProgressView.h"
#include "backpack/gift/RecordingFailureNotice.h"

#include "foundation/audio/AudioRecordManager.h"
#include "message/sound/SoundMgr.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <QPointer>

namespace {

constexpr qreal kRingSize = 90.5;
constexpr qreal kButtonSize = 81.5;
constexpr QSizeF kWaveSize{48.5, 78.5};
constexpr double kWaveCycleSeconds = 1.5;

QList<UIImage> waveFrames(const QString& side)
{
    QList<UIImage> frames;
    for (int i = 1; i <= 3; ++i)
        frames.append(UIImage::imageNamed(QStringLiteral("sendgift_record_%1_wave%2.png").arg(side).arg(i)));
    return frames;
}

} // namespace

// The recorder's delegate, held by the panel and weakly by the recorder, forwarding to the panel
// while it lives.
class SendGiftRecordView::ManagerBridge final : public AudioRecordManagerDelegate {
public:
    explicit ManagerBridge(SendGiftRecordView* view) : m_view(view) {}

    void audioRecordManagerDidBeginRecord(AudioRecordManager&) override
    {
        if (m_view)
            m_view->audioRecordManagerDidBeginRecord();
    }
    void audioRecordManagerDidEndRecord(AudioRecordManager&, const QString& path) override
    {
        if (m_view)
            m_view->audioRecordManagerDidEndRecord(path);
    }
    void audioRecordManagerFailed(AudioRecordManager&, const platform::Error& error) override
    {
        if (m_view)
            m_view->audioRecordManagerFailed(error);
    }
    void audioRecorderDidBeginInterruption(AudioRecorder&) override
    {
        if (m_view)
            m_view->audioRecorderDidBeginInterruption();
    }

private:
    QPointer<SendGiftRecordView> m_view;
};

SendGiftRecordView::SendGiftRecordView(const QRectF& frame)
    : UIView(frame), m_bridge(std::make_shared<ManagerBridge>(this))
{
    // The panel takes over the recorder's one delegate slot.
    AudioRecordManager::shareManager().setDelegate(m_bridge);
    initSubView();
}

SendGiftRecordView::~SendGiftRecordView()
{
    // A panel that goes first ends its recording; the recorder's report then finds no panel.
    actionEndRecord();
    AudioRecordManager::shareManager().setDelegate({});
}

QString SendGiftRecordView::elapsedText(unsigned seconds)
{
    return QStringLiteral("%1\" / %2\"").arg(seconds).arg(kMaxSeconds);
}

void SendGiftRecordView::initSubView()
{
    const qreal width = frame().width();
    const qreal height = frame().height();
    setBackgroundColor(QColor(85, 85, 85));

    // Two points taller each way than the ten the layout gives it: a label here clips its text.
    m_timeLabel = new UILabel(QRectF(width - 80, 8, 70, 14));
    m_timeLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_timeLabel->setTextColor(Qt::white);
    m_timeLabel->setTextAlignment(NSTextAlignment::Right);
    m_timeLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_timeLabel);

    const QRectF ring((width - kRingSize) / 2, 20, kRingSize, kRingSize);
    auto* ringBackground = new UIImageView(ring);
    ringBackground->setImage(UIImage::imageNamed(QStringLiteral("sendgift_record_bg.png")));
    ringBackground->setUserInteractionEnabled(true);
    addSubview(ringBackground);

    m_recordProgressView = new RecordProgressView(ring);
    m_recordProgressView->setBackgroundColor(Qt::transparent);
    m_recordProgressView->setUserInteractionEnabled(false);
    m_recordProgressView->setHidden(true);
    addSubview(m_recordProgressView);

    m_recordButton = new UIButton(UIButtonType::Custom, QRectF((kRingSize - kButtonSize) / 2, (kRingSize - kButtonSize) / 2,
                                                              kButtonSize, kButtonSize));
    m_recordButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("sendgift_record_btn_bg.png")), UIControlStateFlag::Normal);
    m_recordButton->setImage(UIImage::imageNamed(QStringLiteral("sendgift_record.png")), UIControlStateFlag::Normal);
    m_recordButton->addTarget(this, UIControlEvent::TouchDown, [this](UIControl*, UIEvent*) { actionBeginRecord(); });
    m_recordButton->addTarget(this,
                              UIControlEvent::TouchUpInside | UIControlEvent::TouchDragOutside
                                  | UIControlEvent::TouchUpOutside | UIControlEvent::TouchCancel,
                              [this](UIControl*, UIEvent*) { actionEndRecord(); });
    ringBackground->addSubview(m_recordButton);

    m_recordLeftWaveImageView =
        new UIImageView(QRectF(ring.x() - 5 - kWaveSize.width(), ring.y() + 6, kWaveSize.width(), kWaveSize.height()));
    m_recordLeftWaveImageView->setAnimationImages(waveFrames(QStringLiteral("left")));
    m_recordLeftWaveImageView->setAnimationDuration(kWaveCycleSeconds);
    addSubview(m_recordLeftWaveImageView);
    m_recordRightWaveImageView =
        new UIImageView(QRectF(ring.right() + 5, ring.y() + 6, kWaveSize.width(), kWaveSize.height()));
    m_recordRightWaveImageView->setAnimationImages(waveFrames(QStringLiteral("right")));
    m_recordRightWaveImageView->setAnimationDuration(kWaveCycleSeconds);
    addSubview(m_recordRightWaveImageView);

    auto* hint = new UILabel(QRectF(width / 2 - 30, height - 25, 60, 20));
    hint->setFont(UIFont::systemFontOfSize(9));
    hint->setTextColor(Qt::white);
    hint->setTextAlignment(NSTextAlignment::Center);
    hint->setBackgroundColor(Qt::transparent);
    hint->setText(platform::Bundle::mainBundle().localizedString(QStringLiteral("SendGiftRecordView_label_text_longPressedRecord"),
                                                                  {}, QStringLiteral("Backpack")));
    addSubview(hint);
}

void SendGiftRecordView::actionBeginRecord()
{
    AudioRecordManager::shareManager().beginRecord();
}

void SendGiftRecordView::actionEndRecord()
{
    resetDisplay();
    AudioRecordManager::shareManager().endRecord();
}

void SendGiftRecordView::startTimer()
{
    if (m_recordTimer.isActive())
        return;
    m_seccondCount = 0;
    const QPointer<SendGiftRecordView> self(this);
    m_recordTimer.start(platform::DispatchQueue::main(), std::chrono::seconds(1), true, [self] {
        if (self)
            self->updateRecordPercent();
    });
}

void SendGiftRecordView::stopTimer()
{
    m_recordTimer.stop();
}

void SendGiftRecordView::updateRecordPercent()
{
    ++m_seccondCount;
    m_timeLabel->setText(elapsedText(m_seccondCount));
    const double fraction = double(m_seccondCount) / kMaxSeconds;
    if (fraction >= 1) {
        actionEndRecord();
        return;
    }
    m_recordProgressView->updatePlayerPercent(fraction);
}

void SendGiftRecordView::resetDisplay()
{
    stopTimer();
    m_timeLabel->setHidden(true);
    m_recordProgressView->setHidden(true);
    m_recordProgressView->updatePlayerPercent(0);
    m_recordLeftWaveImageView->stopAnimating();
    m_recordRightWaveImageView->stopAnimating();
}

void SendGiftRecordView::audioRecordManagerDidBeginRecord()
{
    const bool running = m_recordTimer.isActive();
    startTimer();
    m_timeLabel->setText(elapsedText(running ? m_seccondCount : 0));
    m_timeLabel->setHidden(false);
    m_recordProgressView->setHidden(false);
    m_recordLeftWaveImageView->startAnimating();
    m_recordRightWaveImageView->startAnimating();
    if (delegate)
        delegate->sendGiftRecordViewDidBeginRecord();
}

void SendGiftRecordView::audioRecordManagerDidEndRecord(const QString& path)
{
    SoundMgr::instance().playSound(QStringLiteral("end.wav"));
    if (delegate)
        delegate->sendGiftRecordViewDidEndRecord(path);
}

void SendGiftRecordView::audioRecordManagerFailed(const platform::Error& error)
{
    if (delegate)
        delegate->sendGiftRecordViewFailRecord(error);
    backpack_gift::showRecordingFailure(error);
}

void SendGiftRecordView::audioRecorderDidBeginInterruption()
{
    if (delegate)
        delegate->sendGiftRecordViewBeginInterruption();
    resetDisplay();
}
