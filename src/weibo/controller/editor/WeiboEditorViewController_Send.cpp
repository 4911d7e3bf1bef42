// The editor's sending, its leaving with or without a draft, and the draft it saves.
#include "weibo/controller/editor/WeiboEditorViewController.h"

#include "weibo/service/WeiboDraftManager.h"
#include "weibo/service/WeiboSendManager.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "richtext/ImageManager.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/PlaceholderTextView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds kEditorKeyboardBackDelay{1000};

QString editorText(const QString& key)
{
    return platform::localizedString(key);
}

} // namespace

// MARK: sending

void WeiboEditorViewController::rightHeaderButtonClick(UIButton*)
{
    onSendWeibo();
}

std::optional<QString> WeiboEditorViewController::prepareWeiboText()
{
    const QString typed = m_inputAreaView ? m_inputAreaView->text() : QString();
    if (weibo_editor_text::weightedLengthOfContent(typed) > m_limitCharaterCount) {
        auto* alert = new UIAlertView(editorText(u"YbQXWeiboEditorViewController_alert_Title"_s),
                                      platform::format(kTooLongFormat, m_limitCharaterCount), nullptr,
                                      editorText(u"Common_msg_Confirm"_s));
        alert->show();
        return std::nullopt;
    }
    return typed.trimmed();
}

QString WeiboEditorViewController::defaultText() const
{
    if (m_currentControllerState == Forward)
        return editorText(u"YbQXWeiboEditorViewController_sendMsgStr_ForwardWeibo"_s);
    if (m_currentControllerState == NewWeibo && !m_selectedPhotos.isEmpty())
        return editorText(u"YbQXWeiboEditorViewController_sendMsgStr_ForwardPic"_s);
    return {};
}

void WeiboEditorViewController::onSendWeibo()
{
    const std::optional<QString> prepared = prepareWeiboText();
    if (m_weiboEditorComponent) {
        m_selectedPhotos = m_weiboEditorComponent->selectedPhotos();
        m_atNamesDictionary = m_weiboEditorComponent->atNamesDictionary();
    }
    if (!prepared)
        return;
    if (prepared->isEmpty())
        sendWeibo(defaultText());
    else
        convertAndSend(m_inputAreaView ? m_inputAreaView->text() : QString());
}

void WeiboEditorViewController::convertAndSend(const QString& typed)
{
    // A second tap while the text is converted would send it twice.
    setSendButtonEnable(false);
    // The conversion works on a copy of the table; the names its organisation look-up found
    // join the panel's table on the main thread, next to any mention picked meanwhile.
    const QPointer<WeiboEditorViewController> guard(this);
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [guard, typed, table = m_atNamesDictionary] {
                               weibo_editor_text::ProcessedAtMsg processed = weibo_editor_text::processAtMsg(typed, table);
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [guard, processed = std::move(processed)] {
                                                          if (!guard)
                                                              return;
                                                          if (guard->m_weiboEditorComponent) {
                                                              guard->m_weiboEditorComponent->mergeAtNames(processed.addedNames);
                                                              guard->m_atNamesDictionary =
                                                                  guard->m_weiboEditorComponent->atNamesDictionary();
                                                          }
                                                          guard->sendWeibo(processed.text);
                                                      });
                           });
}

void WeiboEditorViewController::sendWeibo(const QString& content)
{
    hideInputView();
    if (!CommonMethods::isNetworkAvaible(false)) {
        NotifyHUD::presentErrorNotify(editorText(u"Common_msg_Network_DisConnect"_s));
        setSendButtonEnable(true);
        restoreKeyboardLater();
        return;
    }
    setSendButtonEnable(false);
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();

    DraftObjectPtr draftObject;
    if (m_draftWeibo) {
        // Names the draft by its time only: the send's pictures carry no file paths.
        draftObject = DraftObject::initWithContent(content, weibo_editor_text::atUserOfTable(m_atNamesDictionary), {},
                                                   m_draftWeibo->time, firstPicture3dFlag());
    }
    const WeiboSendManagerPtr sender = WeiboSendManager::create();
    const QPointer<WeiboEditorViewController> guard(this);
    sender->setSendResult([guard](bool success, const QString& message) {
        if (guard)
            guard->sendResult(success, message);
    });
    sender->sendWeiboWithEditorState(m_currentControllerState, weibo_editor_text::atUserOfTable(m_atNamesDictionary),
                                     content, m_selectedPhotos,
                                     m_weiboEditorComponent && m_weiboEditorComponent->beBothSend(), m_rootTopic,
                                     m_reply, draftObject);
}

void WeiboEditorViewController::sendResult(bool success, const QString& message)
{
    setSendButtonEnable(true);
    if (m_currentControllerState != NewWeibo && m_weiboEditorComponent)
        m_weiboEditorComponent->hideMaskView();
    if (!success) {
        const QString shown = message.trimmed().isEmpty() ? editorText(u"YbQXWeiboEditorViewController_hub_Msg_NetError"_s) : message;
        NotifyHUD::presentErrorNotify(shown);
        restoreKeyboardLater();
        return;
    }
    QString succeeded;
    switch (m_currentControllerState) {
    case Reply:
        succeeded = u"YbQXWeiboEditorViewController_hub_Msg_SendReplySucceed"_s;
        break;
    case Comment:
        succeeded = u"YbQXWeiboEditorViewController_hub_Msg_SendCommendSucceed"_s;
        break;
    case Forward:
        succeeded = u"YbQXWeiboEditorViewController_hub_Msg_SendSucceed"_s;
        break;
    default:
        break;
    }
    if (!succeeded.isEmpty())
        NotifyHUD::presentCorrectNotify(editorText(succeeded), viewOutlivingScreen());
    m_sent = true;
    zq_popViewControllerAnimated(this, true);
}

void WeiboEditorViewController::restoreKeyboardLater()
{
    const QPointer<WeiboEditorViewController> guard(this);
    platform::DispatchQueue::main()->after(kEditorKeyboardBackDelay, [guard] {
        if (guard && guard->m_inputAreaView)
            guard->m_inputAreaView->becomeFirstResponder();
    });
}

UIView* WeiboEditorViewController::viewOutlivingScreen() const
{
    // The navigation stays on screen after the pop; the screen that presented it may lie
    // hidden under it, where a toast would never be seen.
    if (UINavigationController* navigation = navigationController())
        return navigation->view();
    UIViewController* presenting = presentingViewController();
    return presenting ? presenting->view() : nullptr;
}

qint64 WeiboEditorViewController::firstPicture3dFlag() const
{
    return m_selectedPhotos.isEmpty() ? 0 : m_selectedPhotos.first()->is3dPicture;
}

// MARK: leaving

void WeiboEditorViewController::leftHeaderButtonClick(UIButton*)
{
    if (!m_isNeedDrafts || m_currentControllerState != NewWeibo) {
        zq_popViewControllerAnimated(this, true);
        return;
    }
    if (m_inputAreaView)
        m_inputAreaView->resignFirstResponder();
    auto* sheet = new UIActionSheet(editorText(u"YbQXWeiboEditViewController_alert_Title_SelectOperation"_s), this,
                                    editorText(u"YbQXWeiboEditViewController_alert_Btn_Cancel"_s), QString(),
                                    {editorText(u"YbQXWeiboEditViewController_alert_Btn_SaveToDrafts"_s),
                                     editorText(u"YbQXWeiboEditViewController_alert_Btn_NotSaveToDrafts"_s)});
    sheet->setDestructiveButtonIndex(kNotSaveToDraftsIndex);
    sheet->setTag(kLeaveSheetTag);
    sheet->showInView(view());
}

void WeiboEditorViewController::clickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex)
{
    if (m_inputAreaView)
        m_inputAreaView->resignFirstResponder();
    if (actionSheet->tag() != kLeaveSheetTag || buttonIndex == actionSheet->cancelButtonIndex())
        return;
    if (buttonIndex == kSaveToDraftsIndex) {
        onSave();
        zq_popViewControllerAnimated(this, true);
    } else if (buttonIndex == kNotSaveToDraftsIndex) {
        zq_popViewControllerAnimated(this, true);
    }
}

void WeiboEditorViewController::onSave()
{
    const QString typed = m_inputAreaView ? m_inputAreaView->text() : QString();
    saveToDrafts(typed.trimmed().isEmpty() ? defaultText() : typed);
}

void WeiboEditorViewController::saveToDrafts(const QString& content)
{
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
    WeiboDraftManager& drafts = WeiboDraftManager::shareInstance();
    QString postTime;
    if (m_draftWeibo) {
        // The reopened draft is replaced under its own time key. Its picture files go with it:
        // the screen holds the pictures in memory, and the new draft writes them again under
        // names of their own, so the old files would be left behind at every save.
        drafts.deleteWeiboDraft(DraftObject::initWithContent(
            QString(), {}, DraftObject::picPaths(m_draftWeibo->pic), m_draftWeibo->time, m_draftWeibo->has3dPicture));
        postTime = m_draftWeibo->time;
    } else {
        postTime = platform::format("%llu", quint64(platform::Clock::shared().now().toSecsSinceEpoch()));
    }
    // The panel's live table: the people picked are kept with their ids, whether or not a send
    // was tried.
    const weibo_editor_text::AtNamesDictionary table =
        m_weiboEditorComponent ? m_weiboEditorComponent->atNamesDictionary() : m_atNamesDictionary;
    QList<QImage> images;
    for (const PickAssetPtr& picture : m_selectedPhotos) {
        if (!picture->fullScreenImg.isNull())
            images << picture->fullScreenImg.image();
    }
    drafts.addWeiboDraft(content, weibo_editor_text::atUserOfTable(table), images, postTime, firstPicture3dFlag());
    platform::NotificationCenter::defaultCenter().post(WeiboSendManager::kReloadHeadNotification);
}
