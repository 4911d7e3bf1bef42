#pragma once

#include "richtext/input/InputSmileyMainPanel.h"
#include "richtext/input/InputToolNode.h"
#include "richtext/input/InputToolPanel.h"
#include "richtext/input/InputToolTextViewNode.h"

#include <QSizeF>

#include <memory>

class UITextView;

// What the square and news comment rows share: a text field whose weighted length is counted
// against a limit (shown past half of it), a smiley button with its board, and sending the
// text whole. Main thread only.
class InputCommentToolPanel : public InputToolPanel, public InputToolTextViewNodeDelegate, public InputSmileyDelegate {
public:
    ~InputCommentToolPanel() override;

    void showKeyboard();
    bool isTextViewEditing() const;
    void setPlaceHolder(const QString& placeholder);
    void setText(const QString& text);
    bool isWordCountMoreThanLimit() const;
    static qint64 lengthOfContentAsSinaWeibo(const QString& text);
    QSizeF contentSizeForTextView(UITextView* textView) const;
    // Pieces of at most 256 units, as the chat row sends them; nothing calls it.
    void processSendMsg(const QString& text);

    InputToolTextViewBackgroundNode& textViewBackgroundNode() { return *m_textViewBackgroundNode; }
    InputToolTextViewNode& textViewNode() { return *m_textViewNode; }
    InputToolSmileyNode& smileyNode() { return *m_smileyNode; }
    InputToolWordCountNode& wordCountNode() { return *m_wordCountNode; }
    InputSmileyMainPanel* smileyBoard() const;

    void onClickSmileyButton();

    void onSendText(const QString& text) override;
    void resizeChatInputViewToFit(double difference) override;
    void growingTextViewDidChange(const QString& text) override;

    void systemSmileyDidSelectedAtIndex(int smileyId) override;
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override;
    void smileyDidReturn() override;
    void extSmileyDidSelectedAtIndex(int smileyId) override;
    bool smileyViewOnSendMsg() override;

protected:
    explicit InputCommentToolPanel(const QRectF& frame);
    // The limit of the weighted length.
    virtual quint64 wordLimit() const = 0;
    // Opens the node's board in place of the keyboard.
    void openBoard(InputToolNode& node);
    // The field's frame and, right of it, the smiley button's; the counter's frame.
    void makeTextField(const QRectF& fieldFrame);
    void makeSmileyButton(const QRectF& frame, bool shiftedImage);
    void makeWordCounter(const QRectF& frame);

private:
    std::unique_ptr<InputToolTextViewBackgroundNode> m_textViewBackgroundNode;
    std::unique_ptr<InputToolTextViewNode> m_textViewNode;
    std::unique_ptr<InputToolSmileyNode> m_smileyNode;
    std::unique_ptr<InputToolWordCountNode> m_wordCountNode;
};
