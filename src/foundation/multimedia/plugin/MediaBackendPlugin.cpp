#include "MediaBackendPlugin.h"

#include "MediaCamera.h"

#include "foundation/multimedia/PushModeCapture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <optional>
#include <utility>

namespace {

// Qt's objects may be in the middle of emitting a signal when their owner goes.
struct DeleteLater {
    void operator()(QObject* object) const
    {
        object->disconnect();
        object->deleteLater();
    }
};

class AudioCapture final : public media_backend::Capture {
public:
    AudioCapture(QAudioSource* source, std::function<void(const QByteArray&)> bytes, std::function<void(const QString&)> stopped)
        : m_source(source), m_bytes(std::move(bytes)), m_stopped(std::move(stopped))
    {
    }

    bool start()
    {
        QIODevice* input = m_source->start();
        if (!input || m_source->error() != QAudio::NoError)
            return false;
        m_reader = std::make_unique<media_backend::PushModeCapture>(input, std::move(m_bytes));
        // The source's disconnect takes this connection with it, so none runs once this is gone.
        QObject::connect(m_source.get(), &QAudioSource::stateChanged, m_source.get(), [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_source->error() != QAudio::NoError) {
                const auto stopped = m_stopped;
                stopped(QStringLiteral("The microphone stopped"));
            }
        });
        return true;
    }

    void drain() override
    {
        if (m_reader)
            m_reader->drain();
    }

private:
    std::unique_ptr<QAudioSource, DeleteLater> m_source;
    std::function<void(const QByteArray&)> m_bytes;
    std::function<void(const QString&)> m_stopped;
    // Last: it stops reading the source's input before the source goes.
    std::unique_ptr<media_backend::PushModeCapture> m_reader;
};

class MediaPlayer final : public media_backend::Player {
public:
    explicit MediaPlayer(std::function<void(bool, const QString&)> finished) : m_finished(std::move(finished))
    {
        m_player->setAudioOutput(new QAudioOutput(m_player.get())); // owned by the player
        QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 report(true, QString());
                         });
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [this](QMediaPlayer::Error, const QString& message) { report(false, message); });
        QObject::connect(m_player.get(), &QMediaPlayer::seekableChanged, m_player.get(), [this](bool seekable) {
            if (seekable && m_pendingPosition)
                m_player->setPosition(*std::exchange(m_pendingPosition, std::nullopt));
        });
    }

    bool setSource(const QString& path) override
    {
        if (!QFileInfo(path).isFile())
            return false;
        m_pendingPosition.reset();
        m_player->setSource(QUrl::fromLocalFile(path));
        return m_player->error() == QMediaPlayer::NoError;
    }

    bool play() override
    {
        m_player->play();
        return m_player->error() == QMediaPlayer::NoError;
    }

    void pause() override { m_player->pause(); }

    void stop() override
    {
        m_pendingPosition.reset();
        m_player->stop();
    }

    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

    qint64 position() const override { return m_pendingPosition.value_or(m_player->position()); }

    void setPosition(qint64 milliseconds) override
    {
        // Qt drops a move asked before the file has loaded far enough to seek.
        if (m_player->isSeekable())
            m_player->setPosition(milliseconds);
        else
            m_pendingPosition = milliseconds;
    }

private:
    // A copy: the receiver may destroy this player while it runs.
    void report(bool played, const QString& error)
    {
        const auto finished = m_finished;
        finished(played, error);
    }

    std::function<void(bool, const QString&)> m_finished;
    std::optional<qint64> m_pendingPosition; // until the file can seek
    std::unique_ptr<QMediaPlayer, DeleteLater> m_player{new QMediaPlayer()};
};

} // namespace

MediaBackendPlugin::MediaBackendPlugin() : m_warn([](const QString&) {}) {}

MediaBackendPlugin::~MediaBackendPlugin() = default;

void MediaBackendPlugin::setWarningHandler(std::function<void(const QString&)> warn)
{
    m_warn = std::move(warn);
}

bool MediaBackendPlugin::hasDefaultAudioInput() const
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

std::optional<QString> MediaBackendPlugin::defaultAudioOutput() const
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return std::nullopt;
    return output.description();
}

bool MediaBackendPlugin::canPlayWav() const
{
    // Both are asked before a QMediaPlayer exists: without GStreamer's plug-ins its constructor
    // links a pipeline of missing elements and crashes, and no output means nothing to hear.
    return !QMediaDevices::defaultAudioOutput().isNull()
        && QMediaFormat().supportedFileFormats(QMediaFormat::Decode).contains(QMediaFormat::Wave);
}

std::unique_ptr<media_backend::Capture> MediaBackendPlugin::startCapture(int sampleRate, int channels,
                                                                         std::function<void(const QByteArray&)> bytes,
                                                                         std::function<void(const QString&)> stopped,
                                                                         QString& error)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        error = QStringLiteral("No microphone");
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        error = QStringLiteral("The microphone cannot record %1 Hz, %2 channels, 16 bits").arg(sampleRate).arg(channels);
        return nullptr;
    }
    auto capture = std::make_unique<AudioCapture>(new QAudioSource(device, format), std::move(bytes), std::move(stopped));
    if (!capture->start()) {
        error = QStringLiteral("The microphone cannot be opened");
        return nullptr;
    }
    return capture;
}

std::unique_ptr<media_backend::Player> MediaBackendPlugin::makePlayer(std::function<void(bool, const QString&)> finished)
{
    return std::make_unique<MediaPlayer>(std::move(finished));
}

bool MediaBackendPlugin::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

media_backend::Camera& MediaBackendPlugin::camera()
{
    if (!m_camera)
        m_camera = std::make_unique<MediaCamera>([this](const QString& warning) { m_warn(warning); });
    return *m_camera;
}

void MediaBackendPlugin::playSound(const QString& path, std::function<void()> finished)
{
    // One effect per file, made on first use and kept until the application object goes (the
    // plugin's own objects outlive it, and an effect must not).
    QPointer<QSoundEffect>& effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    QObject::disconnect(effect, &QSoundEffect::playingChanged, nullptr, nullptr);
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect = effect.data(), finished = std::move(finished)] {
        if (!effect->isPlaying())
            finished();
    });
    effect->play();
}
