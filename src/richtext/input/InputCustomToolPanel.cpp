#include "richtext/input/InputCustomToolPanel.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/detail/InputResources.h"
#include "richtext/input/detail/MessagePieces.h"
#include "richtext/input/detail/SmileyEditing.h"

#include "richtext/ImageManager.h"

#include "platform/DispatchQueue.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITextView.h"

#include <QPointer>

using namespace std::chrono_literals;
using richtext_input::detail::inputImage;
using richtext_input::detail::inputText;

namespace {

constexpr auto kTypingTick = 2000ms;
constexpr qreal kBoardHeight = 216;

} // namespace

InputCustomToolPanel::InputCustomToolPanel(const QRectF& frame, bool hasExtraBtn) : InputToolPanel(frame, hasExtraBtn)
{
    initToolPanel();
}

InputCustomToolPanel::~InputCustomToolPanel()
{
    m_typingTimer.stop();
    m_textViewNode->setDelegate(nullptr);
    if (InputSmileyMainPanel* board = smileyBoard())
        board->setDelegate(nullptr);
    if (InputMoreFunctionMainPanel* board = moreFunctionBoard())
        board->setDelegate(nullptr);
}

void InputCustomToolPanel::initToolPanel()
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    const qreal extra = hasExtraBtn() ? kExtraButtonWidth : 0;

    m_audioNode = std::make_unique<InputToolAudioNode>();
    UIButton* audio = m_audioNode->audioButton();
    audio->setFrame(QRectF(extra, (height - 44) / 2, 44, 44));
    audio->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickAudioButton(); });
    addSubview(audio);

    m_keyboardNode = std::make_unique<InputToolKeyboardNode>();
    UIButton* keyboard = m_keyboardNode->keyboardButton();
    keyboard->setFrame(audio->frame());
    keyboard->setHidden(true);
    keyboard->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickKeyboardButton(); });
    addSubview(keyboard);

    m_textViewBackgroundNode = std::make_unique<InputToolTextViewBackgroundNode>();
    const QRectF fieldFrame(audio->frame().right(), 6, width - 122 - extra, height - 12);
    m_textViewBackgroundNode->textViewBackground()->setFrame(fieldFrame);
    addSubview(m_textViewBackgroundNode->textViewBackground());

    startTypingTimer(kTypingTick);
    m_textViewNode = std::make_unique<InputToolTextViewNode>();
    richtext_input::detail::placeTextField(m_textViewNode->textView(), fieldFrame);
    m_textViewNode->setDelegate(this);
    addSubview(m_textViewNode->textView());

    m_recordNode = std::make_unique<InputToolRecordNode>();
    UIButton* record = m_recordNode->recordButton();
    record->setFrame(fieldFrame);
    record->setHidden(true);
    record->addAction(UIControlEvent::TouchDown, [this](UIControl*, UIEvent*) { actionBeginRecord(); });
    record->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { actionEndRecord(); });
    record->addAction(UIControlEvent::TouchUpOutside, [this](UIControl*, UIEvent*) { actionUpOutsideRecord(); });
    record->addAction(UIControlEvent::TouchCancel, [this](UIControl*, UIEvent*) { actionInterruptRecord(); });
    record->addAction(UIControlEvent::TouchDragEnter, [this](UIControl*, UIEvent*) { actionDragInsideRecord(); });
    record->addAction(UIControlEvent::TouchDragExit, [this](UIControl*, UIEvent*) { actionDragOutsideRecord(); });
    addSubview(record);

    m_smileyNode = std::make_unique<InputToolSmileyNode>();
    UIButton* smiley = m_smileyNode->smileyButton();
    smiley->setFrame(QRectF(fieldFrame.right(), audio->frame().top(), 39, 44));
    smiley->setImageEdgeInsets(UIEdgeInsets{0, 2.5, 0, -2.5});
    smiley->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickSmileyButton(); });
    auto* smileyBoard = new InputSmileyMainPanel(QRectF(0, height, width, kBoardHeight),
                                                 InputSmileyMainPanel::Recent | InputSmileyMainPanel::System
                                                     | InputSmileyMainPanel::Emoji | InputSmileyMainPanel::Cat);
    smileyBoard->setDelegate(this);
    m_smileyNode->setMainPanel(smileyBoard);
    addSubview(smiley);

    m_moreFunctionNode = std::make_unique<InputToolMoreFunctionNode>();
    UIButton* more = m_moreFunctionNode->moreFunctionButton();
    more->setFrame(QRectF(smiley->frame().right(), audio->frame().top(), 39, 44));
    more->setImageEdgeInsets(UIEdgeInsets{0, -2.5, 0, 2.5});
    more->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickMoreFunctionButton(); });
    auto* moreBoard = new InputMoreFunctionMainPanel(QRectF(0, height, width, kBoardHeight),
                                                     InputMoreFunctionMainPanel::TakePhoto | InputMoreFunctionMainPanel::SelectPhoto);
    moreBoard->setDelegate(this);
    m_moreFunctionNode->setMainPanel(moreBoard);
    addSubview(more);
}

InputSmileyMainPanel* InputCustomToolPanel::smileyBoard() const
{
    return m_smileyNode ? static_cast<InputSmileyMainPanel*>(m_smileyNode->mainPanel()) : nullptr;
}

InputMoreFunctionMainPanel* InputCustomToolPanel::moreFunctionBoard() const
{
    return m_moreFunctionNode ? static_cast<InputMoreFunctionMainPanel*>(m_moreFunctionNode->mainPanel()) : nullptr;
}

bool InputCustomToolPanel::isTextViewEditing() const
{
    return m_textViewNode->textView()->isFirstResponder();
}

void InputCustomToolPanel::startTypingTimer(std::chrono::milliseconds firstDelay)
{
    QPointer<InputCustomToolPanel> guard(this);
    m_typingTimer.start(platform::DispatchQueue::main(), firstDelay, kTypingTick, true, [guard] {
        if (guard)
            guard->sendTypingNotice();
    });
}

void InputCustomToolPanel::sendTypingNotice()
{
    m_typingNoticeEnable = true;
}

QSizeF InputCustomToolPanel::contentSizeForTextView(UITextView* textView) const
{
    return QSizeF(textView->bounds().width(), textView->contentHeight());
}

// --- Modes ---

void InputCustomToolPanel::showTextMode()
{
    m_audioNode->audioButton()->setHidden(false);
    m_keyboardNode->keyboardButton()->setHidden(true);
    m_textViewNode->textView()->setHidden(false);
    m_textViewBackgroundNode->textViewBackground()->setHidden(false);
    m_recordNode->recordButton()->setHidden(true);
}

void InputCustomToolPanel::onClickAudioButton()
{
    resizeChatInputViewToFit(-m_textViewNode->totalYOffset());
    m_audioNode->audioButton()->setHidden(true);
    m_keyboardNode->keyboardButton()->setHidden(false);
    m_textViewNode->textView()->setHidden(true);
    m_textViewBackgroundNode->textViewBackground()->setHidden(true);
    m_recordNode->recordButton()->setHidden(false);
    if (isTextViewEditing())
        m_textViewNode->textView()->resignFirstResponder();
    else
        changeMainPanel(nullptr);
}

void InputCustomToolPanel::onClickKeyboardButton()
{
    resizeChatInputViewToFit(m_textViewNode->totalYOffset());
    showTextMode();
    m_textViewNode->textView()->becomeFirstResponder();
}

void InputCustomToolPanel::onClickSmileyButton()
{
    if (m_textViewNode->textView()->isHidden())
        resizeChatInputViewToFit(m_textViewNode->totalYOffset());
    showTextMode();
    // The board first, so it takes the keyboard's place without the panel dropping to rest.
    changeMainPanel(m_smileyNode->mainPanel());
    m_textViewNode->textView()->resignFirstResponder();
}

void InputCustomToolPanel::onClickMoreFunctionButton()
{
    if (m_textViewNode->textView()->isHidden())
        resizeChatInputViewToFit(m_textViewNode->totalYOffset());
    showTextMode();
    changeMainPanel(m_moreFunctionNode->mainPanel());
    m_textViewNode->textView()->resignFirstResponder();
}

void InputCustomToolPanel::resizeChatInputViewToFit(double difference)
{
    resizeWithPanel(difference);
}

// --- Sending ---

void InputCustomToolPanel::onSendText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    processSendMsg(trimmed);
    const bool ticking = m_typingTimer.isActive();
    m_typingTimer.stop();
    m_typingNoticeEnable = false;
    m_textViewNode->textView()->setText(QString());
    if (ticking)
        startTypingTimer(0ms);
    m_typingNoticeEnable = true;
}

void InputCustomToolPanel::processSendMsg(const QString& text)
{
    for (const QString& piece : richtext_input::detail::splitMessageText(text))
        if (ChatInputViewDelegate* target = delegate())
            target->chatInputViewSendMsg(piece);
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
}

void InputCustomToolPanel::growingTextViewDidChange(const QString& text)
{
    if (InputSmileyMainPanel* board = smileyBoard())
        board->sendButton()->setEnabled(!text.isEmpty());
    ChatInputViewDelegate* target = delegate();
    if (target && m_typingNoticeEnable) {
        target->chatInputViewTyping();
        m_typingNoticeEnable = false;
    }
}

// --- The boards' answers ---

void InputCustomToolPanel::systemSmileyDidSelectedAtIndex(int smileyId)
{
    richtext_input::detail::insertSystemSmiley(*m_textViewNode, smileyId);
}

void InputCustomToolPanel::emojiSmileyDidSelectedWithMsg(const QString& emoji)
{
    richtext_input::detail::insertEmoji(*m_textViewNode, emoji);
}

void InputCustomToolPanel::smileyDidReturn()
{
    const bool hasText = richtext_input::detail::deleteBackward(*m_textViewNode);
    if (InputSmileyMainPanel* board = smileyBoard())
        board->sendButton()->setEnabled(hasText);
}

void InputCustomToolPanel::extSmileyDidSelectedAtIndex(int smileyId)
{
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewSendMsg(richtext_input::detail::extendedSmileyMessage(smileyId));
}

bool InputCustomToolPanel::smileyViewOnSendMsg()
{
    onSendText(m_textViewNode->textView()->text());
    return true;
}

void InputCustomToolPanel::reviewSmileyViewDidDismiss(UIGestureRecognizer*, const QVariantMap& smileyMessage)
{
    if (!smileyMessage.value(SMILEY_NEEDSEND_KEY).toBool())
        return;
    const QString string = smileyMessage.value(SMILEY_STRING_KEY).toString();
    switch (smileyMessage.value(SMILEY_TYPE_KEY).toInt()) {
    case ImageManager::Emoji:
        processSendMsg(string);
        break;
    case ImageManager::SystemSmiley:
        processSendMsg(u'[' + string + u']');
        break;
    default:
        break;
    }
}

void InputCustomToolPanel::onClickMoreFunctionButtonWithType(unsigned type)
{
    ChatInputViewDelegate* target = delegate();
    if (!target)
        return;
    if (type == InputMoreFunctionMainPanel::TakePhoto)
        target->chatInputViewTakePic();
    else if (type == InputMoreFunctionMainPanel::SelectPhoto)
        target->chatInputViewPickPic();
}

// --- Hold-to-talk ---

void InputCustomToolPanel::actionBeginRecord()
{
    m_recordNode->recordButton()->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressEndForRecord")),
                                           UIControlStateFlag::Normal);
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewBeginRecordAudio();
}

void InputCustomToolPanel::actionEndRecord()
{
    m_recordNode->recordButton()->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressForRecord")),
                                           UIControlStateFlag::Normal);
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewEndRecordAudio();
}

void InputCustomToolPanel::actionUpOutsideRecord()
{
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewUpOutsideRecordAudio();
}

void InputCustomToolPanel::actionInterruptRecord()
{
    m_recordNode->recordButton()->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressForRecord")),
                                           UIControlStateFlag::Normal);
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewInterruptAudio();
}

void InputCustomToolPanel::actionDragInsideRecord()
{
    m_recordNode->recordButton()->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressEndForRecord")),
                                           UIControlStateFlag::Normal);
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewDragInsideRecordAudio();
}

void InputCustomToolPanel::actionDragOutsideRecord()
{
    m_recordNode->recordButton()->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressForRecord")),
                                           UIControlStateFlag::Normal);
    if (ChatInputViewDelegate* target = delegate())
        target->chatInputViewDragOutsideRecordAudio();
}

// --- The public-service row ---

InputPublicSrvToolPanel::InputPublicSrvToolPanel(const QRectF& frame) : InputCustomToolPanel(frame, true)
{
    initPublicSrvMenuInputView();
}

void InputPublicSrvToolPanel::initPublicSrvMenuInputView()
{
    m_menuBtn = new UIButton(UIButtonType::Custom, QRectF(0, 0, 44, 44));
    m_menuBtn->setImage(inputImage(QStringLiteral("chat_public_switch_menu.png")), UIControlStateFlag::Normal);
    m_menuBtn->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    addSubview(m_menuBtn);
    auto* separator = new UIImageView(inputImage(QStringLiteral("chat_public_line.png")));
    separator->setFrame(QRectF(kExtraButtonWidth, 0, 1, bounds().height()));
    separator->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(separator);
}
