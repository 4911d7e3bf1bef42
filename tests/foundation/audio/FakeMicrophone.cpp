#include "FakeMicrophone.h"

#include "foundation/multimedia/MultimediaAudioDevices.h"
#include "foundation/multimedia/PushModeCapture.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <QIODevice>
#include <QPointer>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

constexpr double kHertz = 440;
constexpr double kAmplitude = 8000;

class NoCamera final : public media_backend::Camera {
public:
    void startPreview(std::function<void(const QImage&)>) override {}
    void stopPreview() override {}
    void capturePhoto(Shot shot) override { shot(QImage(), QStringLiteral("No camera")); }
};

} // namespace

// The push-mode device: what it holds is what the clock says has been captured since it opened.
class FakeMicrophone::Input final : public QIODevice {
public:
    Input(int sampleRate, int channels, Timing timing)
        : m_sampleRate(sampleRate), m_channels(channels), m_openedAt(platform::Clock::shared().monotonic())
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        const QPointer<Input> self(this);
        m_periods.start(platform::DispatchQueue::main(), timing.startupDelay, timing.period, true, [self] {
            if (self)
                emit self->readyRead();
        });
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 elapsed = (platform::Clock::shared().monotonic() - m_openedAt).count();
        const qint64 captured = elapsed * m_sampleRate / 1000;
        const qint64 bytesPerFrame = 2LL * m_channels;
        const qint64 frames = std::min(captured - m_framesRead, maxSize / bytesPerFrame);
        for (qint64 frame = 0; frame < frames; ++frame) {
            // As wavbytes::tone writes it, so that a test compares the bytes.
            const double index = double(m_framesRead + frame);
            const auto sample = qint16(std::lround(kAmplitude * std::sin(2 * std::numbers::pi * kHertz * index / m_sampleRate)));
            for (int channel = 0; channel < m_channels; ++channel)
                qToLittleEndian(sample, data + frame * bytesPerFrame + 2 * channel);
        }
        m_framesRead += std::max<qint64>(frames, 0);
        return std::max<qint64>(frames, 0) * bytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const int m_sampleRate;
    const int m_channels;
    const std::chrono::milliseconds m_openedAt;
    qint64 m_framesRead = 0;
    platform::Timer m_periods;
};

// A running input and the application's reader of it, which goes first. The input is deleted
// later, as Qt's source deletes its own: the capture may end inside the input's readyRead.
class FakeMicrophone::Capture final : public media_backend::Capture {
public:
    Capture(std::shared_ptr<int> running, Input* input, std::function<void(const QByteArray&)> bytes)
        : m_running(std::move(running)), m_input(input), m_reader(input, std::move(bytes))
    {
        ++*m_running;
    }
    ~Capture() override
    {
        --*m_running;
        m_input->deleteLater();
    }

    void drain() override { m_reader.drain(); }

private:
    std::shared_ptr<int> m_running;
    Input* m_input; // deleted later by this
    media_backend::PushModeCapture m_reader;
};

FakeMicrophone::FakeMicrophone(Timing timing) : m_timing(timing), m_previousDevices(AudioDevices::current())
{
    installMediaBackend(this);
    AudioDevices::install(std::make_shared<MultimediaAudioDevices>());
}

FakeMicrophone::FakeMicrophone() : FakeMicrophone(Timing{}) {}

FakeMicrophone::~FakeMicrophone()
{
    AudioDevices::install(m_previousDevices);
    installMediaBackend(nullptr);
}

std::unique_ptr<media_backend::Capture> FakeMicrophone::startCapture(int sampleRate, int channels,
                                                                     std::function<void(const QByteArray&)> bytes,
                                                                     std::function<void(const QString&)>, QString&)
{
    m_startedAt = platform::Clock::shared().monotonic();
    return std::make_unique<Capture>(m_running, new Input(sampleRate, channels, m_timing), std::move(bytes));
}

std::chrono::milliseconds FakeMicrophone::capturedSoFar() const
{
    return m_startedAt ? platform::Clock::shared().monotonic() - *m_startedAt : std::chrono::milliseconds(0);
}

media_backend::Camera& FakeMicrophone::camera()
{
    if (!m_camera)
        m_camera = std::make_unique<NoCamera>();
    return *m_camera;
}

void FakeMicrophone::playSound(const QString&, std::function<void()> finished)
{
    platform::DispatchQueue::main()->async(std::move(finished));
}
