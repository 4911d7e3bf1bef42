#pragma once

#include "platform/Error.h"
#include "platform/Timer.h"

#include "uikit/UIView.h"

#include <QString>

#include <memory>

class AudioRecordManager;
class RecordProgressView;
class UIButton;
class UIImageView;
class UILabel;

// Told of the recorder panel's recordings; all but the end optional.
class SendGiftRecordViewDelegate {
public:
    virtual ~SendGiftRecordViewDelegate() = default;
    // A recording of at least the recorder's minimum, in this WAV file.
    virtual void sendGiftRecordViewDidEndRecord(const QString& path) = 0;
    virtual void sendGiftRecordViewDidBeginRecord() {}
    virtual void sendGiftRecordViewFailRecord(const platform::Error& /*error*/) {}
    virtual void sendGiftRecordViewBeginInterruption() {}
};

// The send-gift screen's hold-to-talk panel (140 points high): holding its round button records
// a greeting of up to 120 seconds through the shared recorder, whose delegate it becomes, with a
// ring filling once a second and two moving sound waves; letting go, sliding off, the 120th
// second or an interruption ends it. The recorder's failures are shown here (a toast, or the
// microphone alert); the owner hears of each first. Main thread.
class SendGiftRecordView : public UIView {
public:
    static constexpr unsigned kMaxSeconds = 120;
    static constexpr qreal kHeight = 140;

    explicit SendGiftRecordView(const QRectF& frame);
    ~SendGiftRecordView() override;

    SendGiftRecordViewDelegate* delegate = nullptr; // not owned: the send-gift screen

    // "12\" / 120\"".
    static QString elapsedText(unsigned seconds);

    void actionBeginRecord();
    void actionEndRecord();

    unsigned seccondCount() const { return m_seccondCount; }
    bool isRecording() const { return m_recordTimer.isActive(); }
    UIButton* recordButton() const { return m_recordButton; }
    UILabel* timeLabel() const { return m_timeLabel; }
    RecordProgressView* recordProgressView() const { return m_recordProgressView; }
    UIImageView* recordLeftWaveImageView() const { return m_recordLeftWaveImageView; }

    // The recorder's reports (through the panel's bridge, or a test).
    void audioRecordManagerDidBeginRecord();
    void audioRecordManagerDidEndRecord(const QString& path);
    void audioRecordManagerFailed(const platform::Error& error);
    void audioRecorderDidBeginInterruption();

private:
    class ManagerBridge;

    void initSubView();
    void startTimer();
    void stopTimer();
    void updateRecordPercent();
    // Back to idle: no timer, label and ring hidden, waves still.
    void resetDisplay();

    std::shared_ptr<ManagerBridge> m_bridge; // the recorder holds it weakly
    platform::Timer m_recordTimer;
    unsigned m_seccondCount = 0;
    UIButton* m_recordButton = nullptr;               // owned as a subview
    UIImageView* m_recordLeftWaveImageView = nullptr; // owned as a subview
    UIImageView* m_recordRightWaveImageView = nullptr;
    RecordProgressView* m_recordProgressView = nullptr;
    UILabel* m_timeLabel = nullptr;
};
