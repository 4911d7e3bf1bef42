#pragma once

#include "foundation/audio/AudioDevices.h"
#include "foundation/audio/WavFile.h"

#include "platform/Error.h"
#include "platform/Result.h"

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

class AudioRecorder;

// What a recorder reports once it has stopped.
class AudioRecorderDelegate {
public:
    virtual ~AudioRecorderDelegate() = default;
    // The recording ended (stopped, or at its time limit) and its file is complete; false when
    // the input failed or the file could not be completed.
    virtual void audioRecorderDidFinishRecording(AudioRecorder& recorder, bool successfully) = 0;
    // Samples could not be written; the recording has ended.
    virtual void audioRecorderEncodeErrorDidOccur(AudioRecorder& recorder, const platform::Error& error) = 0;
};

// Records the default input (AudioDevices) into a WAV file, with level meters, pausing and an
// optional time limit counted in samples. Main thread only; reports reach the delegate from the
// main thread's event loop, after the call that ended the recording has returned.
class AudioRecorder : public std::enable_shared_from_this<AudioRecorder> {
public:
    static inline const QString kErrorDomain = QStringLiteral("AudioRecorderErrorDomain");
    // The floor of the meters, in decibels: silence, or metering off.
    static constexpr float kSilence = -160.0F;

    // A recorder of the file in the settings (recorder_settings keys; 16-bit linear PCM only).
    // An error when the settings ask for anything else or the path is empty.
    static platform::Result<std::shared_ptr<AudioRecorder>> create(const QString& path, const QVariantMap& settings);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const QString& path() const { return m_path; }
    void setDelegate(std::weak_ptr<AudioRecorderDelegate> delegate) { m_delegate = std::move(delegate); }

    // Creates the file (and its folder), replacing any file there.
    platform::Status prepareToRecord();
    // Starts the input, preparing first when needed; the recording stops by itself after
    // `seconds` of samples (none when 0 or less).
    platform::Status recordForDuration(double seconds);
    // Resumes a paused recording.
    void record();
    // Samples are dropped until record().
    void pause();
    // Ends the recording, completes the file and reports it; nothing when it has already ended.
    void stop();
    // The same without a report.
    void close();

    bool isRecording() const { return m_state == State::Recording && !m_paused; }
    // Seconds recorded so far: how long the input has run unpaused on the shared clock, or the
    // seconds of samples written when those are more. An input hands its samples over late and
    // in bursts (up to two seconds at a time), so the samples alone lag behind the speaker.
    double currentTime() const;

    void setMeteringEnabled(bool enabled) { m_meteringEnabled = enabled; }
    bool isMeteringEnabled() const { return m_meteringEnabled; }
    // Takes the level of the samples since the last update for the two readings below (dBFS).
    void updateMeters();
    float averagePowerForChannel(int channel) const;
    float peakPowerForChannel(int channel) const;

private:
    enum class State { Created, Prepared, Recording, Finished };

    AudioRecorder(QString path, PcmFormat format);
    void take(const QByteArray& pcm);
    // Stops the input and completes the file; whether the file is complete.
    bool end();
    void report(std::function<void(AudioRecorderDelegate&, AudioRecorder&)> call);
    // Adds the running stretch to the time run, and ends it.
    void stopRunning();

    const QString m_path;
    const PcmFormat m_format;
    std::weak_ptr<AudioRecorderDelegate> m_delegate;
    State m_state = State::Created;
    bool m_paused = false;
    WavWriterPtr m_file;
    std::unique_ptr<AudioCapture> m_capture;
    qint64 m_written = 0;
    qint64 m_limit = 0; // bytes; 0 for none
    std::chrono::milliseconds m_ranBefore{0}; // the input's unpaused time before the running stretch
    std::optional<std::chrono::milliseconds> m_runningSince; // on the clock's monotonic time

    bool m_meteringEnabled = false;
    double m_sumOfSquares = 0;
    qint64 m_meteredSamples = 0;
    int m_peak = 0;
    float m_average = kSilence;
    float m_peakPower = kSilence;
};
