#include "FakeAudio.h"

#include "WavBytes.h"

#include "platform/NotificationCenter.h"

#include <algorithm>
#include <utility>

namespace {

template<typename Interface, typename Fake>
std::shared_ptr<Interface> unowned(Fake* fake)
{
    // The fake lives on the test's stack and uninstalls itself before it goes.
    return std::shared_ptr<Interface>(fake, [](Interface*) {});
}

} // namespace

class FakeAudioDevices::Capture final : public AudioCapture {
public:
    Capture(FakeAudioDevices& devices, Samples samples, Failure failed)
        : devices(&devices), samples(std::move(samples)), failed(std::move(failed))
    {
        devices.m_capture = this;
    }
    ~Capture() override
    {
        if (devices)
            devices->m_capture = nullptr;
    }

    void drain() override
    {
        if (devices)
            devices->feed(std::exchange(devices->m_held, {}));
    }

    FakeAudioDevices* devices; // null once the devices are gone
    Samples samples;
    Failure failed;
};

class FakeAudioDevices::Playback final : public AudioPlayback {
public:
    Playback(FakeAudioDevices& devices, QString path, Events events)
        : devices(&devices), path(std::move(path)), events(std::move(events))
    {
        devices.m_playback = this;
    }
    ~Playback() override
    {
        if (devices)
            devices->m_playback = nullptr;
    }

    bool prepareToPlay() override { return devices && !devices->prepareFails; }
    bool play() override
    {
        playing = devices && !devices->playFails;
        return playing;
    }
    void pause() override { playing = false; }
    void stop() override
    {
        playing = false;
        position = 0;
    }
    bool isPlaying() const override { return playing; }
    double currentTime() const override { return position; }
    void setCurrentTime(double seconds) override { position = std::max(seconds, 0.0); }

    FakeAudioDevices* devices; // null once the devices are gone
    QString path;
    Events events;
    bool playing = false;
    double position = 0;
};

FakeAudioDevices::FakeAudioDevices()
{
    AudioDevices::install(unowned<AudioDevices>(this));
}

FakeAudioDevices::~FakeAudioDevices()
{
    AudioDevices::install(nullptr);
    // A screen released after the test may still hold the player or the capture: they go on
    // without a device.
    if (m_playback)
        m_playback->devices = nullptr;
    if (m_capture)
        m_capture->devices = nullptr;
}

platform::Result<std::unique_ptr<AudioCapture>> FakeAudioDevices::startCapture(const PcmFormat& format,
                                                                               Samples samples, Failure failed)
{
    if (startFailure)
        return *startFailure;
    m_format = format;
    return std::unique_ptr<AudioCapture>(std::make_unique<Capture>(*this, std::move(samples), std::move(failed)));
}

std::unique_ptr<AudioPlayback> FakeAudioDevices::makePlayback(const QString& path, AudioPlayback::Events events)
{
    if (!output)
        return nullptr;
    played << path;
    return std::make_unique<Playback>(*this, path, std::move(events));
}

void FakeAudioDevices::feed(const QByteArray& pcm)
{
    const qsizetype chunk = qsizetype(m_format.bytesPerSecond()) / 50;
    for (qsizetype at = 0; at < pcm.size() && m_capture; at += chunk) {
        // A copy: the receiver may end the capture, and with it the original, while it runs.
        const Samples deliver = m_capture->samples;
        deliver(pcm.mid(at, chunk));
    }
}

bool FakeAudioDevices::feedWav(const QString& path)
{
    const QByteArray pcm = wavbytes::samples(path);
    feed(pcm);
    return !pcm.isEmpty();
}

void FakeAudioDevices::failInput()
{
    if (m_capture) {
        const Failure deliver = m_capture->failed;
        deliver(platform::Error::make(QStringLiteral("FakeAudio"), 1, QStringLiteral("unplugged")));
    }
}

QString FakeAudioDevices::playing() const
{
    return m_playback && m_playback->playing ? m_playback->path : QString();
}

double FakeAudioDevices::playbackPosition() const
{
    return m_playback ? m_playback->position : 0;
}

void FakeAudioDevices::movePlayback(double seconds)
{
    if (m_playback)
        m_playback->position = seconds;
}

void FakeAudioDevices::finishPlaying(bool successfully)
{
    if (m_playback)
        m_playback->events.finished(successfully);
}

void FakeAudioDevices::endInterruption()
{
    if (m_playback)
        m_playback->events.interruptionEnded();
}

FakeAudioSession::FakeAudioSession()
{
    AudioSession::install(unowned<AudioSession>(this));
}

FakeAudioSession::~FakeAudioSession()
{
    AudioSession::install(nullptr);
}

bool FakeAudioSession::setActive(bool /*active*/)
{
    calls << QStringLiteral("active");
    return !activationFails;
}

bool FakeAudioSession::setCategory(Category category)
{
    static const char* const names[] = {"SoloAmbient", "Playback", "PlayAndRecord"};
    calls << QStringLiteral("category ") + QString::fromLatin1(names[int(category)]);
    return AudioSession::setCategory(category);
}

bool FakeAudioSession::overrideOutputAudioPort(OutputOverride port)
{
    calls << (port == OutputOverride::Speaker ? QStringLiteral("speaker") : QStringLiteral("default route"));
    return !routingFails;
}

void FakeAudioSession::requestRecordPermission(std::function<void(bool granted)> completion)
{
    if (permission == Permission::Granted || permission == Permission::Refused)
        completion(permission == Permission::Granted);
}

void FakeAudioSession::interrupt(int type)
{
    platform::NotificationCenter::defaultCenter().post(kInterruptionNotification, {}, {{kInterruptionTypeKey, type}});
}

FakeProximitySensor::FakeProximitySensor(bool present) : m_present(present)
{
    ProximitySensor::install(unowned<ProximitySensor>(this));
}

FakeProximitySensor::~FakeProximitySensor()
{
    ProximitySensor::install(nullptr);
}

void FakeProximitySensor::holdToEar(bool near)
{
    m_near = near;
    if (m_monitoring)
        platform::NotificationCenter::defaultCenter().post(kStateDidChangeNotification);
}
