#include "foundation/multimedia/MultimediaAudioDevices.h"

#include "foundation/multimedia/MediaBackend.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <algorithm>

namespace {

const QString kErrorDomain = QStringLiteral("MultimediaAudioErrorDomain");

platform::Error audioError(const QString& description)
{
    return platform::Error::make(kErrorDomain, 1, description);
}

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
    Capture(int bytesPerFrame, AudioDevices::Samples samples, AudioDevices::Failure failed)
        : m_bytesPerFrame(bytesPerFrame), m_samples(std::move(samples)), m_failed(std::move(failed))
    {
    }

    platform::Status start(const PcmFormat& format)
    {
        QString error;
        m_input = mediaBackend().startCapture(
            format.sampleRate, format.channels,
            [this, alive = std::weak_ptr<int>(m_guard)](const QByteArray& bytes) {
                if (const auto owner = alive.lock())
                    deliver(bytes);
            },
            [this](const QString& stopped) { later(m_guard, [this, stopped] { m_failed(audioError(stopped)); }); }, error);
        if (!m_input)
            return audioError(error);
        return {};
    }

    void drain() override
    {
        if (m_input)
            m_input->drain();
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

    const int m_bytesPerFrame;
    AudioDevices::Samples m_samples;
    AudioDevices::Failure m_failed;
    QByteArray m_pending;
    std::shared_ptr<int> m_guard = std::make_shared<int>(0);
    std::unique_ptr<media_backend::Capture> m_input; // last: stopped before the rest goes
};

class Playback final : public AudioPlayback {
public:
    Playback(const QString& path, Events events) : m_path(path), m_events(std::move(events))
    {
        m_player = mediaBackend().makePlayer([this](bool played, const QString& error) {
            if (!played)
                LOG_WARN("a voice could not be played: %@", error);
            later(m_guard, [this, played] { m_events.finished(played); });
        });
    }

    bool prepareToPlay() override { return m_player->setSource(m_path); }
    bool play() override { return m_player->play(); }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    bool isPlaying() const override { return m_player->isPlaying(); }
    double currentTime() const override { return double(m_player->position()) / 1000; }
    void setCurrentTime(double seconds) override { m_player->setPosition(qRound64(std::max(seconds, 0.0) * 1000)); }

private:
    const QString m_path;
    Events m_events;
    std::shared_ptr<int> m_guard = std::make_shared<int>(0);
    std::unique_ptr<media_backend::Player> m_player; // last: stopped before the rest goes
};

} // namespace

bool MultimediaAudioDevices::hasDefaultInput() const
{
    return mediaBackend().hasDefaultAudioInput();
}

bool MultimediaAudioDevices::hasDefaultOutput() const
{
    return mediaBackend().canPlayWav();
}

platform::Result<std::unique_ptr<AudioCapture>> MultimediaAudioDevices::startCapture(const PcmFormat& format,
                                                                                     Samples samples, Failure failed)
{
    if (format.bitsPerSample != 16)
        return audioError(QStringLiteral("The microphone cannot record %1 bits").arg(format.bitsPerSample));
    auto capture = std::make_unique<Capture>(format.bytesPerFrame(), std::move(samples), std::move(failed));
    if (const platform::Status started = capture->start(format); !started)
        return started.error();
    return std::unique_ptr<AudioCapture>(std::move(capture));
}

std::unique_ptr<AudioPlayback> MultimediaAudioDevices::makePlayback(const QString& path, AudioPlayback::Events events)
{
    if (!hasDefaultOutput()) {
        LOG_WARN("a voice cannot be played: no output plays WAV files");
        return nullptr;
    }
    return std::make_unique<Playback>(path, std::move(events));
}
