// The detail page's actions: praise, the editors, the row menus, copying, deleting the own
// topic or a comment, the error display and the taps on users, topics and links.
#include "weibo/controller/detail/WeiboDetailViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/ReportViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/handler/TextWeiboCellHandler.h"
#include "weibo/view/WeiboBottomView.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/Pasteboard.h"
#include "platform/Services.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString text(const QString& key)
{
    return platform::localizedString(key);
}

// Up to 7.0 a menu carries its destructive style on the button at index 2.
bool menusOfSystemSeven()
{
    bool ok = false;
    const double version = ZqBaseFileConfigManager::shareManager()
                               .localSettings()
                               .value(WeiboDetailViewController::kSystemVersionSetting)
                               .toDouble(&ok);
    return ok && version <= 7.0;
}

} // namespace

// MARK: bar and praise

void WeiboDetailViewController::didclickPraiseButton()
{
    if (m_weiboTopic)
        ntrqPraiseOp(m_weiboTopic->praised == 0);
}

void WeiboDetailViewController::didclickForwardButton()
{
    pushEditor(kEditorForward, m_weiboTopic, nullptr);
}

void WeiboDetailViewController::didclickCommentButton()
{
    pushEditor(kEditorComment, m_weiboTopic, nullptr);
}

void WeiboDetailViewController::pushEditor(qint64 state, const YbQXEntpWeiboV2TopicPtr& root, const YbQXEntpWeiboV2ReplyPtr& reply)
{
    push(WeiboScreens::shared().editor(state, root, reply, nullptr));
}

void WeiboDetailViewController::ntrqPraiseOp(bool isAdd)
{
    if (!m_weiboTopic || m_praiseArray.contains(m_weiboTopic->tid))
        return;
    const quint64 tid = m_weiboTopic->tid;
    m_praiseArray.insert(tid);
    if (m_bottomButtonsView)
        m_bottomButtonsView->setPraisedButtonState(false);
    const QPointer<WeiboDetailViewController> guard(this);
    // Not cancelled with the page: the praise lands in every list, and the page, when gone, does nothing.
    m_ntrqPraise = WeiboSourceInterface::setPraiseAddOrDelWithTid(
        tid, isAdd, [guard, tid, isAdd](const auto&, const QString& errorText, bool success, const QVariant&) {
            if (!guard)
                return;
            WeiboDetailViewController& page = *guard;
            page.m_praiseArray.remove(tid);
            page.m_ntrqPraise.reset();
            if (success) {
                if (isAdd)
                    page.showWeiboPraiseTipView(page.m_weiboTopic->praises);
                else if (page.m_weiboTopic->praises < 0)
                    page.m_weiboTopic->praises = 0;
                page.reloadListSection();
                if (page.m_bottomButtonsView)
                    page.m_bottomButtonsView->setPraised(page.m_weiboTopic->praised != 0);
            } else {
                page.ntrqErrorOp(errorText);
            }
            if (page.m_bottomButtonsView)
                page.m_bottomButtonsView->setPraisedButtonState(true);
        });
    if (!m_ntrqPraise) {
        // Nothing was sent (no session): the tap is free again.
        m_praiseArray.remove(tid);
        if (m_bottomButtonsView)
            m_bottomButtonsView->setPraisedButtonState(true);
    }
}

void WeiboDetailViewController::showWeiboPraiseTipView(qint64 praises)
{
    // The cards show the same grade hints.
    if (auto* cards = dynamic_cast<TextWeiboCellHandler*>(m_cellHandler.get()))
        cards->showWeiboPraiseTipView(praises);
}

// MARK: deleting

void WeiboDetailViewController::rightHeaderButtonClick(UIButton*)
{
    if (isOwnTopic())
        onDelete();
    else if (m_weiboTopic)
        onReport();
}

void WeiboDetailViewController::onDelete()
{
    showDeleteAlert(DeleteTopicAlert, u"YbQXWeiboDetailViewController_alert_Title_DeleteWeibo"_s,
                    u"YbQXWeiboDetailViewController_alert_Msg_WeiboWillDelete"_s);
}

void WeiboDetailViewController::showDeleteAlert(int tag, const QString& titleKey, const QString& messageKey)
{
    auto* alert = new UIAlertView(text(titleKey), text(messageKey), this, text(u"Common_msg_Cancel"_s),
                                  {text(u"Common_msg_Confirm"_s)});
    alert->setTag(tag);
    alert->show();
}

WeiboSourceInterface::OperationBlock WeiboDetailViewController::deletionAnswer(void (WeiboDetailViewController::*succeeded)())
{
    const QPointer<WeiboDetailViewController> guard(this);
    return [guard, succeeded](const auto&, const QString& errorText, bool success, const QVariant&) {
        if (!guard)
            return;
        guard->hideMaskView();
        if (success)
            (guard.data()->*succeeded)();
        else
            guard->ntrqErrorOp(errorText);
    };
}

void WeiboDetailViewController::ntrqTopicDelOp()
{
    if (!m_weiboTopic)
        return;
    m_ntrqTopicDel = WeiboSourceInterface::deleteTopicWithTid(m_weiboTopic->tid, deletionAnswer(&WeiboDetailViewController::topicDeleted));
    if (m_ntrqTopicDel)
        showMaskView(text(u"YbQXWeiboDetailViewController_hub_Msg_InUpRequest"_s));
}

void WeiboDetailViewController::topicDeleted()
{
    UIView* outliving = viewOutlivingPage();
    onClose();
    NotifyHUD::presentCorrectNotify(text(u"YbQXWeiboDetailViewController_hub_Msg_DeleteSucceed"_s), outliving);
}

void WeiboDetailViewController::ntrqCommentDel(const YbQXEntpWeiboV2ReplyPtr& reply)
{
    if (!reply || !CommonMethods::isNetworkAvaible(true))
        return;
    m_ntrqCommentDel = WeiboSourceInterface::deleteCommentWithTid(quint64(reply->to_tid), quint64(reply->rid),
                                                                  deletionAnswer(&WeiboDetailViewController::commentDeleted));
    if (m_ntrqCommentDel)
        showMaskView(text(u"YbQXWeiboDetailViewController_hub_Msg_InUpRequest"_s));
}

void WeiboDetailViewController::commentDeleted()
{
    reloadListSection();
    NotifyHUD::presentCorrectNotify(text(u"YbQXWeiboDetailViewController_hub_Msg_DeleteSucceed"_s));
}

void WeiboDetailViewController::showMaskView(const QString& label)
{
    if (m_maskViewLoad)
        return;
    auto* overlay = new HUDPanelView(view());
    overlay->setRemoveFromSuperViewOnHide(true);
    overlay->setLabelText(label);
    view()->addSubview(overlay);
    overlay->show(true);
    m_maskViewLoad = overlay;
}

void WeiboDetailViewController::hideMaskView()
{
    if (m_maskViewLoad)
        m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

// MARK: errors

void WeiboDetailViewController::ntrqErrorOp(const QString& errorText)
{
    if (YbCommonFunc::stringIsNullOrEmpty(errorText)) {
        NotifyHUD::presentErrorNotify(text(u"YbQXWeiboEditorViewController_hub_Msg_NetError"_s));
        return;
    }
    if (errorText == text(u"YbQXEntpWeboOtherTopic_errMsg_WeiboAlreadyDelete"_s)) {
        UIView* outliving = viewOutlivingPage();
        onClose();
        NotifyHUD::presentCorrectNotify(errorText, outliving);
        return;
    }
    checkErrorMsg(errorText);
    NotifyHUD::presentErrorNotify(errorText);
}

bool WeiboDetailViewController::checkErrorMsg(const QString& errorText)
{
    if (!errorText.contains(u"微博不存在"_s))
        return false;
    onClose();
    return true;
}

// MARK: menus

void WeiboDetailViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (tableView != m_mainTableView)
        return;
    if (m_currentSelectType == Comments) {
        const YbQXEntpWeiboV2ReplyPtr reply = commentAt(indexPath);
        if (!reply)
            return;
        m_selectIndexPath = indexPath;
        const bool own = reply->user && reply->user->uid == CurUserInfo::instance().qwUid();
        showMenu(own ? OwnCommentSheet : CommentSheet, text(u"YbQXWeiboEditorViewController_define_kReplyTitle"_s), own);
    } else if (m_currentSelectType == Forwards) {
        if (!forwardAt(indexPath))
            return;
        m_selectIndexPath = indexPath;
        showMenu(ForwardSheet, text(u"YbQXWeiboEditorViewController_define_kForwardTitle"_s), false);
    }
}

void WeiboDetailViewController::showMenu(int tag, const QString& firstTitle, bool withDelete)
{
    QStringList others{text(u"YbQXWeiboDetailViewController_alert_Btn_Copy"_s)};
    if (withDelete)
        others << text(u"YbQXWeiboDetailViewController_alert_Btn_Delete"_s);
    auto* sheet = new UIActionSheet(QString(), this, text(u"Common_msg_Cancel"_s), firstTitle, others);
    sheet->setTag(tag);
    if (menusOfSystemSeven())
        sheet->setDestructiveButtonIndex(2);
    sheet->showInView(view());
}

void WeiboDetailViewController::onReport()
{
    auto* sheet = new UIActionSheet(QString(), this, text(u"Common_msg_Cancel"_s),
                                    text(u"YbQXWeiboEditorViewController_define_kReportTopic"_s));
    sheet->setTag(ReportSheet);
    sheet->showInView(view());
}

WeiboDeatilCommentCell* WeiboDetailViewController::entryRowAt(const NSIndexPath& indexPath)
{
    return m_mainTableView ? dynamic_cast<WeiboDeatilCommentCell*>(m_mainTableView->cellForRowAtIndexPath(indexPath)) : nullptr;
}

YbQXEntpWeiboV2ReplyPtr WeiboDetailViewController::commentAt(const NSIndexPath& indexPath)
{
    WeiboDeatilCommentCell* row = entryRowAt(indexPath);
    return row ? getCommentWeiboTopicById(row->entryId()) : nullptr;
}

YbQXEntpWeiboV2TopicPtr WeiboDetailViewController::forwardAt(const NSIndexPath& indexPath)
{
    WeiboDeatilCommentCell* row = entryRowAt(indexPath);
    return row ? getForwardWeiboTopicById(row->entryId()) : nullptr;
}

YbQXEntpWeiboV2TopicPtr WeiboDetailViewController::getForwardWeiboTopicById(qint64 tid) const
{
    if (!m_detailCache)
        return nullptr;
    for (const YbQXEntpWeiboV2TopicPtr& forward : m_detailCache->arrweiboTopic) {
        if (forward && qint64(forward->tid) == tid)
            return forward;
    }
    return nullptr;
}

YbQXEntpWeiboV2ReplyPtr WeiboDetailViewController::getCommentWeiboTopicById(qint64 rid) const
{
    if (!m_detailCache)
        return nullptr;
    for (const YbQXEntpWeiboV2ReplyPtr& reply : m_detailCache->arrWeiboReply) {
        if (reply && reply->rid == rid)
            return reply;
    }
    return nullptr;
}

void WeiboDetailViewController::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    switch (sheet->tag()) {
    case ForwardSheet:
        if (const YbQXEntpWeiboV2TopicPtr forward = forwardAt(m_selectIndexPath)) {
            if (buttonIndex == 1)
                copyText(forward->originalContent);
            else if (buttonIndex == 0)
                pushEditor(kEditorForward, forward, nullptr);
        }
        break;
    case OwnCommentSheet:
    case CommentSheet:
        if (const YbQXEntpWeiboV2ReplyPtr reply = commentAt(m_selectIndexPath)) {
            if (sheet->tag() == OwnCommentSheet && buttonIndex == 2) {
                showDeleteAlert(DeleteCommentAlert, u"YbQXWeiboDetailViewController_alert_Title_DeleteComment"_s,
                                u"YbQXWeiboDetailViewController_alert_Msg_CommentWillDelete"_s);
            } else if (buttonIndex == 1) {
                copyText(reply->originalContent);
            } else if (buttonIndex == 0) {
                pushEditor(kEditorReply, m_weiboTopic, reply);
            }
        }
        break;
    case ReportSheet:
        if (buttonIndex == 0 && m_weiboTopic)
            push(ReportViewController::initWithWeiboTopic(m_weiboTopic));
        break;
    case TopicCopySheet:
        if (buttonIndex == 0 && m_weiboTopic)
            copyText(m_weiboTopic->originalContent);
        break;
    default:
        break;
    }
}

void WeiboDetailViewController::clickedButtonAtIndex(UIAlertView* alert, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (alert->tag() == DeleteCommentAlert) {
        if (const YbQXEntpWeiboV2ReplyPtr reply = commentAt(m_selectIndexPath))
            ntrqCommentDel(reply);
    } else if (alert->tag() == DeleteTopicAlert) {
        ntrqTopicDelOp();
    }
}

void WeiboDetailViewController::copyText(const QString& originalContent)
{
    if (const auto pasteboard = platform::Services::pasteboard())
        pasteboard->setString(stringByStrippingHTML(originalContent));
}

QString WeiboDetailViewController::stringByStrippingHTML(const QString& source)
{
    static const QRegularExpression kTag(u"<[^>]+>"_s);
    QString stripped = source;
    // One tag at a time, as the markup may nest.
    for (auto match = kTag.match(stripped); match.hasMatch(); match = kTag.match(stripped))
        stripped.remove(match.capturedStart(), match.capturedLength());
    return stripped;
}

// MARK: users, topics and links

void WeiboDetailViewController::didClickToHomePageUserInfo(const YbQXEntpWeiboV2UserPtr& user)
{
    m_cellHandler->onAvatarClick(user);
}

void WeiboDetailViewController::didClickReply(const YbQXEntpWeiboV2ReplyPtr& reply)
{
    pushEditor(kEditorReply, m_weiboTopic, reply);
}

void WeiboDetailViewController::didNotLinkAreaClick(UIView* sender)
{
    QWidget* widget = sender;
    while (widget && !dynamic_cast<WeiboDeatilCommentCell*>(widget))
        widget = widget->parentWidget();
    auto* cell = dynamic_cast<WeiboDeatilCommentCell*>(widget);
    if (!cell || !m_mainTableView)
        return;
    const NSIndexPath path = m_mainTableView->indexPathForCell(cell);
    if (path.isValid())
        didSelectRowAtIndexPath(m_mainTableView, path);
}

void WeiboDetailViewController::topicButtonDidClick(WeiboDeatilCommentCell*, const std::shared_ptr<STTopicElement>& element)
{
    m_cellHandler->topicButtonDidClick(nullptr, element);
}

void WeiboDetailViewController::atFriendButtonDidClick(WeiboDeatilCommentCell*, const std::shared_ptr<STAtFriendElement>& element)
{
    m_cellHandler->atFriendButtonDidClick(nullptr, element);
}

void WeiboDetailViewController::linkButtonDidClick(WeiboDeatilCommentCell*, const std::shared_ptr<STLinkElement>& element)
{
    // Only web addresses open, in the in-app browser.
    m_cellHandler->linkButtonDidClick(nullptr, element);
}
