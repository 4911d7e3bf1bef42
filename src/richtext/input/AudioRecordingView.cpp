#include "richtext/input/AudioRecordingView.h"

#include "richtext/input/detail/InputResources.h"

#include "foundation/audio/AudioRecordManager.h"
#include "foundation/category/DeviceExt.h"
#include "message/sound/SoundMgr.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <cmath>

using namespace std::chrono_literals;
using richtext_input::detail::hexColor;
using richtext_input::detail::inputImage;
using richtext_input::detail::inputText;
using richtext_input::detail::stretchableInputImage;

namespace {

constexpr qreal kPopUpSize = 199;
constexpr auto kLevelInterval = 40ms;
const UIEdgeInsets kPopUpCaps{9, 9, 0, 0};

UIImage popUpImage()
{
    return stretchableInputImage(QStringLiteral("chat_pop_up_box.png"), kPopUpCaps);
}

// A label sized to its text, its bottom 15 points above the pop-up's bottom, centred.
UILabel* makeWarnLabel(const QString& text, const QColor& color)
{
    auto* label = new UILabel;
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextColor(color);
    label->setText(text);
    label->sizeToFit();
    const QSizeF size = label->frame().size();
    label->setFrame(QRectF((kPopUpSize - size.width()) / 2, kPopUpSize - 15 - size.height(), size.width(), size.height()));
    return label;
}

UIImageView* centredImageView(const UIImage& image, const QSizeF& size)
{
    auto* view = new UIImageView(image);
    view->setFrame(QRectF((kPopUpSize - size.width()) / 2, (kPopUpSize - size.height()) / 2, size.width(), size.height()));
    return view;
}

} // namespace

// The recorder manager's delegate and data source, held by the overlay and weakly by the
// manager, forwarding to the overlay while it lives.
class AudioRecordingView::ManagerBridge final : public AudioRecordManagerDelegate, public AudioRecordManagerDataSource {
public:
    explicit ManagerBridge(AudioRecordingView* view) : m_view(view) {}

    void audioRecordManagerWillBeginRecord(AudioRecordManager&) override
    {
        if (m_view)
            m_view->audioRecordManagerWillBeginRecord();
    }
    void audioRecordManagerDidBeginRecord(AudioRecordManager&) override
    {
        if (m_view)
            m_view->audioRecordManagerDidBeginRecord();
    }
    void audioRecordManagerWillEndRecord(AudioRecordManager&) override
    {
        if (m_view)
            m_view->audioRecordManagerWillEndRecord();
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
            m_view->interruptAudio();
    }
    std::optional<QString> audioFilePathAtIndex(AudioRecordManager&, int index) override
    {
        return m_view ? m_view->audioFilePathAtIndex(index) : std::nullopt;
    }

private:
    QPointer<AudioRecordingView> m_view;
};

// --- The cancel pop-up ---

AudioRecordingCancelView::AudioRecordingCancelView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::transparent);
    m_backgroundView = new UIImageView(popUpImage());
    m_backgroundView->setFrame(QRectF(0, 0, kPopUpSize, kPopUpSize));
    addSubview(m_backgroundView);
    m_recordImgView = centredImageView(inputImage(QStringLiteral("chat_voice_cancel_send_icon.png")), QSizeF(62, 78));
    m_backgroundView->addSubview(m_recordImgView);
    m_warnLable = makeWarnLabel(QStringLiteral("松开手指，取消发送"), Qt::white);
    m_backgroundView->addSubview(m_warnLable);
}

// --- The overlay ---

AudioRecordingView::AudioRecordingView(const QRectF& frame) : UIView(frame), m_bridge(std::make_shared<ManagerBridge>(this))
{
    setBackgroundColor(Qt::transparent);
    initSubViews();
    AudioRecordManager& manager = recordManager();
    m_minDurtion = manager.minDurtion();
    m_maxDurtion = manager.maxDurtion();
    manager.setDelegate(m_bridge);
    manager.setDataSource(m_bridge);
    setUserInteractionEnabled(false);
}

AudioRecordingView* AudioRecordingView::initWithParentView(UIView* parent)
{
    auto* view = new AudioRecordingView(QRectF());
    parent->addSubview(view);
    view->setNeedsLayout();
    return view;
}

AudioRecordingView::~AudioRecordingView()
{
    m_levelTimer.stop();
    // The manager holds the bridge weakly, so it forgets this overlay by itself; clearing its
    // slots here would take them from another overlay that lives on.
    if (m_alertView)
        m_alertView->setDelegate(nullptr);
}

AudioRecordManager& AudioRecordingView::recordManager() const
{
    return AudioRecordManager::shareManager();
}

void AudioRecordingView::initSubViews()
{
    m_backgroundView = new UIImageView(popUpImage());
    m_backgroundView->setFrame(QRectF(0, 0, kPopUpSize, kPopUpSize));
    addSubview(m_backgroundView);

    m_recordImgView = centredImageView(inputImage(QStringLiteral("chat_record_icon.png")), QSizeF(25, 40));
    m_backgroundView->addSubview(m_recordImgView);

    for (const char* name : {"chat_recording_volumn_1", "chat_recording_volumn_2", "chat_recording_volumn_3"})
        m_volumnViewArray << inputImage(QString::fromLatin1(name));
    m_volumnView = centredImageView(m_volumnViewArray.first(), m_volumnViewArray.last().size());
    m_backgroundView->addSubview(m_volumnView);

    for (const char* step : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
        m_recordingAnimatingArray << inputImage(QStringLiteral("chat_recode_animate_%1.png").arg(QString::fromLatin1(step)));
    m_recordingAnimateView = centredImageView(m_recordingAnimatingArray.first(), QSizeF(97, 97));
    m_backgroundView->addSubview(m_recordingAnimateView);

    m_warnLable = makeWarnLabel(QStringLiteral("手指上滑，取消发送"), hexColor(QStringLiteral("#dfdfdf")));
    m_backgroundView->addSubview(m_warnLable);

    m_durationLabel = new UILabel(QRectF(10, 10, 180, 24));
    m_durationLabel->setBackgroundColor(Qt::transparent);
    m_durationLabel->setTextColor(hexColor(QStringLiteral("#f8b22c")));
    m_durationLabel->setTextAlignment(NSTextAlignment::Right);
    m_durationLabel->setFont(UIFont::systemFontOfSize(12));
    m_backgroundView->addSubview(m_durationLabel);

    m_cancelView = new AudioRecordingCancelView(m_backgroundView->frame());
    m_cancelView->setHidden(true);
    addSubview(m_cancelView);
}

void AudioRecordingView::setMinDurtion(double seconds)
{
    m_minDurtion = seconds;
    recordManager().setMinDurtion(seconds);
}

void AudioRecordingView::setMaxDurtion(double seconds)
{
    m_maxDurtion = seconds;
    recordManager().setMaxDurtion(seconds);
}

void AudioRecordingView::beginRecord()
{
    if (m_backgroundView->isHidden()) {
        m_cancelView->setHidden(true);
        m_backgroundView->setHidden(false);
    }
    // The shared manager reports to one overlay: the one that records now (a screen pushed
    // over a chat has its own).
    AudioRecordManager& manager = recordManager();
    manager.setDelegate(m_bridge);
    manager.setDataSource(m_bridge);
    manager.beginRecord();
}

void AudioRecordingView::endRecord()
{
    if (!m_isInInterruption)
        recordManager().endRecord();
}

void AudioRecordingView::showCancelView(bool show)
{
    if (show && m_cancelView->isHidden()) {
        m_cancelView->setHidden(false);
        m_backgroundView->setHidden(true);
    } else if (!show && !m_cancelView->isHidden()) {
        m_cancelView->setHidden(true);
        m_backgroundView->setHidden(false);
    }
}

void AudioRecordingView::cancelRecord()
{
    recordManager().cancelRecord();
    m_levelTimer.stop();
    m_duration = 0;
    if (m_alarmLabel) {
        m_alarmLabel->removeFromSuperview();
        delete m_alarmLabel;
        m_alarmLabel = nullptr;
    }
    m_recordingStatus = Ended;
    m_recordingVolume = 0;
    layoutSubviews();
    setUserInteractionEnabled(false);
    UIApplication::sharedApplication()->setIdleTimerDisabled(false);
}

bool AudioRecordingView::bRecording() const
{
    const AudioRecorder* recorder = recordManager().recorder();
    return recorder && recorder->isRecording();
}

void AudioRecordingView::layoutSubviews()
{
    if (superview())
        setFrame(superview()->bounds());
    if (frame().size().isEmpty())
        return;
    const QRectF area = bounds();
    QRectF popUp = m_backgroundView->frame();
    popUp.moveCenter(area.center());
    m_backgroundView->setFrame(popUp);
    m_cancelView->setFrame(popUp);
    if (m_recordingStatus == NotRecording || m_recordingStatus == Ended)
        setHidden(true);
    else if (m_recordingStatus == Recording)
        setHidden(false);
}

// --- The recorder manager's reports ---

void AudioRecordingView::audioRecordManagerWillBeginRecord()
{
    if (m_delegate)
        m_delegate->audioRecordingViewWillBeginRecord(this);
}

void AudioRecordingView::audioRecordManagerDidBeginRecord()
{
    UIApplication::sharedApplication()->setIdleTimerDisabled(true);
    if (m_delegate)
        m_delegate->audioRecordingViewDidBeginRecord(this);
    QPointer<AudioRecordingView> guard(this);
    m_levelTimer.start(platform::DispatchQueue::main(), kLevelInterval, true, [guard] {
        if (guard)
            guard->levelTimerCallback();
    });
    if (superview())
        superview()->bringSubviewToFront(this);
    if (m_bForbiddenParentTouchEvent)
        setUserInteractionEnabled(true);
}

void AudioRecordingView::audioRecordManagerWillEndRecord()
{
    if (m_delegate)
        m_delegate->audioRecordingViewWillEndRecord(this);
    updateInterfaceWithStatus(Ended);
    layoutSubviews();
}

void AudioRecordingView::audioRecordManagerDidEndRecord(const QString& path)
{
    UIApplication::sharedApplication()->setIdleTimerDisabled(false);
    setUserInteractionEnabled(false);
    SoundMgr::instance().playSound(QStringLiteral("end.wav"));
    if (m_delegate)
        m_delegate->audioRecordingViewDidEndRecord(this, path);
}

void AudioRecordingView::audioRecordManagerFailed(const platform::Error& error)
{
    UIApplication::sharedApplication()->setIdleTimerDisabled(false);
    setUserInteractionEnabled(false);
    if (m_delegate)
        m_delegate->audioRecordingViewFailed(error);
    updateInterfaceWithStatus(Ended);
    layoutSubviews();
}

std::optional<QString> AudioRecordingView::audioFilePathAtIndex(int index)
{
    if (m_dataSource)
        return m_dataSource->audioRecordingViewAudioFilePathAtIndex(this, index);
    return std::nullopt;
}

// --- The meter tick ---

int AudioRecordingView::volumeImageNumber(double decibels)
{
    if (decibels < -30)
        return 1;
    if (decibels < -15)
        return 2;
    return 3;
}

QString AudioRecordingView::durationText(double seconds, double maxSeconds)
{
    const double whole = std::min(std::floor(seconds), 120.0);
    return platform::format(u"%1.0f/%1.0f\"", whole, maxSeconds);
}

bool AudioRecordingView::showsCountdown(double seconds, double maxSeconds)
{
    return maxSeconds - seconds <= 10.000001 && seconds <= maxSeconds;
}

void AudioRecordingView::levelTimerCallback()
{
    AudioRecorder* recorder = recordManager().recorder();
    if (!recorder)
        return;
    recorder->updateMeters();
    m_recordingStatus = Recording;
    m_recordingVolume = recorder->averagePowerForChannel(0);
    m_volumnView->setImage(m_volumnViewArray.value(volumeImageNumber(m_recordingVolume) - 1));
    m_duration = recorder->currentTime();
    const double most = recordManager().maxDurtion();
    m_durationLabel->setText(durationText(m_duration, most));

    if (showsCountdown(m_duration, most)) {
        if (!m_alarmLabel) {
            m_alarmLabel = new UILabel(QRectF(0, m_alarmLabelY, bounds().width(), 30));
            m_alarmLabel->setTextColor(Qt::white);
            m_alarmLabel->setTextAlignment(NSTextAlignment::Center);
            m_alarmLabel->setFont(UIFont::systemFontOfSize(14));
            m_alarmLabel->setBackgroundColor(Qt::transparent);
            addSubview(m_alarmLabel);
        }
        m_alarmLabel->setText(platform::format(inputText(QStringLiteral("RecordDuration_Alarm_Title")), most - m_duration));
        // Flashes every half second.
        const auto halves = static_cast<qint64>(std::llround(m_duration * 2));
        m_alarmLabel->setBackgroundColor(hexColor(halves % 2 != 0 ? QStringLiteral("66b11c") : QStringLiteral("ef7008")));
    }

    if (m_level % 3 == 0 && m_level <= 23) {
        const UIImage ring = m_recordingAnimatingArray.value(static_cast<int>(m_level / 3));
        UIView::animate(0.12, [this, ring] { m_recordingAnimateView->setImage(ring); });
    }
    m_level = (m_level + 1) % kLevelSteps;
    layoutSubviews();
}

void AudioRecordingView::updateInterfaceWithStatus(qint64 status)
{
    m_levelTimer.stop();
    m_recordingStatus = status;
    m_recordingVolume = 0;
    m_duration = 0;
    if (m_alarmLabel) {
        m_alarmLabel->removeFromSuperview();
        delete m_alarmLabel;
        m_alarmLabel = nullptr;
    }
}

// --- Interruptions ---

void AudioRecordingView::interruptAudio()
{
    // However many notices arrive, one alert asks.
    if (m_isInInterruption || m_alertView)
        return;
    m_isInInterruption = true;
    UIApplication::sharedApplication()->setIdleTimerDisabled(false);
    updateInterfaceWithStatus(Recording);
    layoutSubviews();
    if (AudioRecorder* recorder = recordManager().recorder())
        recorder->pause();
    if (canRecord()) {
        auto* alert = new UIAlertView(QStringLiteral("确定发送"), QStringLiteral("录音因意外停止，是否发送录音"), this,
                                      QStringLiteral("取消"), {QStringLiteral("发送")});
        m_alertView = alert;
        alert->show();
        layoutSubviews();
    }
}

void AudioRecordingView::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    m_isInInterruption = false;
    m_alertView = nullptr;
    if (buttonIndex == 1) {
        AudioRecordManager& manager = recordManager();
        AudioRecorder* interrupted = manager.recorder();
        endRecord();
        if (interrupted && manager.recorder() == interrupted)
            manager.processAudioEndInterrupt(*interrupted, true);
    } else {
        cancelRecord();
    }
}
