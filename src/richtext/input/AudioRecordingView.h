#pragma once

#include "platform/Error.h"
#include "platform/Timer.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIView.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class AudioRecordManager;
class AudioRecordingView;
class UIImage;
class UIImageView;
class UILabel;

// What the recording overlay tells the screen that records; every operation optional.
class AudioRecordingViewDelegate {
public:
    virtual ~AudioRecordingViewDelegate() = default;
    virtual void audioRecordingViewWillBeginRecord(AudioRecordingView*) {}
    virtual void audioRecordingViewDidBeginRecord(AudioRecordingView*) {}
    virtual void audioRecordingViewWillEndRecord(AudioRecordingView*) {}
    virtual void audioRecordingViewDidEndRecord(AudioRecordingView*, const QString& /*audioFilePath*/) {}
    virtual void audioRecordingViewFailed(const platform::Error& /*error*/) {}
};

class AudioRecordingViewDataSource {
public:
    virtual ~AudioRecordingViewDataSource() = default;
    // The file to record to; nothing leaves it to the recorder.
    virtual std::optional<QString> audioRecordingViewAudioFilePathAtIndex(AudioRecordingView*, int /*index*/)
    {
        return std::nullopt;
    }
};

// The cancel pop-up: shown while the finger has slid out of the hold-to-talk button.
class AudioRecordingCancelView : public UIView {
public:
    explicit AudioRecordingCancelView(const QRectF& frame);

    UIImageView* backgroundView() const { return m_backgroundView; }
    UIImageView* recordImgView() const { return m_recordImgView; }
    UILabel* warnLable() const { return m_warnLable; }

private:
    UIImageView* m_backgroundView; // owned as a subview
    UIImageView* m_recordImgView;  // owned as a subview
    UILabel* m_warnLable;          // owned as a subview
};

// The pop-up over the screen while a voice message records: microphone, rotating ring, a
// volume gauge, elapsed and most seconds, a countdown in the last ten seconds, the cancel
// pop-up, and an alert when the recording is interrupted. Drives the shared recorder manager.
// Main thread only.
class AudioRecordingView : public UIView, private UIAlertViewDelegate {
public:
    enum Status { NotRecording = 0, Ended = 1, Recording = 2 };
    static constexpr int kLevelSteps = 24;

    explicit AudioRecordingView(const QRectF& frame);
    // A zero-sized overlay added to `parent`, which it then covers.
    static AudioRecordingView* initWithParentView(UIView* parent);
    ~AudioRecordingView() override;

    AudioRecordingViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear before it goes.
    void setDelegate(AudioRecordingViewDelegate* delegate) { m_delegate = delegate; }
    AudioRecordingViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(AudioRecordingViewDataSource* dataSource) { m_dataSource = dataSource; }
    AudioRecordManager& recordManager() const;

    void beginRecord();
    void endRecord();
    void showCancelView(bool show);
    void cancelRecord();
    bool bRecording() const;

    qint64 recordingStatus() const { return m_recordingStatus; }
    double duration() const { return m_duration; }
    double recordingVolume() const { return m_recordingVolume; }
    qint64 level() const { return m_level; }
    bool isInInterruption() const { return m_isInInterruption; }
    bool bForbiddenParentTouchEvent() const { return m_bForbiddenParentTouchEvent; }
    void setBForbiddenParentTouchEvent(bool forbidden) { m_bForbiddenParentTouchEvent = forbidden; }
    double alarmLabelY() const { return m_alarmLabelY; }
    void setAlarmLabelY(double y) { m_alarmLabelY = y; }
    double minDurtion() const { return m_minDurtion; }
    void setMinDurtion(double seconds);
    double maxDurtion() const { return m_maxDurtion; }
    void setMaxDurtion(double seconds);

    UIImageView* backgroundView() const { return m_backgroundView; }
    UIImageView* volumnView() const { return m_volumnView; }
    UIImageView* recordingAnimateView() const { return m_recordingAnimateView; }
    UILabel* warnLable() const { return m_warnLable; }
    UILabel* durationLabel() const { return m_durationLabel; }
    UILabel* alarmLabel() const { return m_alarmLabel; }
    AudioRecordingCancelView* cancelView() const { return m_cancelView; }
    UIAlertView* alertView() const { return m_alertView; }
    bool isLevelTimerRunning() const { return m_levelTimer.isActive(); }

    // The meter tick (every 0.04 s while recording).
    void levelTimerCallback();
    void updateInterfaceWithStatus(qint64 status);
    void interruptAudio();

    void layoutSubviews() override;

    // The gauge image (1 to 3) of an input level in decibels.
    static int volumeImageNumber(double decibels);
    // "12/120" and the seconds sign.
    static QString durationText(double seconds, double maxSeconds);
    // Whether the last ten seconds' countdown shows.
    static bool showsCountdown(double seconds, double maxSeconds);

private:
    class ManagerBridge;
    friend class ManagerBridge;

    void initSubViews();
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    // The recorder manager's reports.
    void audioRecordManagerWillBeginRecord();
    void audioRecordManagerDidBeginRecord();
    void audioRecordManagerWillEndRecord();
    void audioRecordManagerDidEndRecord(const QString& path);
    void audioRecordManagerFailed(const platform::Error& error);
    std::optional<QString> audioFilePathAtIndex(int index);

    AudioRecordingViewDelegate* m_delegate = nullptr;     // not owned
    AudioRecordingViewDataSource* m_dataSource = nullptr; // not owned
    std::shared_ptr<ManagerBridge> m_bridge;              // the manager holds it weakly
    qint64 m_recordingStatus = NotRecording;
    double m_duration = 0;
    double m_recordingVolume = 0;
    qint64 m_level = 0;
    bool m_isInInterruption = false;
    bool m_bForbiddenParentTouchEvent = true;
    double m_alarmLabelY = 0;
    double m_minDurtion = 1;
    double m_maxDurtion = 120;

    UIImageView* m_backgroundView = nullptr;       // owned as a subview
    UIImageView* m_recordImgView = nullptr;        // owned by the background
    UIImageView* m_volumnView = nullptr;           // owned by the background
    UIImageView* m_recordingAnimateView = nullptr; // owned by the background
    UILabel* m_warnLable = nullptr;                // owned by the background
    UILabel* m_durationLabel = nullptr;            // owned by the background
    AudioRecordingCancelView* m_cancelView = nullptr; // owned as a subview
    UILabel* m_alarmLabel = nullptr;               // owned as a subview while it exists
    QList<UIImage> m_volumnViewArray;
    QList<UIImage> m_recordingAnimatingArray;
    platform::Timer m_levelTimer;
    QPointer<UIAlertView> m_alertView;             // owned by the alert window while shown
};
