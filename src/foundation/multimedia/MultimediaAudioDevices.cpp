#include "foundation/multimedia/MultimediaAudioDevices.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

const QString kErrorDomain = QStringLiteral("MultimediaAudioErrorDomain");

platform::Error audioError(const QString& description)
{
    return platform::Error::make(kErrorDomain, 1, description);
}

// Qt's objects may be in the middle of emitting a signal when their owner goes.
struct DeleteLater {
    void operator()(QObject* object) const
    {
        object->disconnect();
        object->deleteLater();
    }
};

// Runs the block on the main queue later, unless the guard's owner has gone by then.
void later(const std::shared_ptr<int>& guard, std::function<void()> block)
{
    platform::DispatchQueue::main()->async([alive = std::weak_ptr<int>(guard), block = std::move(block)] {
        if (const auto owner = alive.lock())
            block();
    });
}

class Capture final : public AudioCapture {
public:
    Capture(QAudioSource* source, int bytesPerFrame, AudioDevices::Samples samples, AudioDevices::Failure failed)
        : m_source(source), m_bytesPerFrame(bytesPerFrame), m_samples(std::move(samples)), m_failed(std::move(failed))
    {
    }

    platform::Status start()
    {
        QIODevice* input = m_source->start();
        if (!input || m_source->error() != QAudio::NoError)
            return audioError(QStringLiteral("The microphone cannot be opened"));
        // The input device outlives this capture until the source's deleteLater has run.
        QObject::connect(input, &QIODevice::readyRead, m_source.get(),
                         [this, input, alive = std::weak_ptr<int>(m_guard)] {
                             if (const auto owner = alive.lock())
                                 deliver(input->readAll());
                         });
        QObject::connect(m_source.get(), &QAudioSource::stateChanged, m_source.get(), [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_source->error() != QAudio::NoError)
                later(m_guard, [this] { m_failed(audioError(QStringLiteral("The microphone stopped"))); });
        });
        return {};
    }

private:
    // Whole frames go out; a part frame waits for the rest of its bytes.
    void deliver(const QByteArray& bytes)
    {
        m_pending += bytes;
        const qsizetype whole = m_pending.size() - m_pending.size() % m_bytesPerFrame;
        if (whole == 0)
            return;
        const QByteArray frames = m_pending.left(whole);
        m_pending.remove(0, whole);
        // A copy: the receiver may destroy this capture while it runs.
        const AudioDevices::Samples samples = m_samples;
        samples(frames);
    }

    std::unique_ptr<QAudioSource, DeleteLater> m_source;
    const int m_bytesPerFrame;
    AudioDevices::Samples m_samples;
    AudioDevices::Failure m_failed;
    QByteArray m_pending;
    std::shared_ptr<int> m_guard = std::make_shared<int>(0);
};

class Playback final : public AudioPlayback {
public:
    Playback(const QString& path, Events events) : m_path(path), m_events(std::move(events))
    {
        m_player->setAudioOutput(new QAudioOutput(m_player.get())); // owned by the player
        QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 later(m_guard, [this] { m_events.finished(true); });
                         });
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [this](QMediaPlayer::Error, const QString& message) {
                             LOG_WARN("a voice could not be played: %@", message);
                             later(m_guard, [this] { m_events.finished(false); });
                         });
    }

    bool prepareToPlay() override
    {
        if (!QFileInfo(m_path).isFile())
            return false;
        m_player->setSource(QUrl::fromLocalFile(m_path));
        return m_player->error() == QMediaPlayer::NoError;
    }

    bool play() override
    {
        m_player->play();
        return m_player->error() == QMediaPlayer::NoError;
    }

    void stop() override { m_player->stop(); }

    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

private:
    const QString m_path;
    Events m_events;
    std::unique_ptr<QMediaPlayer, DeleteLater> m_player{new QMediaPlayer()};
    std::shared_ptr<int> m_guard = std::make_shared<int>(0);
};

} // namespace

bool MultimediaAudioDevices::hasDefaultInput() const
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

platform::Result<std::unique_ptr<AudioCapture>> MultimediaAudioDevices::startCapture(const PcmFormat& format,
                                                                                     Samples samples, Failure failed)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return audioError(QStringLiteral("No microphone"));
    QAudioFormat audioFormat;
    audioFormat.setSampleRate(format.sampleRate);
    audioFormat.setChannelCount(format.channels);
    audioFormat.setSampleFormat(QAudioFormat::Int16);
    if (format.bitsPerSample != 16 || !device.isFormatSupported(audioFormat))
        return audioError(QStringLiteral("The microphone cannot record %1 Hz, %2 channels, %3 bits")
                              .arg(format.sampleRate)
                              .arg(format.channels)
                              .arg(format.bitsPerSample));
    auto capture = std::make_unique<Capture>(new QAudioSource(device, audioFormat), format.bytesPerFrame(),
                                             std::move(samples), std::move(failed));
    if (const platform::Status started = capture->start(); !started)
        return started.error();
    return std::unique_ptr<AudioCapture>(std::move(capture));
}

std::unique_ptr<AudioPlayback> MultimediaAudioDevices::makePlayback(const QString& path, AudioPlayback::Events events)
{
    return std::make_unique<Playback>(path, std::move(events));
}
