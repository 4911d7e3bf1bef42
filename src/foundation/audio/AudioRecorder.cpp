#include "foundation/audio/AudioRecorder.h"

#include "foundation/audio/RecorderSettings.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

platform::Error recorderError(const QString& description)
{
    return platform::Error::make(AudioRecorder::kErrorDomain, 1, description);
}

float decibels(double level)
{
    constexpr double kFullScale = 32768.0;
    return level <= 0 ? AudioRecorder::kSilence
                      : std::max(AudioRecorder::kSilence, float(20.0 * std::log10(level / kFullScale)));
}

} // namespace

platform::Result<std::shared_ptr<AudioRecorder>> AudioRecorder::create(const QString& path, const QVariantMap& settings)
{
    using namespace recorder_settings;
    PcmFormat format;
    format.sampleRate = int(settings.value(kSampleRateKey, 8000.0).toDouble());
    format.channels = settings.value(kNumberOfChannelsKey, 1).toInt();
    format.bitsPerSample = settings.value(kLinearPCMBitDepthKey, 16).toInt();
    if (settings.value(kFormatIDKey).toUInt() != kFormatLinearPCM || format.bitsPerSample != 16
        || format.channels < 1 || format.sampleRate < 1)
        return recorderError(QStringLiteral("The recording settings are not supported"));
    if (path.isEmpty())
        return recorderError(QStringLiteral("No file to record to"));
    return std::shared_ptr<AudioRecorder>(new AudioRecorder(path, format));
}

AudioRecorder::AudioRecorder(QString path, PcmFormat format) : m_path(std::move(path)), m_format(format) {}

AudioRecorder::~AudioRecorder()
{
    close();
}

platform::Status AudioRecorder::prepareToRecord()
{
    if (m_state == State::Prepared)
        return {};
    if (m_state != State::Created)
        return recorderError(QStringLiteral("The recorder has already recorded"));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_file = WavWriterOpen(m_path, m_format.sampleRate, m_format.bitsPerSample, m_format.channels);
    if (!m_file)
        return recorderError(QStringLiteral("The file %1 cannot be created").arg(m_path));
    m_state = State::Prepared;
    return {};
}

platform::Status AudioRecorder::recordForDuration(double seconds)
{
    if (const platform::Status prepared = prepareToRecord(); !prepared)
        return prepared;
    const qint64 frames = seconds > 0 ? qint64(std::floor(seconds * m_format.sampleRate)) : 0;
    m_limit = frames * m_format.bytesPerFrame();
    const std::weak_ptr<AudioRecorder> weak = weak_from_this();
    auto started = AudioDevices::current()->startCapture(
        m_format,
        [weak](const QByteArray& pcm) {
            if (const auto self = weak.lock())
                self->take(pcm);
        },
        [weak](const platform::Error&) {
            if (const auto self = weak.lock(); self && self->m_state == State::Recording) {
                (void)self->end();
                self->report([](AudioRecorderDelegate& d, AudioRecorder& r) { d.audioRecorderDidFinishRecording(r, false); });
            }
        });
    if (!started)
        return started.error();
    m_capture = std::move(started).value();
    m_state = State::Recording;
    m_paused = false;
    m_runningSince = platform::Clock::shared().monotonic();
    return {};
}

void AudioRecorder::record()
{
    m_paused = false;
    if (m_state == State::Recording && !m_runningSince)
        m_runningSince = platform::Clock::shared().monotonic();
}

void AudioRecorder::pause()
{
    if (m_state == State::Recording) {
        m_paused = true;
        stopRunning();
    }
}

void AudioRecorder::stop()
{
    if (m_state != State::Prepared && m_state != State::Recording)
        return;
    // What the input still holds was spoken before the release: it goes into the file first.
    // Reaching the duration limit on the way stops the recording from take(), reported there.
    if (const std::unique_ptr<AudioCapture> capture = std::move(m_capture)) {
        capture->drain();
        if (m_state == State::Finished)
            return;
    }
    const bool completed = end();
    report([completed](AudioRecorderDelegate& d, AudioRecorder& r) { d.audioRecorderDidFinishRecording(r, completed); });
}

void AudioRecorder::close()
{
    if (m_state == State::Prepared || m_state == State::Recording)
        (void)end();
}

double AudioRecorder::currentTime() const
{
    std::chrono::milliseconds ran = m_ranBefore;
    if (m_runningSince)
        ran += platform::Clock::shared().monotonic() - *m_runningSince;
    return std::max(double(m_written) / m_format.bytesPerSecond(), std::chrono::duration<double>(ran).count());
}

void AudioRecorder::updateMeters()
{
    if (!m_meteringEnabled)
        return;
    m_average = m_meteredSamples ? decibels(std::sqrt(m_sumOfSquares / double(m_meteredSamples))) : kSilence;
    m_peakPower = decibels(m_peak);
    m_sumOfSquares = 0;
    m_meteredSamples = 0;
    m_peak = 0;
}

float AudioRecorder::averagePowerForChannel(int /*channel*/) const
{
    return m_meteringEnabled ? m_average : kSilence;
}

float AudioRecorder::peakPowerForChannel(int /*channel*/) const
{
    return m_meteringEnabled ? m_peakPower : kSilence;
}

void AudioRecorder::take(const QByteArray& pcm)
{
    if (m_state != State::Recording || m_paused)
        return;
    qsizetype count = pcm.size() - pcm.size() % m_format.bytesPerFrame();
    if (m_limit > 0)
        count = qsizetype(std::min<qint64>(count, m_limit - m_written));
    if (!WavWriterWriteData(m_file.get(), pcm.constData(), count)) {
        (void)end();
        report([](AudioRecorderDelegate& d, AudioRecorder& r) {
            d.audioRecorderEncodeErrorDidOccur(r, recorderError(QStringLiteral("The samples could not be written")));
        });
        return;
    }
    m_written += count;
    if (m_meteringEnabled) {
        const auto* samples = reinterpret_cast<const uchar*>(pcm.constData());
        for (qsizetype at = 0; at + 1 < count; at += 2) {
            const int sample = qFromLittleEndian<qint16>(samples + at);
            m_sumOfSquares += double(sample) * sample;
            m_peak = std::max(m_peak, std::abs(sample));
            ++m_meteredSamples;
        }
    }
    if (m_limit > 0 && m_written >= m_limit)
        stop();
}

void AudioRecorder::stopRunning()
{
    if (m_runningSince)
        m_ranBefore += platform::Clock::shared().monotonic() - *std::exchange(m_runningSince, std::nullopt);
}

bool AudioRecorder::end()
{
    stopRunning();
    m_capture.reset();
    m_state = State::Finished;
    m_paused = false;
    return m_file && WavWriterClose(std::move(m_file));
}

void AudioRecorder::report(std::function<void(AudioRecorderDelegate&, AudioRecorder&)> call)
{
    platform::DispatchQueue::main()->async(
        [weak = weak_from_this(), delegate = m_delegate, call = std::move(call)] {
            const auto self = weak.lock();
            const auto receiver = delegate.lock();
            if (self && receiver)
                call(*receiver, *self);
        });
}
