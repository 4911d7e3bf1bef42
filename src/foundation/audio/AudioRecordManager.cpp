#include "foundation/audio/AudioRecordManager.h"

#include "foundation/audio/AudioDevices.h"
#include "foundation/audio/AudioSession.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/category/DeviceExt.h"

#include <QFile>

AudioRecordManager& AudioRecordManager::shareManager()
{
    static const std::shared_ptr<AudioRecordManager> shared = create();
    return *shared;
}

std::shared_ptr<AudioRecordManager> AudioRecordManager::create()
{
    std::shared_ptr<AudioRecordManager> manager(new AudioRecordManager());
    platform::NotificationCenter::defaultCenter().addObserver<AudioRecordManager>(
        AudioSession::kInterruptionNotification, manager,
        [](AudioRecordManager& self, const platform::Notification& note) { self.interruption(note); });
    return manager;
}

AudioRecordManager::~AudioRecordManager() = default;

bool AudioRecordManager::isRecording() const
{
    return m_soundRecorder && m_soundRecorder->isRecording();
}

void AudioRecordManager::setMinDurtion(double seconds)
{
    if (!isRecording())
        m_minDurtion = seconds;
}

void AudioRecordManager::setMaxDurtion(double seconds)
{
    if (!isRecording())
        m_maxDurtion = seconds;
}

void AudioRecordManager::setAudioFilePath(const QString& path)
{
    if (!isRecording())
        m_audioFilePath = path;
}

void AudioRecordManager::beginRecord()
{
    if (m_soundRecorder)
        return;
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecordManagerWillBeginRecord(*this);

    std::optional<QString> chosen;
    if (const auto dataSource = m_dataSource.lock())
        chosen = dataSource->audioFilePathAtIndex(*this, 0);
    m_audioFilePath = chosen.value_or(AudioUtil::recordFilePath());

    if (!AudioDevices::current()->hasDefaultInput()) {
        fail(kNoMicrophone, QStringLiteral("not found mic device."));
        return;
    }
    if (!canRecord()) {
        fail(kMicrophoneRefused, QStringLiteral("access mic device failed."));
        return;
    }
    const auto session = AudioSession::current();
    if (!session->setActive(true) || !session->setCategory(AudioSession::Category::PlayAndRecord))
        return;
    if (!m_audioFilePath.isEmpty())
        QFile::remove(m_audioFilePath);

    auto created = AudioRecorder::create(m_audioFilePath, AudioUtil::recordSetting());
    if (!created) {
        fail(kRecorderUnavailable, created.error().localizedDescription());
        return;
    }
    const std::shared_ptr<AudioRecorder> recorder = std::move(created).value();
    recorder->setDelegate(weak_from_this());
    recorder->setMeteringEnabled(true);
    // A recorder that cannot start is reported and let go at once, so the next beginRecord
    // starts afresh instead of finding a recorder that never runs.
    if (const platform::Status started = recorder->recordForDuration(m_maxDurtion); !started) {
        recorder->close();
        QFile::remove(m_audioFilePath);
        fail(kRecorderUnavailable, started.error().localizedDescription());
        return;
    }
    m_soundRecorder = recorder;
    m_isCanceled = false;
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecordManagerDidBeginRecord(*this);
}

void AudioRecordManager::endRecord()
{
    if (!m_soundRecorder)
        return;
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecordManagerWillEndRecord(*this);
    m_soundRecorder->stop();
}

void AudioRecordManager::cancelRecord()
{
    if (!m_soundRecorder)
        return;
    m_isCanceled = true;
    m_soundRecorder->stop();
}

void AudioRecordManager::processAudioEndInterrupt(AudioRecorder& recorder, bool successfully)
{
    // The file is complete before it is judged, as when the recorder reports by itself.
    recorder.close();
    audioRecorderDidFinishRecording(recorder, successfully);
}

void AudioRecordManager::audioRecorderDidFinishRecording(AudioRecorder& recorder, bool successfully)
{
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecordManagerWillEndRecord(*this);
    if (&recorder != m_soundRecorder.get())
        return;
    if (successfully && !m_isCanceled && judgeRecording()) {
        if (const auto delegate = m_delegate.lock())
            delegate->audioRecordManagerDidEndRecord(*this, m_audioFilePath);
    }
    releaseRecorder(recorder);
}

void AudioRecordManager::audioRecorderEncodeErrorDidOccur(AudioRecorder& recorder, const platform::Error& /*error*/)
{
    if (&recorder != m_soundRecorder.get())
        return;
    cancelRecord();
    releaseRecorder(recorder);
}

bool AudioRecordManager::judgeRecording()
{
    if (!QFile::exists(m_audioFilePath)) {
        fail(kNoRecordedFile, QStringLiteral("audio file exist already."));
        return false;
    }
    if (double(AudioUtil::wavDuration(m_audioFilePath)) < m_minDurtion * 1000) {
        fail(kTooShort, QStringLiteral("audio during too short."));
        return false;
    }
    return true;
}

void AudioRecordManager::fail(ErrorCode code, const QString& description)
{
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecordManagerFailed(*this, platform::Error::make(kErrorDomain, code, description));
}

void AudioRecordManager::interruption(const platform::Notification& notification)
{
    if (notification.userInfo.value(AudioSession::kInterruptionTypeKey).toInt() != AudioSession::kInterruptionBegan
        || !m_soundRecorder)
        return;
    if (const auto delegate = m_delegate.lock())
        delegate->audioRecorderDidBeginInterruption(*m_soundRecorder);
}

void AudioRecordManager::releaseRecorder(AudioRecorder& recorder)
{
    if (&recorder == m_soundRecorder.get())
        m_soundRecorder.reset();
}
