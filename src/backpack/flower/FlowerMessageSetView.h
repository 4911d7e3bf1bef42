#pragma once

#include "backpack/flower/FlowerMessageViewDelegate.h"

#include "uikit/UITextView.h"
#include "uikit/UIView.h"

#include <QString>

#include <cstdint>

class FlowerMessageView;
class UIButton;
class UIImageView;
class UILabel;

// The flower message page, told of everything the user does in one editing block. Each method
// with an integer gets the block's message type.
class FlowerMessageSetViewDelegate {
public:
    virtual ~FlowerMessageSetViewDelegate() = default;

    virtual void flowerMessageSetViewBeginRecordAudio(std::int64_t messageType) = 0;
    virtual void flowerMessageSetViewDragOutsideRecordAudio() = 0;
    virtual void flowerMessageSetViewDragInsideRecordAudio() = 0;
    virtual void flowerMessageSetViewUpOutsideRecordAudio() = 0;
    virtual void flowerMessageSetViewEndRecordAudio() = 0;
    virtual void flowerMessageSetViewKnowMore(std::int64_t messageType) = 0;
    virtual void flowerMessageSetViewDeleteMessage(std::int64_t messageType) = 0;
    // A text that passed the checks, trimmed.
    virtual void flowerMessageSetViewSetTextMessage(const QString& text, std::int64_t messageType) = 0;
    virtual void flowerMessageSetViewResubmitFlowerMessage(const FlowerMessagePtr& message) = 0;
    virtual void flowerMessageSetViewWillBeginPlayAudioMessage(std::int64_t messageType) { (void)messageType; }
};

// The editing block of one of the current user's flower messages (type 1 for givers, 0 the
// thank-you): a title with a weighted word counter (limit 20), a text box with a send button, a
// hold-to-talk button behind a text/voice switch, and the saved message with a delete button.
// It talks to no server: it reports to its delegate, and the page shows it the saved message or
// sends it back to editing. Main thread.
class FlowerMessageSetView : public UIView, private UITextViewDelegate, private FlowerMessageViewDelegate {
public:
    static constexpr std::uint64_t kMaxWordCount = 20;
    static constexpr qreal kHeight = 135;

    FlowerMessageSetView(const QRectF& frame, std::int64_t messageType);
    ~FlowerMessageSetView() override;

    // Half the sum of the UTF-16 units, those above 127 counting 2 and the others 1, a half
    // counting whole: an ASCII character weighs a half, a Chinese one 1.
    static std::uint64_t lengthOfWishesText(const QString& text);

    FlowerMessageSetViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(FlowerMessageSetViewDelegate* delegate) { m_delegate = delegate; } // not owned: the page

    // Shows a saved or unsent message in place of the editing controls.
    void setFlowerMessageViewWithMessage(const FlowerMessagePtr& message);
    // Back to an empty text box after a deletion.
    void deleteMessageSuccessLayoutView();

    std::int64_t messageType() const { return m_messageType; }
    UITextView* textView() const { return m_textView; }
    UIImageView* textBgView() const { return m_textBgView; }
    UILabel* wordCountLabel() const { return m_wordCountLabel; }
    UIButton* switchButton() const { return m_switchButton; }
    UIButton* recordButton() const { return m_recordButton; }
    UIButton* deleteButton() const { return m_deleteButton; }
    UIButton* confirmButton() const { return m_confirmButton; }
    UILabel* knowMoreLabel() const { return m_knowMoreLabel; }
    FlowerMessageView* messageView() const { return m_messageView; }

    void actionSwitch();
    void submitText();

private:
    void buildButtons();
    void wireRecordButton();
    void refreshWordCount();

    bool shouldChangeTextInRange(UITextView*, NSRange range, const QString& replacement) override;
    void textViewDidChange(UITextView*) override;

    bool resubmitFlowerMessage(const FlowerMessagePtr& message) override;
    void flowerMessageViewWillBeginPlayAudioMessage(std::int64_t messageType) override;
    void downloadAudioSuccess(const FlowerMessagePtr& message) override;

    const std::int64_t m_messageType;
    FlowerMessageSetViewDelegate* m_delegate = nullptr; // not owned
    UILabel* m_titleLabel;                              // owned as a subview (as are those below)
    UILabel* m_wordCountLabel;
    UIImageView* m_textBgView;
    UITextView* m_textView;                             // owned by m_textBgView
    UIButton* m_recordButton = nullptr;
    UIButton* m_switchButton = nullptr;
    UIButton* m_deleteButton = nullptr;
    UIButton* m_confirmButton = nullptr;
    UILabel* m_knowMoreLabel = nullptr;
    FlowerMessageView* m_messageView = nullptr;
};
