#include "foundation_sdk/audio/ZEBAudioRecorder.h"

#include "foundation_sdk/audio/ZEBAudioConverter.h"
#include "foundation_sdk/audio/ZEBAudioUtility.h"
#include "foundation_sdk/category/ZEBNotificationController.h"
#include "foundation_sdk/system/ZEBSandbox.h"
#include "foundation_sdk/system/ZEBSystemInfo.h"

#include "foundation/audio/AudioDevices.h"
#include "foundation/audio/AudioSession.h"
#include "foundation/audio/RecorderSettings.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

#include <QDir>
#include <QFile>

namespace {

std::shared_ptr<ZEBAudioRecorder>& sharedRecorder()
{
    static std::shared_ptr<ZEBAudioRecorder> shared;
    return shared;
}

void fill(platform::Error* error, const platform::Error& value)
{
    if (error)
        *error = value;
}

platform::Error sessionError(const QString& description)
{
    return platform::Error::make(kZEBAudioRecorderErrorDomain, -1, description);
}

} // namespace

platform::Error zeb_audioRecorderError(ZEBAudioRecorder::ErrorCode code)
{
    static const char* const messages[] = {
        "Microphone not found.",
        "Can't access microphone.",
        "Microphone is already working.",
        "Creates an audio file at the location specified by the url fail.",
        "Audio recorder is converting file and fail to record",
        "Audio duration is too short.",
    };
    return platform::Error::make(kZEBAudioRecorderErrorDomain, code, QString::fromLatin1(messages[code]));
}

ZEBAudioRecorder::ZEBAudioRecorder()
    : m_notifications(ZEBNotificationController::controllerWithObserver(this))
{
    m_notifications->observeNotification(AudioSession::kInterruptionNotification, nullptr,
                                         [this](const platform::Notification& note) { interruption(note); });
}

ZEBAudioRecorder::~ZEBAudioRecorder()
{
    if (m_recorder)
        m_recorder->close();
    // A live conversion of this recorder's file must not wait for a recording that has ended.
    if (m_isConverting)
        zeb_setRecordingActive(false);
}

std::shared_ptr<ZEBAudioRecorder> ZEBAudioRecorder::sharedInstance()
{
    auto& shared = sharedRecorder();
    if (!shared)
        shared.reset(new ZEBAudioRecorder());
    return shared;
}

void ZEBAudioRecorder::resetSharedInstance()
{
    sharedRecorder().reset();
}

void ZEBAudioRecorder::setMinimumDuration(double seconds)
{
    if (seconds >= 1)
        m_minimumDuration = seconds;
}

void ZEBAudioRecorder::setMaximumDuration(double seconds)
{
    if (seconds >= m_minimumDuration)
        m_maximumDuration = seconds;
}

QString ZEBAudioRecorder::audioDirectory() const
{
    if (!m_audioDirectory.isEmpty())
        return m_audioDirectory;
    const QString folder = zeb_documentsDirectory() + u"/AudioTmp";
    QDir().mkpath(folder);
    return folder;
}

const QVariantMap& ZEBAudioRecorder::recordSetting()
{
    if (m_recordSetting.isEmpty()) {
        using namespace recorder_settings;
        m_recordSetting = {{kFormatIDKey, kFormatLinearPCM},
                           {kSampleRateKey, 8000},
                           {kNumberOfChannelsKey, 1},
                           {kEncoderAudioQualityKey, kQualityMedium},
                           {kLinearPCMBitDepthKey, 16}};
    }
    return m_recordSetting;
}

QString ZEBAudioRecorder::uniqueFilePathWithExtension(const QString& extension) const
{
    const qint64 msecs = platform::Clock::shared().nowMSecsSinceEpoch();
    const QString seconds = QString::asprintf("%lld.%03lld000", msecs / 1000, msecs % 1000).replace(u'.', u'_');
    return audioDirectory() + u'/' + seconds + u'.' + extension;
}

bool ZEBAudioRecorder::recordWithError(platform::Error* error, ConversionBlock conversionComplete)
{
    if (m_recorder && m_recorder->isRecording()) {
        fill(error, zeb_audioRecorderError(kAlreadyRecording));
        return false;
    }
    if (!AudioDevices::current()->hasDefaultInput()) {
        fill(error, zeb_audioRecorderError(kNoMicrophone));
        return false;
    }
    if (!zeb_canRecord()) {
        fill(error, zeb_audioRecorderError(kMicrophoneRefused));
        return false;
    }
    const auto session = AudioSession::current();
    if (!session->setActive(true)) {
        fill(error, sessionError(QStringLiteral("The audio session could not be activated.")));
        return false;
    }
    if (!session->setCategory(AudioSession::Category::PlayAndRecord)) {
        fill(error, sessionError(QStringLiteral("The audio session could not record.")));
        return false;
    }
    auto created = AudioRecorder::create(uniqueFilePathWithExtension(QStringLiteral("wav")), recordSetting());
    if (!created) {
        fill(error, created.error());
        return false;
    }
    if (m_recorder)
        m_recorder->close();
    m_recorder = created.value();
    if (!m_recorder->prepareToRecord()) {
        fill(error, zeb_audioRecorderError(kCannotCreateFile));
        return false;
    }
    if (m_isConverting) {
        fill(error, zeb_audioRecorderError(kStillConverting));
        return false;
    }
    m_recorder->setDelegate(weak_from_this());
    m_recorder->setMeteringEnabled(true);
    m_latestFilePath = m_recorder->path();
    if (const platform::Status started = m_recorder->recordForDuration(m_maximumDuration); !started) {
        fill(error, started.error());
        return false;
    }
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecorderDidBeginRecord(*this);
    if (conversionComplete)
        convertLive(std::move(conversionComplete));
    return true;
}

void ZEBAudioRecorder::convertLive(ConversionBlock conversionComplete)
{
    m_isConverting = true;
    zeb_setRecordingActive(true);
    const QString wavPath = m_latestFilePath;
    const QString amrPath = uniqueFilePathWithExtension(QStringLiteral("amr"));
    std::weak_ptr<ZEBAudioRecorder> weakSelf = weak_from_this();
    platform::DispatchQueue::global()->async([=, block = std::move(conversionComplete)] {
        platform::Error error;
        const bool converted = ZEBAudioUtility::convertWavFile(wavPath, amrPath, &error);
        platform::DispatchQueue::main()->async([=] {
            if (const auto self = weakSelf.lock())
                self->m_isConverting = false;
            block(converted ? std::optional(amrPath) : std::nullopt,
                  converted ? std::nullopt : std::optional(error));
        });
    });
}

void ZEBAudioRecorder::pause()
{
    if (m_recorder)
        m_recorder->pause();
}

void ZEBAudioRecorder::resume()
{
    if (m_recorder)
        m_recorder->record();
}

void ZEBAudioRecorder::stop()
{
    if (m_recorder)
        m_recorder->stop();
    zeb_setRecordingActive(false);
}

void ZEBAudioRecorder::cancel()
{
    if (!m_recorder)
        return;
    m_recorder->stop();
    QFile::remove(m_recorder->path());
}

bool ZEBAudioRecorder::isRecording() const
{
    return m_recorder && m_recorder->isRecording();
}

double ZEBAudioRecorder::currentTime() const
{
    return m_recorder ? m_recorder->currentTime() : 0;
}

float ZEBAudioRecorder::averagePowerWithChannel(int channel)
{
    if (!m_recorder)
        return AudioRecorder::kSilence;
    m_recorder->updateMeters();
    return m_recorder->averagePowerForChannel(channel);
}

void ZEBAudioRecorder::audioRecorderDidFinishRecording(AudioRecorder& recorder, bool successfully)
{
    zeb_setRecordingActive(false);
    const double duration = ZEBAudioUtility::wavDurationWithFilePath(recorder.path());
    std::optional<platform::Error> error;
    if (duration != 0 && duration <= m_minimumDuration)
        error = zeb_audioRecorderError(kTooShort);
    finish(successfully ? std::optional(recorder.path()) : std::nullopt, error);
}

void ZEBAudioRecorder::audioRecorderEncodeErrorDidOccur(AudioRecorder&, const platform::Error& error)
{
    zeb_setRecordingActive(false);
    finish(std::nullopt, error);
}

void ZEBAudioRecorder::finish(const std::optional<QString>& filePath, const std::optional<platform::Error>& error)
{
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecorderDidFinishRecording(*this, filePath, error);
}

void ZEBAudioRecorder::interruption(const platform::Notification& notification)
{
    const auto delegate = m_delegate.lock();
    if (!m_recorder || !delegate)
        return;
    if (notification.userInfo.value(AudioSession::kInterruptionTypeKey).toInt() == AudioSession::kInterruptionBegan)
        delegate->audioRecorderDidBeginInterruption(*this);
    else
        delegate->audioRecorderDidEndInterruption(*this);
}
