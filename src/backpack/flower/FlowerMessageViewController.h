#pragma once

#include "backpack/flower/FlowerMessageSetView.h"

#include "foundation/event/NotificationObservers.h"
#include "richtext/input/AudioRecordingView.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class UILabel;

// The page on which the current user keeps their two flower messages: the one for those who
// give them flowers (type 1, top block) and the thank-you sent back to givers (type 0, below),
// each a text or a recorded clip saved on the item service, and how many flowers they still
// have. A failed save leaves the message unsent, and a tap on it offers to send it again.
// The third tab of flower management; it needs nothing from its host but a frame.
//
// Replies reach the page through a guard: one that comes after the page went still hides the
// loading overlay, files the clip and posts its notice, but touches no view. Main thread; a
// recorded clip is made into its AMR on a low-priority global queue.
class FlowerMessageViewController : public UIViewController,
                                    public AudioRecordingViewDelegate,
                                    public FlowerMessageSetViewDelegate,
                                    private UIAlertViewDelegate {
public:
    static constexpr qreal kBlockHeight = 135;
    // The thank-you block sits low enough for the keyboard to cover it.
    static constexpr qreal kKeyboardShift = 130;
    static constexpr int kResendAlertTag = 62;
    static inline const QString kRecordHint = QStringLiteral("手指上滑或下滑，取消发送");

    FlowerMessageViewController();
    ~FlowerMessageViewController() override;

    void viewDidLoad() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

    // The block of type 1 for 1, the thank-you block for any other type.
    FlowerMessageSetView* messageSetView(std::int64_t messageType) const;
    FlowerMessageSetView* askFlowerMessageSetView() const { return m_askFlowerMessageSetView; }
    FlowerMessageSetView* thankFlowerMessageSetView() const { return m_thankFlowerMessageSetView; }
    AudioRecordingView* audioRecordingView() const { return m_audioRecordingView; }
    UILabel* flowerLeftCountLabel() const { return m_flowerLeftCountLabel; }
    std::int64_t recordMessageType() const { return m_recordMessageType; }
    const FlowerMessagePtr& reLoadFlowerMessage() const { return m_reLoadFlowerMessage; }
    bool isMoveupForView() const { return m_isMoveupForView; }

    // Ends the editing of either block's text (the type 1 block first).
    void dismissKeyBoard();
    void stopPlayAudioMessage(std::int64_t messageType);
    void setFlowerLeftCount(std::int64_t count);

    // FlowerMessageSetViewDelegate.
    void flowerMessageSetViewBeginRecordAudio(std::int64_t messageType) override;
    void flowerMessageSetViewDragOutsideRecordAudio() override;
    void flowerMessageSetViewDragInsideRecordAudio() override;
    void flowerMessageSetViewUpOutsideRecordAudio() override;
    void flowerMessageSetViewEndRecordAudio() override;
    void flowerMessageSetViewKnowMore(std::int64_t messageType) override;
    void flowerMessageSetViewDeleteMessage(std::int64_t messageType) override;
    void flowerMessageSetViewSetTextMessage(const QString& text, std::int64_t messageType) override;
    void flowerMessageSetViewResubmitFlowerMessage(const FlowerMessagePtr& message) override;
    void flowerMessageSetViewWillBeginPlayAudioMessage(std::int64_t messageType) override;

    // AudioRecordingViewDelegate.
    void audioRecordingViewDidEndRecord(AudioRecordingView* view, const QString& audioFilePath) override;
    void audioRecordingViewFailed(const platform::Error& error) override;

private:
    // The shared loading overlay with a title of the string table, and its end.
    static void showLoading(const QString& titleKey);
    static void hideLoading(bool animated);

    void buildFlowerLeftArea();
    void buildRecordingView();
    void registerNotifications();

    void netRequestFlowerMessage(std::int64_t messageType);
    void netRequestFlowerLeft();
    void netRequestSetFlowerTextMessage(const QString& text, std::int64_t messageType);
    // Uploads the AMR the voice key names.
    void netRequestSetFlowerAudioMessage(std::int64_t messageType, const QString& md5Key);
    // A save's reply: the block shows the saved message, or the unsent one.
    void messageSaved(std::int64_t messageType, const QString& error, bool success, const FlowerMessagePtr& shown);
    void delFlowerMessage(std::int64_t messageType);
    void reLoadMessage();
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    void keyboardWillShow();
    void keyboardWillHide();

    QPointer<FlowerMessageSetView> m_askFlowerMessageSetView;   // owned by the view
    QPointer<FlowerMessageSetView> m_thankFlowerMessageSetView; // owned by the view
    QPointer<AudioRecordingView> m_audioRecordingView;          // owned by the view
    QPointer<UILabel> m_flowerLeftCountLabel;                   // owned by the view
    std::int64_t m_recordMessageType = 0;
    FlowerMessagePtr m_reLoadFlowerMessage;
    bool m_isMoveupForView = false;
    NotificationObservers m_observers; // last: removed before the rest goes
};
