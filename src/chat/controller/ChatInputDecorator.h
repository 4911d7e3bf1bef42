#pragma once

#include "chat/controller/MessageDecorator.h"
#include "chat/controller/MessageStrategy.h"

#include "richtext/input/AudioRecordingView.h"
#include "richtext/input/ChatInputView.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/ChatInputViewDelegate.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>


// Told when the input panel's top edge moves (negative when the panel grows upwards).
class ChatInputDecoratorDelegate {
public:
    virtual ~ChatInputDecoratorDelegate() = default;
    virtual void inputViewTopChange(double /*dy*/) {}
};

// Stops voice playback before a recording starts.
class AudioControlDelegate {
public:
    virtual ~AudioControlDelegate() = default;
    virtual void stopPlayAudio() = 0;
};

// The link of a chat screen that owns the input panel at its bottom and the recording overlay:
// it keeps the table's offset and bottom inset in step with the panel, closes the keyboard or a
// board when the user taps or drags the list, and turns every action of the panel (a text, a
// sticker, a photo, album pictures, a voice clip, typing) into one call on the screen's send
// strategy. It saves the conversation's unsent text when the screen goes and restores it after
// the first load. Main thread only.
class ChatInputDecorator : public MessageDecorator,
                           public ChatInputViewDelegate,
                           public AudioRecordingViewDelegate,
                           public UIGestureRecognizerDelegate,
                           public ImagePickerControllerDelegate,
                           public CameraPickerControllerDelegate {
public:
    // At most this many album pictures go in one choice.
    static constexpr quint64 kMaximumAlbumPictures = 9;
    static constexpr double kToolBarHeight = 44;

    explicit ChatInputDecorator(MessageStrategyPtr strategy);
    ~ChatInputDecorator() override;

    quint64 uid() const { return m_uid; }
    void setUid(quint64 uid) { m_uid = uid; }
    ChatInputDecoratorDelegate* delegate() const { return m_delegate; }
    void setDelegate(ChatInputDecoratorDelegate* delegate) { m_delegate = delegate; } // not owned
    AudioControlDelegate* audioControlDelegate() const { return m_audioControlDelegate; }
    // Not owned: the screen's audio cell handler, which outlives the chain.
    void setAudioControlDelegate(AudioControlDelegate* delegate) { m_audioControlDelegate = delegate; }
    const MessageStrategyPtr& messageStrategy() const { return m_messageStrategy; }

    ChatInputView* chatInputView() const { return m_chatInputView.get(); }
    AudioRecordingView* chatSoundRecordingView() const { return m_chatSoundRecordingView; }
    InputPanel* inputPanel() const { return m_inputPanel; }
    InputCustomToolPanel* customToolPanel() const { return m_customToolPanel; }
    UITapGestureRecognizer* singleFingerRecognizer() const { return m_tapRecognizer; }
    CameraPickerController* picker() const { return m_picker; }

    // --- Chain ---
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void didBeginLoadData() override;
    void didEndLoadData() override;

    // Closes the keyboard, else the open board, else ends the text field's editing.
    void dismissKeyBoard();
    // Puts the last row of section 0 at the bottom, without animation.
    void scrollToBottom();

    // --- Tap recogniser on the table ---
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    virtual void handleSingleFingerEvent(UIGestureRecognizer* recognizer);

    // --- Input panel ---
    void chatInputViewTopChange(double dy) override;
    void chatInputViewSendMsg(const QString& text) override;
    void chatInputViewTyping() override;
    void chatInputViewTakePic() override;
    void chatInputViewPickPic() override;
    void chatInputViewBeginRecordAudio() override;
    void chatInputViewDragOutsideRecordAudio() override;
    void chatInputViewDragInsideRecordAudio() override;
    void chatInputViewUpOutsideRecordAudio() override;
    void chatInputViewEndRecordAudio() override;
    void chatInputViewInterruptAudio() override;

    // --- Recording overlay ---
    void audioRecordingViewDidEndRecord(AudioRecordingView* view, const QString& audioFilePath) override;
    void audioRecordingViewFailed(const platform::Error& error) override;

    // --- Camera ---
    void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* picker) override;

    // --- Album ---
    void didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets) override;
    void failedSelectAssetWithError(ImagePickerController*, const platform::Error&) override {}
    void imagePickerControllerDidCancelPick(ImagePickerController* picker) override;
    void didFinishTakingPhoto(ImagePickerController* picker, const UIImage& image) override;

    // An album photo made ready to send: its upright full picture prepared as a chat picture
    // (scene 2 of the shared scaling). A null image when the file cannot be read. Any thread.
    static QImage preparedAlbumPicture(const QUrl& url);

protected:
    // Puts `toolPanel` in the input panel in place of the present tool bar (which goes).
    void replaceCustomToolPanel(InputCustomToolPanel* toolPanel);

private:
    // Sends in the order the user sent in: a send waits while album pictures sent before it are
    // still being prepared off the main thread.
    void sendInOrder(std::function<void()> send);
    void flushReadySends();

    MessageStrategyPtr m_messageStrategy;
    AudioControlDelegate* m_audioControlDelegate = nullptr; // not owned
    ChatInputDecoratorDelegate* m_delegate = nullptr;       // not owned
    quint64 m_uid = 0;
    std::unique_ptr<ChatInputView> m_chatInputView;         // never placed on screen
    QPointer<AudioRecordingView> m_chatSoundRecordingView;  // owned by the screen's view
    QPointer<InputPanel> m_inputPanel;                      // owned by the screen's view
    QPointer<InputCustomToolPanel> m_customToolPanel;       // owned by the panel
    QPointer<UITapGestureRecognizer> m_tapRecognizer;       // owned by the table
    QPointer<CameraPickerController> m_picker;              // owned by the presentation while shown
    bool m_draftRestored = false;

    struct PendingSend {
        bool ready = false;
        std::function<void()> send;
    };
    std::deque<std::shared_ptr<PendingSend>> m_pendingSends;
};
