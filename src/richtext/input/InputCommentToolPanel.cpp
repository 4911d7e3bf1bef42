#include "richtext/input/InputCommentToolPanel.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/detail/MessagePieces.h"
#include "richtext/input/detail/SmileyEditing.h"

#include "richtext/ImageManager.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

InputCommentToolPanel::InputCommentToolPanel(const QRectF& frame) : InputToolPanel(frame) {}

InputCommentToolPanel::~InputCommentToolPanel()
{
    if (m_textViewNode)
        m_textViewNode->setDelegate(nullptr);
    if (InputSmileyMainPanel* board = smileyBoard())
        board->setDelegate(nullptr);
}

void InputCommentToolPanel::makeTextField(const QRectF& fieldFrame)
{
    m_textViewBackgroundNode = std::make_unique<InputToolTextViewBackgroundNode>();
    m_textViewBackgroundNode->textViewBackground()->setFrame(fieldFrame);
    addSubview(m_textViewBackgroundNode->textViewBackground());
    m_textViewNode = std::make_unique<InputToolTextViewNode>();
    richtext_input::detail::placeTextField(m_textViewNode->textView(), fieldFrame);
    m_textViewNode->setDelegate(this);
    addSubview(m_textViewNode->textView());
}

void InputCommentToolPanel::makeSmileyButton(const QRectF& frame, bool shiftedImage)
{
    m_smileyNode = std::make_unique<InputToolSmileyNode>();
    UIButton* smiley = m_smileyNode->smileyButton();
    smiley->setFrame(frame);
    if (shiftedImage)
        smiley->setImageEdgeInsets(UIEdgeInsets{0, 2.5, 0, -2.5});
    smiley->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickSmileyButton(); });
    auto* board = new InputSmileyMainPanel(QRectF(0, bounds().height(), bounds().width(), 216),
                                           InputSmileyMainPanel::Recent | InputSmileyMainPanel::System
                                               | InputSmileyMainPanel::Emoji);
    board->setDelegate(this);
    m_smileyNode->setMainPanel(board);
    addSubview(smiley);
}

void InputCommentToolPanel::makeWordCounter(const QRectF& frame)
{
    m_wordCountNode = std::make_unique<InputToolWordCountNode>();
    m_wordCountNode->wordCountLabel()->setFrame(frame);
    m_wordCountNode->wordCountLabel()->setHidden(true);
    addSubview(m_wordCountNode->wordCountLabel());
}

InputSmileyMainPanel* InputCommentToolPanel::smileyBoard() const
{
    return m_smileyNode ? static_cast<InputSmileyMainPanel*>(m_smileyNode->mainPanel()) : nullptr;
}

void InputCommentToolPanel::showKeyboard()
{
    m_textViewNode->textView()->becomeFirstResponder();
}

bool InputCommentToolPanel::isTextViewEditing() const
{
    return m_textViewNode->textView()->isFirstResponder();
}

void InputCommentToolPanel::setPlaceHolder(const QString& placeholder)
{
    m_textViewNode->textView()->setPlaceholder(placeholder);
}

void InputCommentToolPanel::setText(const QString& text)
{
    m_textViewNode->textView()->setText(text);
}

bool InputCommentToolPanel::isWordCountMoreThanLimit() const
{
    return lengthOfContentAsSinaWeibo(m_textViewNode->textView()->text()) > static_cast<qint64>(wordLimit());
}

qint64 InputCommentToolPanel::lengthOfContentAsSinaWeibo(const QString& text)
{
    return richtext_input::detail::weightedLength(text);
}

QSizeF InputCommentToolPanel::contentSizeForTextView(UITextView* textView) const
{
    return QSizeF(textView->bounds().width(), textView->contentHeight());
}

void InputCommentToolPanel::processSendMsg(const QString& text)
{
    for (const QString& piece : richtext_input::detail::splitMessageText(text))
        if (ChatInputViewDelegate* target = delegate())
            target->chatInputViewSendMsg(piece);
}

void InputCommentToolPanel::openBoard(InputToolNode& node)
{
    changeMainPanel(node.mainPanel());
    m_textViewNode->textView()->resignFirstResponder();
}

void InputCommentToolPanel::onClickSmileyButton()
{
    openBoard(*m_smileyNode);
}

void InputCommentToolPanel::onSendText(const QString&)
{
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewSendMsg(m_textViewNode->textView()->text());
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
}

void InputCommentToolPanel::resizeChatInputViewToFit(double difference)
{
    resizeWithPanel(difference);
}

void InputCommentToolPanel::growingTextViewDidChange(const QString& text)
{
    const qint64 length = lengthOfContentAsSinaWeibo(text);
    const quint64 limit = wordLimit();
    UILabel* counter = m_wordCountNode->wordCountLabel();
    counter->setHidden(length <= static_cast<qint64>(limit / 2));
    m_wordCountNode->setWordCount(static_cast<quint64>(length), limit);
    if (InputSmileyMainPanel* board = smileyBoard())
        board->sendButton()->setEnabled(!text.isEmpty());
}

void InputCommentToolPanel::systemSmileyDidSelectedAtIndex(int smileyId)
{
    richtext_input::detail::insertSystemSmiley(*m_textViewNode, smileyId);
}

void InputCommentToolPanel::emojiSmileyDidSelectedWithMsg(const QString& emoji)
{
    richtext_input::detail::insertEmoji(*m_textViewNode, emoji);
}

void InputCommentToolPanel::smileyDidReturn()
{
    const bool hasText = richtext_input::detail::deleteBackward(*m_textViewNode);
    if (InputSmileyMainPanel* board = smileyBoard())
        board->sendButton()->setEnabled(hasText);
}

void InputCommentToolPanel::extSmileyDidSelectedAtIndex(int smileyId)
{
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewSendMsg(richtext_input::detail::extendedSmileyMessage(smileyId));
}

bool InputCommentToolPanel::smileyViewOnSendMsg()
{
    onSendText(m_textViewNode->textView()->text());
    return true;
}
