#include "backpack/flower/FlowerMessageViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BpItemTypeList.h"
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerErrorToast.h"
#include "backpack/flower/FlowerMemoViewController.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/gift/BackpackStrings.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QFile>

namespace {

constexpr double kKeyboardAnimationSeconds = 0.3;
constexpr qreal kFlowerLeftAreaHeight = 87;

} // namespace

FlowerMessageViewController::FlowerMessageViewController() = default;

void FlowerMessageViewController::showLoading(const QString& titleKey)
{
    ProgressHUDExtOverlay::instance().showWithLabel(true, appText(titleKey), QString());
}

void FlowerMessageViewController::hideLoading(bool animated)
{
    ProgressHUDExtOverlay::instance().hide(animated);
}

FlowerMessageViewController::~FlowerMessageViewController()
{
    m_observers.removeAllObservers();
    if (m_audioRecordingView)
        m_audioRecordingView->setDelegate(nullptr);
    for (FlowerMessageSetView* block : {m_askFlowerMessageSetView.data(), m_thankFlowerMessageSetView.data()}) {
        if (block)
            block->setDelegate(nullptr);
    }
}

void FlowerMessageViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(234, 233, 231));
    m_recordMessageType = 0;
    const qreal width = view()->bounds().width();
    m_askFlowerMessageSetView = new FlowerMessageSetView(QRectF(0, 0, width, kBlockHeight), FlowerMessage::kGiverMessage);
    m_askFlowerMessageSetView->setDelegate(this);
    view()->addSubview(m_askFlowerMessageSetView);
    m_thankFlowerMessageSetView =
        new FlowerMessageSetView(QRectF(0, kBlockHeight, width, kBlockHeight), FlowerMessage::kThankMessage);
    m_thankFlowerMessageSetView->setDelegate(this);
    view()->addSubview(m_thankFlowerMessageSetView);
    netRequestFlowerMessage(FlowerMessage::kGiverMessage);
    netRequestFlowerMessage(FlowerMessage::kThankMessage);
    buildFlowerLeftArea();
    netRequestFlowerLeft();
    buildRecordingView();
    registerNotifications();
}

void FlowerMessageViewController::buildFlowerLeftArea()
{
    const qreal width = view()->bounds().width();
    auto* area = new UIView(QRectF(0, 2 * kBlockHeight, width, kFlowerLeftAreaHeight));
    area->setBackgroundColor(Qt::transparent);
    view()->addSubview(area);
    auto* title = new UILabel(QRectF(10, 5, 100, 20));
    title->setBackgroundColor(Qt::transparent);
    title->setFont(UIFont::systemFontOfSize(15));
    title->setTextColor(QColor(94, 80, 67));
    title->setText(appText(QStringLiteral("YbQXCommonFunc_giftName_Flower")));
    area->addSubview(title);
    auto* background = new UIImageView(QRectF(10, 30, 300, 67));
    background->setImage(UIImage::imageNamed(QStringLiteral("set_flowermng_bkg_2.png")));
    area->addSubview(background);
    m_flowerLeftCountLabel = new UILabel(QRectF(0, 10, 300, 20));
    m_flowerLeftCountLabel->setBackgroundColor(Qt::transparent);
    m_flowerLeftCountLabel->setTextAlignment(NSTextAlignment::Center);
    m_flowerLeftCountLabel->setFont(UIFont::systemFontOfSize(13));
    m_flowerLeftCountLabel->setTextColor(QColor(144, 127, 111));
    background->addSubview(m_flowerLeftCountLabel);
}

void FlowerMessageViewController::buildRecordingView()
{
    m_audioRecordingView = AudioRecordingView::initWithParentView(view());
    m_audioRecordingView->setDelegate(this);
    UILabel* hint = m_audioRecordingView->warnLable();
    hint->setFont(UIFont::systemFontOfSize(14));
    hint->setText(kRecordHint);
    hint->sizeToFit();
}

void FlowerMessageViewController::registerNotifications()
{
    const QPointer<FlowerMessageViewController> self(this);
    // The send sheet posts on the main thread; the hop keeps the label safe from any other.
    m_observers.addObserverExt(kSendFlowerNotifyPersonSendFlowerInfoUpdated, [self](const platform::Notification&) {
        dispatch_async_counted(platform::DispatchQueue::main(), [self] {
            const std::int64_t left = BackpackCache::instance().flowerLeftNum();
            if (self && left >= 0)
                self->setFlowerLeftCount(left);
        });
    });
    m_observers.addObserverExt(UIKeyboardWillShowNotification, [this](const platform::Notification&) { keyboardWillShow(); });
    m_observers.addObserverExt(UIKeyboardWillHideNotification, [this](const platform::Notification&) { keyboardWillHide(); });
    // The keyboard stays up while focus moves from the other block's text to the thank-you's,
    // without a new will-show: that move raises the page too.
    m_observers.addObserverExt(UITextViewTextDidBeginEditingNotification,
                               [this](const platform::Notification&) { keyboardWillShow(); });
}

FlowerMessageSetView* FlowerMessageViewController::messageSetView(std::int64_t messageType) const
{
    return messageType == FlowerMessage::kGiverMessage ? m_askFlowerMessageSetView : m_thankFlowerMessageSetView;
}

// MARK: reading

void FlowerMessageViewController::netRequestFlowerMessage(std::int64_t messageType)
{
    const QPointer<FlowerMessageViewController> self(this);
    const auto operation = BackpackNetRequest::netReqGetFlowerMessage(
        messageType, CurUserInfo::instance().qwUid(),
        [self, messageType](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                            const FlowerMessage& message) {
            hideLoading(true);
            if (!self)
                return;
            if (!success) {
                // Both reads start together: only the first block's failure is shown.
                if (messageType == FlowerMessage::kGiverMessage)
                    backpack_flower::presentErrorText(error);
                return;
            }
            if (!message.textMessage.isEmpty() || !message.voiceurl.isEmpty())
                self->messageSetView(messageType)->setFlowerMessageViewWithMessage(std::make_shared<FlowerMessage>(message));
        });
    if (operation)
        showLoading(QStringLiteral("YbQXVwGuideCtrlPeopleLabelsEditor_hub_Msg_Loading"));
}

void FlowerMessageViewController::netRequestFlowerLeft()
{
    if (!m_flowerLeftCountLabel)
        return;
    const QPointer<FlowerMessageViewController> self(this);
    const auto operation = BackpackNetRequest::netReqGetItemCountByType(
        BpItemTypeList::kFlowerItemType,
        [self](const BackpackNetRequest::OperationPtr&, const QString&, bool success, const QVariant& count) {
            hideLoading(false);
            if (self && success)
                self->setFlowerLeftCount(count.toLongLong());
        });
    if (operation)
        showLoading(QStringLiteral("YbQXVwGuideCtrlPeopleLabelsEditor_hub_Msg_Loading"));
}

void FlowerMessageViewController::setFlowerLeftCount(std::int64_t count)
{
    if (m_flowerLeftCountLabel)
        m_flowerLeftCountLabel->setText(
            platform::format(appText(QStringLiteral("FlowersManageViewController_lb_text_LeftFlower")), qint64(count)));
}

// MARK: saving a text

void FlowerMessageViewController::flowerMessageSetViewSetTextMessage(const QString& text, std::int64_t messageType)
{
    netRequestSetFlowerTextMessage(text, messageType);
}

void FlowerMessageViewController::netRequestSetFlowerTextMessage(const QString& text, std::int64_t messageType)
{
    const QPointer<FlowerMessageViewController> self(this);
    const auto operation = BackpackNetRequest::netReqSetFlowerMessage(
        messageType, text, {},
        [self, text, messageType](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                  const FlowerMessage& saved) {
            hideLoading(true);
            FlowerMessagePtr shown;
            if (success) {
                shown = std::make_shared<FlowerMessage>(saved);
                platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifySetSendFlowerMessageSuccess, saved);
            } else {
                auto unsent = std::make_shared<FlowerMessage>();
                unsent->bSubmitSuccess = false;
                unsent->textMessage = text;
                unsent->messageType = messageType;
                shown = unsent;
            }
            if (self)
                self->messageSaved(messageType, error, success, shown);
        });
    if (operation)
        showLoading(QStringLiteral("YbQXVwPeopleSetAvatarBaseController_hub_Msg_Uploading"));
}

void FlowerMessageViewController::messageSaved(std::int64_t messageType, const QString& error, bool success,
                                               const FlowerMessagePtr& shown)
{
    if (FlowerMessageSetView* block = messageSetView(messageType))
        block->setFlowerMessageViewWithMessage(shown);
    if (!success)
        backpack_flower::presentErrorText(error);
}

// MARK: deleting and resending

void FlowerMessageViewController::flowerMessageSetViewDeleteMessage(std::int64_t messageType)
{
    auto* alert = new UIAlertView(appText(QStringLiteral("Common_msg_Title")),
                                  appText(QStringLiteral("FlowersManageViewController_alert_SureDeleteMessage")), this,
                                  appText(QStringLiteral("Common_msg_Cancel")), {appText(QStringLiteral("Common_msg_Confirm"))});
    alert->setTag(int(messageType));
    alert->show();
}

void FlowerMessageViewController::delFlowerMessage(std::int64_t messageType)
{
    FlowerMessageSetView* block = messageSetView(messageType);
    const FlowerMessagePtr message = block && block->messageView() ? block->messageView()->flowerMessage() : nullptr;
    if (!message)
        return; // nothing saved to delete
    const bool voice = message->textMessage.isEmpty();
    if (voice)
        stopPlayAudioMessage(messageType);
    const QPointer<FlowerMessageViewController> self(this);
    const QString voicePath = message->voicePath;
    const auto operation = BackpackNetRequest::netReqDelFlowerMessage(
        messageType, voice ? 1 : 0,
        [self, messageType, voice, voicePath](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                              const QString&) {
            hideLoading(true);
            if (!success) {
                if (self)
                    backpack_flower::presentErrorText(error);
                return;
            }
            if (self) {
                if (FlowerMessageSetView* deleted = self->messageSetView(messageType))
                    deleted->deleteMessageSuccessLayoutView();
            }
            // The deleted type: a home page, which shows type 1, keeps its message when only the
            // thank-you went.
            FlowerMessage empty;
            empty.messageType = messageType;
            platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifyDeleteSendFlowerMessageSuccess, empty);
            if (voice && !voicePath.isEmpty() && QFile::exists(voicePath))
                QFile::remove(voicePath);
        });
    if (operation)
        showLoading(QStringLiteral("YbQXVwGuideCtrlPeopleLabelsEditor_hub_Msg_Loading"));
}

void FlowerMessageViewController::flowerMessageSetViewResubmitFlowerMessage(const FlowerMessagePtr& message)
{
    m_reLoadFlowerMessage = message;
    auto* alert = new UIAlertView(appText(QStringLiteral("Common_msg_Title")),
                                  appText(QStringLiteral("FlowersManageViewController_alert_SureReLoadMessage")), this,
                                  appText(QStringLiteral("Common_msg_Cancel")), {appText(QStringLiteral("Common_msg_Confirm"))});
    alert->setTag(kResendAlertTag);
    alert->show();
}

void FlowerMessageViewController::reLoadMessage()
{
    const FlowerMessagePtr message = m_reLoadFlowerMessage;
    if (message && !message->textMessage.isEmpty())
        netRequestSetFlowerTextMessage(message->textMessage, message->messageType);
    else if (message && !message->voicePath.isEmpty())
        netRequestSetFlowerAudioMessage(message->messageType, message->voiceNameKey);
    else
        LOG_ERROR("消息类型不对");
}

void FlowerMessageViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (alert->tag() == kResendAlertTag)
        reLoadMessage();
    else
        delFlowerMessage(alert->tag());
}

// MARK: the explanation pages

void FlowerMessageViewController::flowerMessageSetViewKnowMore(std::int64_t messageType)
{
    UIViewController* memo = messageType == FlowerMessage::kGiverMessage
                                 ? static_cast<UIViewController*>(ZqBaseViewController::create<GetFlowerMemoViewController>())
                                 : ZqBaseViewController::create<SendFlowerMemoViewController>();
    zq_pushViewController(this, memo, true);
}

// MARK: the keyboard

void FlowerMessageViewController::keyboardWillShow()
{
    if (m_isMoveupForView || !m_thankFlowerMessageSetView || !m_thankFlowerMessageSetView->textView()->isFirstResponder())
        return;
    m_isMoveupForView = true;
    UIView* page = view();
    UIView::animate(kKeyboardAnimationSeconds, [page] { page->setFrame(page->frame().translated(0, -kKeyboardShift)); });
}

void FlowerMessageViewController::keyboardWillHide()
{
    m_isMoveupForView = false;
    UIView* page = view();
    if (page->frame().y() == 0)
        return;
    UIView::animate(kKeyboardAnimationSeconds, [page] {
        QRectF frame = page->frame();
        frame.moveTop(0);
        page->setFrame(frame);
    });
}

void FlowerMessageViewController::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    if (!touches.isEmpty() && touches.first()->tapCount() > 0)
        dismissKeyBoard();
    UIViewController::touchesEnded(touches, event);
}

void FlowerMessageViewController::dismissKeyBoard()
{
    if (!m_askFlowerMessageSetView || !m_thankFlowerMessageSetView)
        return;
    UITextView* ask = m_askFlowerMessageSetView->textView();
    if (ask->isEditing())
        ask->resignFirstResponder();
    else
        m_thankFlowerMessageSetView->textView()->resignFirstResponder();
}
