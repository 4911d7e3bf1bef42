#pragma once

#include "foundation/audio/AudioRecorder.h"

#include "platform/Error.h"
#include "platform/NotificationCenter.h"

#include <QString>

#include <memory>
#include <optional>

class AudioRecordManager;

// Every step of a recording, each optional.
class AudioRecordManagerDelegate {
public:
    virtual ~AudioRecordManagerDelegate() = default;
    virtual void audioRecordManagerWillBeginRecord(AudioRecordManager& /*manager*/) {}
    virtual void audioRecordManagerDidBeginRecord(AudioRecordManager& /*manager*/) {}
    // Before the recorder is stopped by endRecord, and again when it has finished.
    virtual void audioRecordManagerWillEndRecord(AudioRecordManager& /*manager*/) {}
    // A recording was kept, in this WAV file.
    virtual void audioRecordManagerDidEndRecord(AudioRecordManager& /*manager*/, const QString& /*audioFilePath*/) {}
    // An error of kErrorDomain.
    virtual void audioRecordManagerFailed(AudioRecordManager& /*manager*/, const platform::Error& /*error*/) {}
    // The audio session was interrupted while recording; the recorder runs on until the caller
    // pauses it, then keeps (processAudioEndInterrupt) or cancels the recording.
    virtual void audioRecorderDidBeginInterruption(AudioRecorder& /*recorder*/) {}
    virtual void audioRecorderDidEndInterruption(AudioRecorder& /*recorder*/) {}
};

class AudioRecordManagerDataSource {
public:
    virtual ~AudioRecordManagerDataSource() = default;
    // The file to record to (the manager asks for index 0); nothing leaves the choice to the
    // manager (a new time-named file in the cache folder).
    virtual std::optional<QString> audioFilePathAtIndex(AudioRecordManager& /*manager*/, int /*index*/)
    {
        return std::nullopt;
    }
};

// The application's one voice recorder: records 8,000 Hz mono 16-bit WAV files of at least
// minDurtion and at most maxDurtion seconds, and tells its delegate every step. Main thread only.
//
// idle (no recorder) -> recording (beginRecord) -> finishing (endRecord, cancelRecord, the time
// limit, or a decision after an interruption) -> idle once the recorder has reported. Only an
// idle manager starts a recording.
class AudioRecordManager : public AudioRecorderDelegate, public std::enable_shared_from_this<AudioRecordManager> {
public:
    static inline const QString kErrorDomain = QStringLiteral("AudioRecordingErrorDomain");
    enum ErrorCode : qint64 {
        kNoMicrophone = 0,
        kMicrophoneRefused = 1,
        kRecorderUnavailable = 2,
        kNoRecordedFile = 3,
        kTooShort = 4,
    };

    // The shared recorder of the application, made on first use.
    static AudioRecordManager& shareManager();
    // A manager of its own (the shared one is one of these).
    static std::shared_ptr<AudioRecordManager> create();
    ~AudioRecordManager() override;

    void beginRecord();
    // Stops and keeps the recording (when long enough); the rest follows the recorder's report.
    void endRecord();
    // Stops and discards the recording.
    void cancelRecord();
    // Ends an interrupted recording as if the recorder had finished with `successfully`.
    void processAudioEndInterrupt(AudioRecorder& recorder, bool successfully);

    // Each ignored while recording.
    void setMinDurtion(double seconds);
    void setMaxDurtion(double seconds);
    void setAudioFilePath(const QString& path);
    double minDurtion() const { return m_minDurtion; }
    double maxDurtion() const { return m_maxDurtion; }
    // Where the current or last recording is written.
    const QString& audioFilePath() const { return m_audioFilePath; }

    void setDelegate(std::weak_ptr<AudioRecordManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    void setDataSource(std::weak_ptr<AudioRecordManagerDataSource> dataSource) { m_dataSource = std::move(dataSource); }

    // The running recorder, for its meters, its time and pausing; null when idle.
    AudioRecorder* recorder() const { return m_soundRecorder.get(); }
    bool isCanceled() const { return m_isCanceled; }

    void audioRecorderDidFinishRecording(AudioRecorder& recorder, bool successfully) override;
    void audioRecorderEncodeErrorDidOccur(AudioRecorder& recorder, const platform::Error& error) override;

private:
    AudioRecordManager() = default;
    bool isRecording() const;
    void fail(ErrorCode code, const QString& description);
    // Whether the recording in audioFilePath is kept; reports why not.
    bool judgeRecording();
    void interruption(const platform::Notification& notification);
    void releaseRecorder(AudioRecorder& recorder);

    QString m_audioFilePath;
    double m_minDurtion = 1.0;
    double m_maxDurtion = 120.0;
    std::weak_ptr<AudioRecordManagerDelegate> m_delegate;
    std::weak_ptr<AudioRecordManagerDataSource> m_dataSource;
    std::shared_ptr<AudioRecorder> m_soundRecorder; // owned; from a successful start until it reports
    bool m_isCanceled = false;
};
