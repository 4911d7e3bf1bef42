#include "chat/controller/ChatInputDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "richtext/input/ChatInputView.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"

#include "ui_framework/category/UITableView_Util.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/UIImage_Compress.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/audio/AudioRecordManager.h"
#include "foundation/category/DeviceExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

#include <QImageReader>

#include <cmath>

namespace {

void showToast(const QString& text)
{
    ProgressHUDExt::instance().show(true, text);
}

void showConfirmAlert(const QString& titleKey, const QString& messageKey)
{
    auto* alert = new UIAlertView(platform::localizedString(titleKey), platform::localizedString(messageKey), nullptr,
                                  platform::localizedString(QStringLiteral("Common_msg_Confirm")));
    alert->show();
}

void recordAnalyticsEvent(const QString& name)
{
    if (const std::shared_ptr<platform::Analytics> analytics = platform::Services::analytics())
        analytics->event(name);
}

// A photo prepared as every chat picture is before it is sent.
QImage preparedPicture(const UIImage& photo)
{
    return scaleImageForScenes(photo, ImageCompressSceneBlogAndIMOrigin).image();
}

} // namespace

ChatInputDecorator::ChatInputDecorator(MessageStrategyPtr strategy)
    : m_messageStrategy(std::move(strategy))
{
}

ChatInputDecorator::~ChatInputDecorator()
{
    if (m_inputPanel) {
        m_inputPanel->setDelegate(nullptr);
        m_inputPanel->removeObserverForUIKeyboard();
    }
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->setDelegate(nullptr);
    if (m_tapRecognizer)
        m_tapRecognizer->setDelegate(nullptr);
    if (m_picker)
        m_picker->setDelegate(nullptr);
}

// --- Chain ---

void ChatInputDecorator::viewDidLoad()
{
    MessageDecorator::viewDidLoad();
    MessageViewController* screen = controller();
    if (!screen)
        return;
    UIView* view = screen->view();
    const double width = view->bounds().width();
    const double height = view->bounds().height();

    m_chatSoundRecordingView = AudioRecordingView::initWithParentView(view);
    m_chatSoundRecordingView->setDelegate(this);
    m_chatSoundRecordingView->setAlarmLabelY(gNavigationHeaderHeight);

    m_chatInputView = std::make_unique<ChatInputView>(QRectF(0, height - kToolBarHeight, width, kToolBarHeight));

    m_customToolPanel = new InputCustomToolPanel(QRectF(0, 0, width, kToolBarHeight));
    m_inputPanel = new InputPanel(QRectF(0, height - kToolBarHeight, width, height), m_customToolPanel);
    m_inputPanel->setDelegate(this);
    view->addSubview(m_inputPanel);

    if (UITableView* table = screen->tableView()) {
        const std::weak_ptr<MessageDecorator> weak = weak_from_this();
        m_tapRecognizer = new UITapGestureRecognizer([weak](UIGestureRecognizer* recognizer) {
            if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock()))
                self->handleSingleFingerEvent(recognizer);
        });
        m_tapRecognizer->setNumberOfTapsRequired(1);
        m_tapRecognizer->setNumberOfTouchesRequired(1);
        m_tapRecognizer->setDelegate(this);
        table->addGestureRecognizer(m_tapRecognizer);
    }
}

void ChatInputDecorator::viewDidAppear(bool animated)
{
    MessageDecorator::viewDidAppear(animated);
    // Removed first, so they are never registered twice.
    if (m_chatInputView) {
        m_chatInputView->removeObserverForUIKeyboard();
        m_chatInputView->addObserverForUIKeyboard();
    }
    if (m_inputPanel) {
        m_inputPanel->removeObserverForUIKeyboard();
        m_inputPanel->addObserverForUIKeyboard();
    }
}

void ChatInputDecorator::viewDidDisappear(bool animated)
{
    MessageDecorator::viewDidDisappear(animated);
    if (m_chatInputView)
        m_chatInputView->removeObserverForUIKeyboard();
    if (m_inputPanel)
        m_inputPanel->removeObserverForUIKeyboard();
    if (m_customToolPanel && m_messageStrategy)
        m_messageStrategy->setInputHistoryContent(m_customToolPanel->textViewNode().textView()->text());
}

void ChatInputDecorator::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    MessageDecorator::scrollViewWillBeginDragging(scrollView);
    dismissKeyBoard();
}

void ChatInputDecorator::didBeginLoadData()
{
    if (m_inputPanel)
        m_inputPanel->setUserInteractionEnabled(false);
    MessageDecorator::didBeginLoadData();
}

void ChatInputDecorator::didEndLoadData()
{
    MessageDecorator::didEndLoadData();
    if (m_inputPanel)
        m_inputPanel->setUserInteractionEnabled(true);
    // The unsent text comes back once, after the first load.
    if (m_draftRestored || !m_customToolPanel || !m_messageStrategy)
        return;
    m_draftRestored = true;
    const std::optional<QString> draft = m_messageStrategy->getInputHistoryContent();
    GrowingTextView* field = m_customToolPanel->textViewNode().textView();
    if (draft && *draft != field->text()) {
        field->setText(*draft);
        field->becomeFirstResponder();
    }
}

void ChatInputDecorator::dismissKeyBoard()
{
    if (m_chatInputView && m_chatInputView->keyBoardIsShow())
        m_chatInputView->dismissKeyBoard();
    if (m_inputPanel && m_inputPanel->mainPanel())
        m_inputPanel->hideMainPanel();
    else if (m_customToolPanel && m_customToolPanel->isTextViewEditing())
        m_customToolPanel->endEditing(true);
}

void ChatInputDecorator::replaceCustomToolPanel(InputCustomToolPanel* toolPanel)
{
    if (!m_inputPanel || !toolPanel)
        return;
    // The typed text moves over to the new tool bar.
    if (m_customToolPanel)
        toolPanel->textViewNode().textView()->setText(m_customToolPanel->textViewNode().textView()->text());
    m_inputPanel->setToolPanel(toolPanel);
    m_customToolPanel = toolPanel;
}

void ChatInputDecorator::scrollToBottom()
{
    MessageViewController* screen = controller();
    UITableView* table = screen ? screen->tableView() : nullptr;
    if (!table || table->numberOfSections() < 1)
        return;
    const int rows = table->numberOfRowsInSection(0);
    if (rows < 1)
        return;
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(rows - 1, 0), UITableViewScrollPosition::Bottom, false);
}

// --- Tap recogniser ---

bool ChatInputDecorator::gestureRecognizerShouldBegin(UIGestureRecognizer*)
{
    const bool keyboard = m_chatInputView && m_chatInputView->keyBoardIsShow();
    const bool board = m_inputPanel && m_inputPanel->mainPanel();
    if (keyboard || board)
        return true;
    return m_customToolPanel && m_customToolPanel->isTextViewEditing();
}

bool ChatInputDecorator::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    MessageViewController* screen = controller();
    if (!screen || !touch)
        return false;
    if (m_inputPanel && m_inputPanel->frame().contains(touch->locationInView(screen->view())))
        return false;
    // A button inside a bubble always gets its tap.
    for (UIView* view = touch->view(); view && view != screen->tableView(); view = view->superview()) {
        if (dynamic_cast<UIControl*>(view))
            return false;
    }
    return true;
}

void ChatInputDecorator::handleSingleFingerEvent(UIGestureRecognizer* recognizer)
{
    if (recognizer && recognizer->state() == UIGestureRecognizerState::Recognized)
        dismissKeyBoard();
}

// --- Input panel ---

void ChatInputDecorator::chatInputViewTopChange(double dy)
{
    MessageViewController* screen = controller();
    UITableView* table = screen ? screen->tableView() : nullptr;
    if (!table)
        return;
    // Rows start below a top inset (the flower strip's room).
    const double contentHeight = table->contentSize().height() + table->contentInset().top;
    const double frameHeight = table->frame().height();
    const QPointF offset = table->contentOffset();
    double y = offset.y();
    if (frameHeight > contentHeight) {
        // The messages do not fill the table: move them only as far as the panel covers them,
        // or by a small growth of the text field.
        const double room = frameHeight - contentHeight + dy;
        if (room <= 0)
            y -= room;
        else if (dy < 0 && std::trunc(std::abs(dy)) < kToolBarHeight)
            y -= dy;
    } else {
        y -= dy;
    }
    table->setContentOffset(QPointF(offset.x(), y), false);
    UIEdgeInsets insets = table->contentInset();
    insets.bottom -= dy;
    table->setContentInset(insets);
    table->setScrollIndicatorInsets(insets);
    if (m_delegate)
        m_delegate->inputViewTopChange(dy);
    scrollsToBottom(table, false);
}

void ChatInputDecorator::chatInputViewSendMsg(const QString& text)
{
    sendInOrder([weak = weak_from_this(), text] {
        if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock())) {
            if (MessageViewController* screen = self->controller())
                scrollsToBottom(screen->tableView(), false);
            self->m_messageStrategy->sendMessage(text);
        }
    });
}

void ChatInputDecorator::chatInputViewTyping()
{
    if (m_messageStrategy && m_messageStrategy->respondsToSendTypingMessage())
        m_messageStrategy->sendTypingMessage();
}

void ChatInputDecorator::chatInputViewTakePic()
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    if (!canAccessCamera() || !CameraService::current()->hasCamera()) {
        showConfirmAlert(QStringLiteral("TakePic_cameraCannotUse_alert_title"),
                         QStringLiteral("TakePic_cameraCannotUse_alert_msg"));
        return;
    }
    recordAnalyticsEvent(QStringLiteral("聊天窗口-拍照"));
    if (!m_picker)
        m_picker = new CameraPickerController();
    m_picker->setDelegate(this);
    presentViewControllerEx(screen, m_picker, true);
}

void ChatInputDecorator::chatInputViewPickPic()
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    recordAnalyticsEvent(QStringLiteral("聊天窗口-图片"));
    if (!ImagePickerController::isAccessible())
        LOG_INFO("");
    auto* picker = new ImagePickerController(this);
    picker->setMaximumSelection(kMaximumAlbumPictures);
    zq_pushViewController(screen, picker, true);
}

void ChatInputDecorator::chatInputViewBeginRecordAudio()
{
    if (m_audioControlDelegate)
        m_audioControlDelegate->stopPlayAudio();
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->beginRecord();
}

void ChatInputDecorator::chatInputViewDragOutsideRecordAudio()
{
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->showCancelView(true);
}

void ChatInputDecorator::chatInputViewDragInsideRecordAudio()
{
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->showCancelView(false);
}

void ChatInputDecorator::chatInputViewUpOutsideRecordAudio()
{
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->cancelRecord();
}

void ChatInputDecorator::chatInputViewEndRecordAudio()
{
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->endRecord();
}

void ChatInputDecorator::chatInputViewInterruptAudio()
{
    if (m_chatSoundRecordingView)
        m_chatSoundRecordingView->interruptAudio();
}

// --- Recording overlay ---

void ChatInputDecorator::audioRecordingViewDidEndRecord(AudioRecordingView*, const QString& audioFilePath)
{
    sendInOrder([weak = weak_from_this(), audioFilePath] {
        if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock())) {
            if (MessageViewController* screen = self->controller())
                scrollsToBottom(screen->tableView(), false);
            self->m_messageStrategy->sendAudioMessage(audioFilePath);
        }
    });
}

void ChatInputDecorator::audioRecordingViewFailed(const platform::Error& error)
{
    switch (error.code) {
    case AudioRecordManager::kNoMicrophone:
        showToast(platform::localizedString(QStringLiteral("ChatViewController_hub_Msg_CannotFindVoiceInput")));
        break;
    case AudioRecordManager::kMicrophoneRefused:
        showConfirmAlert(QStringLiteral("RecordVoice_microphoneCannotUse_alert_title"),
                         QStringLiteral("RecordVoice_microphoneCannotUse_alert_msg"));
        break;
    case AudioRecordManager::kRecorderUnavailable:
        showToast(error.localizedDescription());
        break;
    case AudioRecordManager::kTooShort:
        showToast(platform::localizedString(QStringLiteral("ChatViewController_hub_Msg_VoiceIsTooShort")));
        break;
    default:
        break;
    }
}

// --- Camera ---

void ChatInputDecorator::didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage)
{
    if (picker)
        picker->dismissViewControllerAnimated(false);
    if (originalImage.isNull())
        return;
    const QImage prepared = preparedPicture(originalImage);
    sendInOrder([weak = weak_from_this(), prepared] {
        if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock())) {
            if (MessageViewController* screen = self->controller())
                scrollsToBottom(screen->tableView(), false);
            self->m_messageStrategy->sendPictureMessage(prepared);
        }
    });
}

void ChatInputDecorator::cameraPickerControllerDidCancel(CameraPickerController* picker)
{
    if (picker)
        picker->dismissViewControllerAnimated(false);
}

// --- Album ---

QImage ChatInputDecorator::preparedAlbumPicture(const QUrl& url)
{
    QImageReader reader(url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull())
        return {};
    return preparedPicture(UIImage(photo));
}

void ChatInputDecorator::didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets)
{
    QList<QUrl> urls;
    for (const ZqAsset& asset : assets)
        urls.append(asset.url);
    // Held weakly across the pop: a screen gone by then sends nothing.
    const std::weak_ptr<MessageDecorator> weak = weak_from_this();
    zq_popViewControllerAnimated(picker, true, [weak, urls] {
        const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock());
        if (!self)
            return;
        // Full photos take long to decode and scale: that runs off the main thread, while the
        // sends that follow wait for it (sendInOrder), so the order stays the user's.
        auto pending = std::make_shared<PendingSend>();
        self->m_pendingSends.push_back(pending);
        dispatch_async_counted(platform::DispatchQueue::global(), [weak, urls, pending] {
            QList<QImage> images;
            for (const QUrl& url : urls) {
                QImage image = preparedAlbumPicture(url);
                if (image.isNull()) {
                    LOG_INFO("album picture %@ gave no image", url.toString());
                    continue;
                }
                images.append(std::move(image));
            }
            dispatch_async_counted(platform::DispatchQueue::main(), [weak, images, pending] {
                pending->send = [weak, images] {
                    if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock())) {
                        if (MessageViewController* screen = self->controller())
                            scrollsToBottom(screen->tableView(), false);
                        self->m_messageStrategy->sendPictureMessages(images);
                    }
                };
                pending->ready = true;
                if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock()))
                    self->flushReadySends();
            });
        });
    });
}

void ChatInputDecorator::imagePickerControllerDidCancelPick(ImagePickerController* picker)
{
    zq_popViewControllerAnimated(picker, true);
}

void ChatInputDecorator::didFinishTakingPhoto(ImagePickerController*, const UIImage& image)
{
    if (image.isNull())
        return;
    const QImage prepared = preparedPicture(image);
    sendInOrder([weak = weak_from_this(), prepared] {
        if (const auto self = std::static_pointer_cast<ChatInputDecorator>(weak.lock())) {
            if (MessageViewController* screen = self->controller())
                scrollsToBottom(screen->tableView(), false);
            self->m_messageStrategy->sendPictureMessage(prepared);
        }
    });
}

// --- Order of sends ---

void ChatInputDecorator::sendInOrder(std::function<void()> send)
{
    if (m_pendingSends.empty()) {
        send();
        return;
    }
    auto pending = std::make_shared<PendingSend>();
    pending->ready = true;
    pending->send = std::move(send);
    m_pendingSends.push_back(std::move(pending));
}

void ChatInputDecorator::flushReadySends()
{
    // Keeps itself alive: a send may close the screen.
    const auto self = shared_from_this();
    while (!m_pendingSends.empty() && m_pendingSends.front()->ready) {
        const std::shared_ptr<PendingSend> next = m_pendingSends.front();
        m_pendingSends.pop_front();
        if (next->send)
            next->send();
    }
}
