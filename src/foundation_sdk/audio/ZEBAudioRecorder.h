#pragma once

#include "foundation/audio/AudioRecorder.h"

#include "platform/Error.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class ZEBAudioRecorder;
class ZEBNotificationController;

inline const QString kZEBAudioRecorderErrorDomain = QStringLiteral("zeb.foundation.ZEBAudioRecorderErrorDomain");

// What the recorder tells; every call is optional.
class ZEBAudioRecorderDelegate {
public:
    virtual ~ZEBAudioRecorderDelegate() = default;
    virtual void audioRecorderDidBeginRecord(ZEBAudioRecorder&) {}
    // The file when the recording was written (a too-short one too, beside its error of code
    // kTooShort), nothing when it failed.
    virtual void audioRecorderDidFinishRecording(ZEBAudioRecorder&, const std::optional<QString>& /*filePath*/,
                                                 const std::optional<platform::Error>& /*error*/)
    {
    }
    // An audio-session interruption while a recorder exists; the recording is not touched.
    virtual void audioRecorderDidBeginInterruption(ZEBAudioRecorder&) {}
    virtual void audioRecorderDidEndInterruption(ZEBAudioRecorder&) {}
};

// The SDK's voice recorder: 8,000 Hz mono 16-bit WAV files in its audio folder, between a
// minimum and a maximum length, on the foundation's recorder over the installed audio devices
// and session. Optionally converts the recording to AMR-NB while it is being recorded: the
// conversion runs on a global queue, follows the growing file while the recording flag is set,
// and calls its block on the main queue. Main thread only.
class ZEBAudioRecorder : public QObject,
                         public AudioRecorderDelegate,
                         public std::enable_shared_from_this<ZEBAudioRecorder> {
public:
    enum ErrorCode {
        kNoMicrophone = 0,
        kMicrophoneRefused = 1,
        kAlreadyRecording = 2,
        kCannotCreateFile = 3,
        kStillConverting = 4,
        kTooShort = 5,
    };
    using ConversionBlock =
        std::function<void(const std::optional<QString>& amrPath, const std::optional<platform::Error>& error)>;

    static std::shared_ptr<ZEBAudioRecorder> sharedInstance();
    // The next sharedInstance() makes a new recorder.
    static void resetSharedInstance();
    ~ZEBAudioRecorder() override;

    double minimumDuration() const { return m_minimumDuration; }
    // Ignored below 1 s.
    void setMinimumDuration(double seconds);
    double maximumDuration() const { return m_maximumDuration; }
    // Ignored below the minimum.
    void setMaximumDuration(double seconds);
    // "AudioTmp" in Documents unless set; created when missing at every read.
    QString audioDirectory() const;
    void setAudioDirectory(const QString& path) { m_audioDirectory = path; }
    const QVariantMap& recordSetting();
    void setRecordSetting(const QVariantMap& setting) { m_recordSetting = setting; }
    const QString& latestFilePath() const { return m_latestFilePath; }
    void setDelegate(std::weak_ptr<ZEBAudioRecorderDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isConverting() const { return m_isConverting; }

    // Starts a recording; false with the error of one of the codes, or the session's or the
    // recorder's own, when nothing records. With a block, the recording is converted live.
    bool recordWithError(platform::Error* error = nullptr, ConversionBlock conversionComplete = {});
    void pause();
    void resume();
    // Ends the recording (the finish report follows) and clears the recording flag.
    void stop();
    // Ends the recording and deletes its file.
    void cancel();
    bool isRecording() const;
    double currentTime() const;
    float averagePower() { return averagePowerWithChannel(0); }
    float averagePowerWithChannel(int channel);

    // "<seconds since 1970 with six decimals, the point as '_'>.<extension>" in the audio folder.
    QString uniqueFilePathWithExtension(const QString& extension) const;

private:
    ZEBAudioRecorder();
    void audioRecorderDidFinishRecording(AudioRecorder& recorder, bool successfully) override;
    void audioRecorderEncodeErrorDidOccur(AudioRecorder& recorder, const platform::Error& error) override;
    void interruption(const platform::Notification& notification);
    void convertLive(ConversionBlock conversionComplete);
    void finish(const std::optional<QString>& filePath, const std::optional<platform::Error>& error);

    double m_minimumDuration = 1.0;
    double m_maximumDuration = 120.0;
    QString m_audioDirectory;
    QVariantMap m_recordSetting;
    QString m_latestFilePath;
    std::weak_ptr<ZEBAudioRecorderDelegate> m_delegate;
    std::shared_ptr<AudioRecorder> m_recorder;
    bool m_isConverting = false;
    // Last, so the interruptions stop before the rest goes.
    std::unique_ptr<ZEBNotificationController> m_notifications;
};

// The recorder's errors by code, with their messages.
platform::Error zeb_audioRecorderError(ZEBAudioRecorder::ErrorCode code);
