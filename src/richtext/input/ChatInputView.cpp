#include "richtext/input/ChatInputView.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/detail/KeyboardObservers.h"
#include "richtext/input/detail/InputResources.h"
#include "richtext/input/detail/MessagePieces.h"
#include "richtext/input/detail/SmileyEditing.h"

#include "richtext/ImageManager.h"

#include "foundation/category/CommonMethods.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "platform/Analytics.h"
#include "message/ChatMsgProcess.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextView.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

#include <QPointer>

using namespace std::chrono_literals;
using richtext_input::detail::hexColor;
using richtext_input::detail::inputImage;
using richtext_input::detail::inputText;
using richtext_input::detail::stretchableInputImage;

namespace {

constexpr double kBarAnimation = 0.3;
const UIEdgeInsets kBarBackgroundCaps{10, 1, 34, 1};
const UIEdgeInsets kBarInputCaps{5, 5, 5, 5};

UIViewAutoresizing verticallyFlexible()
{
    return UIViewAutoresizingFlag::FlexibleTopMargin | UIViewAutoresizingFlag::FlexibleBottomMargin;
}

} // namespace

ChatInputView::ChatInputView(const QRectF& frame, const QRectF& standardInputViewFrame)
    : UIView(frame), m_standardInputViewFrame(standardInputViewFrame)
{
    initSubViews();
}

ChatInputView::~ChatInputView()
{
    removeObserverForUIKeyboard();
    m_textView->setDelegate(nullptr);
    if (m_smileyView)
        m_smileyView->setDelegate(nullptr);
    if (m_toolBarView)
        m_toolBarView->setDelegate(nullptr);
}

void ChatInputView::initSubViews()
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    const qreal margin = (height - 44) / 2;

    m_inputToolBarView = new UIView(QRectF(0, 0, width, height));
    addSubview(m_inputToolBarView);
    m_bgImgView = new UIImageView(stretchableInputImage(QStringLiteral("chat_public_bottom_bg.png"), kBarBackgroundCaps));
    m_bgImgView->setFrame(QRectF(0, 0, width, height));
    m_bgImgView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleWidth
                                     | UIViewAutoresizingFlag::FlexibleRightMargin | UIViewAutoresizingFlag::FlexibleTopMargin
                                     | UIViewAutoresizingFlag::FlexibleHeight | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_inputToolBarView->addSubview(m_bgImgView);
    m_standardInputView = new UIView(m_standardInputViewFrame.isEmpty() ? m_inputToolBarView->bounds() : m_standardInputViewFrame);
    m_standardInputView->setAutoresizingMask(m_bgImgView->autoresizingMask());
    m_inputToolBarView->addSubview(m_standardInputView);
    const QSizeF standard = m_standardInputView->bounds().size();

    m_switchButton = new UIButton(UIButtonType::Custom, QRectF(0, margin, 44, 44));
    m_switchButton->setImage(inputImage(QStringLiteral("chat_public_record.png")), UIControlStateFlag::Normal);
    m_switchButton->setAutoresizingMask(verticallyFlexible());
    m_switchButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { actionSwitch(); });
    m_standardInputView->addSubview(m_switchButton);

    const QRectF fieldFrame(44, 6, standard.width() - 122, standard.height() - 12);
    m_textBgView = new UIImageView(stretchableInputImage(QStringLiteral("chat_public_input_bg.png"), kBarInputCaps));
    m_textBgView->setFrame(fieldFrame);
    m_textBgView->setBackgroundColor(Qt::transparent);
    m_standardInputView->addSubview(m_textBgView);

    m_textView = new GrowingTextView(fieldFrame);
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->internalTextView()->setTextColor(QColor(94, 80, 67));
    m_textView->setFont(UIFont::systemFontOfSize(14));
    m_textView->setTextAlignment(NSTextAlignment::Left);
    m_textView->setReturnKeyType(UIReturnKeyType::Send);
    m_textView->internalTextView()->setEnablesReturnKeyAutomatically(true);
    m_textView->internalTextView()->setAutocorrectionType(UITextAutocorrectionType::No);
    m_textView->setMinNumberOfLines(1);
    m_textView->setMaxNumberOfLines(3);
    richtext_input::detail::placeTextField(m_textView, fieldFrame);
    m_textView->setDelegate(this);
    m_textView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | verticallyFlexible());
    m_standardInputView->addSubview(m_textView);

    m_faceButton = new UIButton(UIButtonType::Custom, QRectF(fieldFrame.right(), margin, 39, 44));
    m_faceButton->setImage(inputImage(QStringLiteral("chat_public_smiley.png")), UIControlStateFlag::Normal);
    m_faceButton->setImageEdgeInsets(UIEdgeInsets{0, 2.5, 0, -2.5});
    m_faceButton->setAutoresizingMask(verticallyFlexible());
    m_faceButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSelectSmiley(); });
    m_standardInputView->addSubview(m_faceButton);

    m_toolButton = new UIButton(UIButtonType::Custom, QRectF(m_faceButton->frame().right(), margin, 39, 44));
    m_toolButton->setImage(inputImage(QStringLiteral("chat_public_more.png")), UIControlStateFlag::Normal);
    m_toolButton->setImageEdgeInsets(UIEdgeInsets{0, -2.5, 0, 2.5});
    m_toolButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | verticallyFlexible());
    m_toolButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onShowToolBar(); });
    m_standardInputView->addSubview(m_toolButton);

    m_recordButton = new UIButton(UIButtonType::Custom, fieldFrame);
    m_recordButton->setBackgroundImage(stretchableInputImage(QStringLiteral("chat_public_input_bg.png"), kBarInputCaps),
                                       UIControlStateFlag::Normal);
    m_recordButton->setTitleColor(hexColor(QStringLiteral("666666")), UIControlStateFlag::Normal);
    m_recordButton->setTitleColor(hexColor(QStringLiteral("666666")), UIControlStateFlag::Highlighted);
    m_recordButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_recordButton->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressForRecord")), UIControlStateFlag::Normal);
    m_recordButton->setHidden(true);
    m_recordButton->setAutoresizingMask(verticallyFlexible());
    m_recordButton->addAction(UIControlEvent::TouchDown, [this](UIControl*, UIEvent*) { actionBeginRecord(); });
    m_recordButton->addAction(UIControlEvent::TouchDragExit, [this](UIControl*, UIEvent*) { actionDragOutsideRecord(); });
    m_recordButton->addAction(UIControlEvent::TouchDragEnter, [this](UIControl*, UIEvent*) { actionDragInsideRecord(); });
    m_recordButton->addAction(UIControlEvent::TouchUpOutside, [this](UIControl*, UIEvent*) { actionUpOutsideRecord(); });
    m_recordButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { actionEndRecord(); });
    m_recordButton->addAction(UIControlEvent::TouchCancel, [this](UIControl*, UIEvent*) { actionInterruptRecord(); });
    m_standardInputView->addSubview(m_recordButton);
}

void ChatInputView::layoutSubviews()
{
    const QSizeF standard = m_standardInputView->bounds().size();
    const QRectF fieldFrame(44, 6, standard.width() - 122, standard.height() - 12);
    m_textBgView->setFrame(fieldFrame);
    m_textView->setFrame(fieldFrame);
}

qreal ChatInputView::contentHeight() const
{
    return UIScreen::mainScreen()->bounds().height();
}

void ChatInputView::moveTop(qreal top)
{
    const qreal old = frame().top();
    QRectF rect = frame();
    rect.moveTop(top);
    setFrame(rect);
    if (m_delegate)
        m_delegate->chatInputViewTopChange(top - old);
}

// --- The keyboard ---

void ChatInputView::addObserverForUIKeyboard()
{
    richtext_input::detail::observeKeyboard(this, m_keyboardWillShow, m_keyboardWillHide, m_keyboardWillChangeFrame);
}

void ChatInputView::removeObserverForUIKeyboard()
{
    m_keyboardWillShow.reset();
    m_keyboardWillHide.reset();
    m_keyboardWillChangeFrame.reset();
}

void ChatInputView::keybordWillShow(const platform::Notification&)
{
    m_bKeyBordShow = true;
    m_bOtherBordShow = false;
    // A board that was open vanishes once the keyboard covers it.
    QPointer<ChatInputView> guard(this);
    platform::DispatchQueue::main()->after(300ms, [guard] {
        if (!guard)
            return;
        if (guard->m_smileyView)
            guard->m_smileyView->setAlpha(0);
        if (guard->m_toolBarView)
            guard->m_toolBarView->setAlpha(0);
    });
}

void ChatInputView::keybordWillHide(const platform::Notification&)
{
    m_bKeyBordShow = false;
}

void ChatInputView::keyboardWillChangeFrame(const platform::Notification& notification)
{
    const QRectF end = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const qreal strip = m_inputToolBarView->frame().height();
    QRectF rect = frame();
    rect.setHeight(end.height() + strip);
    setFrame(rect);
    const qreal shown = end.top() == UIScreen::mainScreen()->bounds().height() ? strip : end.height() + strip;
    const qreal top = contentHeight() - shown;
    if (top != frame().top())
        moveTop(top);
}

void ChatInputView::dismissKeyBoard()
{
    if (m_textView->isFirstResponder()) {
        m_textView->resignFirstResponder();
    } else {
        qreal drop = 0;
        if (m_smileyView && m_smileyView->alpha() == 1)
            drop = m_smileyView->frame().height();
        else if (m_toolBarView && m_toolBarView->alpha() == 1)
            drop = m_toolBarView->frame().height();
        QPointer<ChatInputView> guard(this);
        UIView::animate(
            kBarAnimation, [this, drop] { moveTop(frame().top() + drop); },
            [guard](bool) {
                if (!guard)
                    return;
                if (guard->m_smileyView)
                    guard->m_smileyView->setAlpha(0);
                if (guard->m_toolBarView)
                    guard->m_toolBarView->setAlpha(0);
            });
    }
    m_bKeyBordShow = false;
    m_bOtherBordShow = false;
}

void ChatInputView::setInputViewEnable(bool enable)
{
    setUserInteractionEnabled(enable);
}

void ChatInputView::resizeChatInputViewToFit(double difference)
{
    if (m_delegate)
        m_delegate->chatInputViewTopChange(difference);
    QRectF rect = frame();
    rect.setTop(rect.top() + difference);
    setFrame(rect);
    QRectF strip = m_inputToolBarView->frame();
    strip.setHeight(strip.height() - difference);
    m_inputToolBarView->setFrame(strip);
    if (m_smileyView) {
        QRectF board = m_smileyView->frame();
        board.moveBottom(bounds().height());
        m_smileyView->setFrame(board);
    }
}

void ChatInputView::changeStatusOnInput()
{
    m_textView->setHidden(false);
    m_textBgView->setHidden(false);
    m_recordButton->setHidden(true);
}

void ChatInputView::changeRecordBtnMode(bool record)
{
    m_switchButton->setImage(inputImage(record ? QStringLiteral("chat_public_record.png")
                                               : QStringLiteral("chat_public_keyboard.png")),
                             UIControlStateFlag::Normal);
}

// --- The boards ---

void ChatInputView::openBoard(UIView* board, UIView* other, bool resignTwice)
{
    if (!board || board->alpha() == 1)
        return;
    removeObserverForUIKeyboard();
    if (m_textView->isFirstResponder())
        m_textView->resignFirstResponder();
    if (other && other->alpha() == 1)
        other->setAlpha(0);
    const qreal height = m_inputToolBarView->frame().height() + board->frame().height();
    QRectF rect = frame();
    rect.setHeight(height);
    setFrame(rect);
    const qreal top = contentHeight() - height;
    if (top != frame().top()) {
        UIView::animate(kBarAnimation, [this, board, top] {
            moveTop(top);
            QRectF place = board->frame();
            place.moveBottom(bounds().height());
            board->setFrame(place);
        });
    }
    board->setAlpha(1);
    bringSubviewToFront(board);
    m_bOtherBordShow = true;
    if (resignTwice)
        m_textView->resignFirstResponder();
    changeStatusOnInput();
}

void ChatInputView::showSmileyView()
{
    openBoard(m_smileyView, m_toolBarView, false);
}

void ChatInputView::showToolBarView()
{
    openBoard(m_toolBarView, m_smileyView, true);
}

void ChatInputView::onSelectSmiley()
{
    if (const auto analytics = platform::Services::analytics())
        analytics->event(QStringLiteral("聊天窗口-表情"));
    if (!m_smileyView) {
        m_smileyView = new SmileyView(QRectF(0, m_inputToolBarView->frame().bottom(), bounds().width(), kBoardHeight), true, true);
        m_smileyView->setDelegate(this);
        m_smileyView->setAlpha(0);
        addSubview(m_smileyView);
    }
    changeRecordBtnMode(true);
    if (m_smileyView->alpha() == 0)
        showSmileyView();
}

void ChatInputView::onShowToolBar()
{
    changeRecordBtnMode(true);
    if (!m_toolBarView) {
        m_toolBarView = new ToolBarView(QRectF(0, m_inputToolBarView->frame().bottom(), bounds().width(), kBoardHeight));
        m_toolBarView->setDelegate(this);
        m_toolBarView->btnTool(1)->setBackgroundImage(inputImage(QStringLiteral("photographButton.png")), UIControlStateFlag::Normal);
        m_toolBarView->btnLabel(1)->setText(inputText(QStringLiteral("ChatViewController_toolBarView_TakePhoto")));
        m_toolBarView->btnTool(2)->setBackgroundImage(inputImage(QStringLiteral("photoAlbumButton.png")), UIControlStateFlag::Normal);
        m_toolBarView->btnLabel(2)->setText(inputText(QStringLiteral("ChatViewController_toolBarView_Photo")));
        m_toolBarView->setAlpha(0);
        addSubview(m_toolBarView);
    }
    if (m_toolBarView->alpha() == 0)
        showToolBarView();
}

void ChatInputView::onSelectkeyboard()
{
    if (m_textView->isFirstResponder())
        return;
    changeRecordBtnMode(true);
    changeStatusOnInput();
    m_textView->becomeFirstResponder();
}

void ChatInputView::actionSwitch()
{
    m_textView->setHidden(!m_textView->isHidden());
    m_textBgView->setHidden(m_textView->isHidden());
    m_recordButton->setHidden(!m_recordButton->isHidden());
    if (m_recordButton->isHidden()) {
        changeRecordBtnMode(true);
        m_textView->becomeFirstResponder();
    } else {
        dismissKeyBoard();
        changeRecordBtnMode(false);
    }
}

// --- Sending ---

void ChatInputView::onSendMsg()
{
    const QString trimmed = m_textView->text().trimmed();
    if (trimmed.isEmpty())
        return;
    processSendMsg(trimmed);
    m_textView->setText(QString());
}

void ChatInputView::processSendMsg(const QString& text)
{
    for (const QString& piece : richtext_input::detail::splitMessageText(text))
        if (m_delegate)
            m_delegate->chatInputViewSendMsg(piece);
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
}

void ChatInputView::toolDidClickedAtIndex(int index)
{
    switch (index) {
    case 1:
        onTakePicture();
        break;
    case 2:
        onPickPicture();
        break;
    case 3:
        onErpAssignTask();
        break;
    case 4:
        onMoneyTransfer();
        break;
    default:
        break;
    }
}

void ChatInputView::onTakePicture()
{
    m_textView->resignFirstResponder();
    if (m_delegate)
        m_delegate->chatInputViewTakePic();
}

void ChatInputView::onPickPicture()
{
    m_textView->resignFirstResponder();
    if (m_delegate)
        m_delegate->chatInputViewPickPic();
}

void ChatInputView::onErpAssignTask()
{
    m_textView->resignFirstResponder();
    if (m_delegate)
        m_delegate->chatInputViewErpAssignTask();
}

void ChatInputView::onMoneyTransfer()
{
    m_textView->resignFirstResponder();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (m_delegate)
        m_delegate->chatInputViewMoneyTransfer();
}

void ChatInputView::onVideoChat()
{
    if (m_delegate)
        m_delegate->chatInputViewVideoChat();
}

void ChatInputView::onAudioClick()
{
    if (m_delegate)
        m_delegate->chatInputViewAudioChat();
}

void ChatInputView::onDrawPicture()
{
    dismissKeyBoard();
    if (m_delegate)
        m_delegate->chatInputViewDrawPic();
}

// --- Hold-to-talk ---

void ChatInputView::recordStep(const QString& titleKey, void (ChatInputViewDelegate::*report)())
{
    m_recordButton->setTitle(inputText(titleKey), UIControlStateFlag::Normal);
    if (m_delegate)
        (m_delegate->*report)();
}

void ChatInputView::actionBeginRecord()
{
    recordStep(QStringLiteral("ChatInputView_btn_Title_PressEndForRecord"),
               &ChatInputViewDelegate::chatInputViewBeginRecordAudio);
}

void ChatInputView::actionDragOutsideRecord()
{
    recordStep(QStringLiteral("ChatInputView_btn_Title_PressForRecord"),
               &ChatInputViewDelegate::chatInputViewDragOutsideRecordAudio);
}

void ChatInputView::actionDragInsideRecord()
{
    recordStep(QStringLiteral("ChatInputView_btn_Title_PressEndForRecord"),
               &ChatInputViewDelegate::chatInputViewDragInsideRecordAudio);
}

void ChatInputView::actionUpOutsideRecord()
{
    if (m_delegate)
        m_delegate->chatInputViewUpOutsideRecordAudio();
}

void ChatInputView::actionEndRecord()
{
    recordStep(QStringLiteral("ChatInputView_btn_Title_PressForRecord"),
               &ChatInputViewDelegate::chatInputViewEndRecordAudio);
}

void ChatInputView::actionInterruptRecord()
{
    recordStep(QStringLiteral("ChatInputView_btn_Title_PressForRecord"),
               &ChatInputViewDelegate::chatInputViewInterruptAudio);
}

bool ChatInputView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    actionBeginRecord();
    return !dynamic_cast<UIControl*>(touch->view());
}

void ChatInputView::handelLongGes(UIGestureRecognizer*)
{
    actionEndRecord();
}

void ChatInputView::handelTagGes(UIGestureRecognizer*)
{
    actionEndRecord();
}

void ChatInputView::handelPanGes(UIGestureRecognizer* gesture)
{
    const bool inside = m_recordButton->bounds().contains(gesture->locationInView(m_recordButton));
    switch (gesture->state()) {
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled:
    case UIGestureRecognizerState::Failed:
        if (inside)
            actionEndRecord();
        else
            actionUpOutsideRecord();
        break;
    default:
        if (inside)
            actionDragInsideRecord();
        else
            actionDragOutsideRecord();
        break;
    }
}

QSizeF ChatInputView::contentSizeForTextView(UITextView* textView) const
{
    return QSizeF(textView->bounds().width(), textView->contentHeight());
}

// --- The growing text view ---

void ChatInputView::growingTextViewWillChangeHeight(GrowingTextView* view, double height)
{
    const double difference = view->frame().height() - height;
    if (difference != 0)
        resizeChatInputViewToFit(difference);
}

bool ChatInputView::growingTextViewShouldReturn(GrowingTextView*)
{
    onSendMsg();
    return true;
}

void ChatInputView::growingTextViewDidBeginEditing(GrowingTextView*)
{
    addObserverForUIKeyboard();
    changeRecordBtnMode(true);
}

void ChatInputView::growingTextViewDidChange(GrowingTextView* view)
{
    if (!view->text().isEmpty()) {
        ChatMsgProcess::processDeleteSmilelyToTextView(*view->internalTextView(), m_backupInputStr);
        m_backupInputStr = view->text();
    }
    setSmileySendEnabled(!view->text().isEmpty());
}

void ChatInputView::setSmileySendEnabled(bool enabled)
{
    if (m_smileyView)
        m_smileyView->sendButton()->setEnabled(enabled);
}

void ChatInputView::scrollTextViewToEnd()
{
    richtext_input::detail::scrollTextViewToEnd(m_textView);
}

// --- The smiley keyboard's answers ---

void ChatInputView::systemSmileyDidSelectedAtIndex(int smileyId)
{
    const QString name = ImageManager::instance().smileyNameForId(smileyId);
    if (!name.isEmpty())
        m_textView->setText(platform::format(u"%@[%@]", m_textView->text(), name));
    scrollTextViewToEnd();
}

void ChatInputView::emojiSmileyDidSelectedWithMsg(const QString& emoji)
{
    m_textView->setText(m_textView->text() + emoji);
    scrollTextViewToEnd();
}

void ChatInputView::smileyDidReturn()
{
    QString text = m_textView->text();
    if (!text.isEmpty()) {
        text.chop(richtext_input::detail::endsWithListedEmoji(text) ? 2 : 1);
        m_textView->setText(text);
    }
    setSmileySendEnabled(!m_textView->text().isEmpty());
}

void ChatInputView::extSmileyDidSelectedAtIndex(int smileyId)
{
    if (m_delegate)
        m_delegate->chatInputViewSendMsg(platform::format(u"extsmiley:%d", smileyId));
}

void ChatInputView::smileyViewOnSendMsg()
{
    onSendMsg();
}

void ChatInputView::reviewSmileyViewDidDismiss(UIGestureRecognizer*, const QVariantMap& smileyMessage)
{
    if (smileyMessage.value(SMILEY_NEEDSEND_KEY).toBool() && smileyMessage.value(SMILEY_TYPE_KEY).toInt() == ImageManager::SystemSmiley)
        processSendMsg(u'[' + smileyMessage.value(SMILEY_STRING_KEY).toString() + u']');
}
