#pragma once

#include "richtext/input/InputMoreFunctionMainPanel.h"
#include "richtext/input/InputSmileyMainPanel.h"
#include "richtext/input/InputToolNode.h"
#include "richtext/input/InputToolPanel.h"
#include "richtext/input/InputToolTextViewNode.h"

#include "platform/Timer.h"

#include <QSizeF>

#include <memory>

class UITextView;

// The composer row of the chat screens: a switch to voice, the growing text field (a
// hold-to-talk button in voice mode), a smiley button and a more-functions button, with the
// smiley board (all four tabs) and the more-functions board (take photo, send picture). It
// sends typed text in pieces of at most 256 units, a typing notice at most once per 2-second
// tick, and the phases of a hold-to-talk press. Main thread only.
class InputCustomToolPanel : public InputToolPanel,
                             public InputToolTextViewNodeDelegate,
                             public InputSmileyDelegate,
                             public InputMoreFunctionDelegate {
public:
    static constexpr qreal kExtraButtonWidth = 45;

    explicit InputCustomToolPanel(const QRectF& frame, bool hasExtraBtn = false);
    ~InputCustomToolPanel() override;

    bool isTextViewEditing() const;
    bool typingNoticeEnable() const { return m_typingNoticeEnable; }
    InputToolAudioNode& audioNode() { return *m_audioNode; }
    InputToolKeyboardNode& keyboardNode() { return *m_keyboardNode; }
    InputToolTextViewBackgroundNode& textViewBackgroundNode() { return *m_textViewBackgroundNode; }
    InputToolTextViewNode& textViewNode() { return *m_textViewNode; }
    InputToolRecordNode& recordNode() { return *m_recordNode; }
    InputToolSmileyNode& smileyNode() { return *m_smileyNode; }
    InputToolMoreFunctionNode& moreFunctionNode() { return *m_moreFunctionNode; }
    InputSmileyMainPanel* smileyBoard() const;
    InputMoreFunctionMainPanel* moreFunctionBoard() const;

    void onClickAudioButton();
    void onClickKeyboardButton();
    void onClickSmileyButton();
    void onClickMoreFunctionButton();
    void actionBeginRecord();
    void actionEndRecord();
    void actionUpOutsideRecord();
    void actionInterruptRecord();
    void actionDragInsideRecord();
    void actionDragOutsideRecord();

    // Splits and sends; also a smiley sent from the preview.
    void processSendMsg(const QString& text);
    void sendTypingNotice();
    QSizeF contentSizeForTextView(UITextView* textView) const;

    void onSendText(const QString& text) override;
    void resizeChatInputViewToFit(double difference) override;
    void growingTextViewDidChange(const QString& text) override;

    void systemSmileyDidSelectedAtIndex(int smileyId) override;
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override;
    void smileyDidReturn() override;
    void extSmileyDidSelectedAtIndex(int smileyId) override;
    bool smileyViewOnSendMsg() override;
    void reviewSmileyViewDidDismiss(UIGestureRecognizer* gesture, const QVariantMap& smileyMessage) override;
    void onClickMoreFunctionButtonWithType(unsigned type) override;

protected:
    void initToolPanel() override;

private:
    void showTextMode();
    void startTypingTimer(std::chrono::milliseconds firstDelay);

    bool m_typingNoticeEnable = false;
    platform::Timer m_typingTimer;
    std::unique_ptr<InputToolAudioNode> m_audioNode;
    std::unique_ptr<InputToolKeyboardNode> m_keyboardNode;
    std::unique_ptr<InputToolTextViewBackgroundNode> m_textViewBackgroundNode;
    std::unique_ptr<InputToolTextViewNode> m_textViewNode;
    std::unique_ptr<InputToolRecordNode> m_recordNode;
    std::unique_ptr<InputToolSmileyNode> m_smileyNode;
    std::unique_ptr<InputToolMoreFunctionNode> m_moreFunctionNode;
};

// The same row with a menu button in a 45-point strip on its left, for a public-service
// account with a menu; the chat screen gives the button its action.
class InputPublicSrvToolPanel : public InputCustomToolPanel {
public:
    explicit InputPublicSrvToolPanel(const QRectF& frame);

    UIButton* menuBtn() const { return m_menuBtn; }

private:
    void initPublicSrvMenuInputView();

    UIButton* m_menuBtn = nullptr; // owned as a subview
};
