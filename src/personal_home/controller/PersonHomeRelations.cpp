#include "personal_home/controller/PersonHomeRelations.h"

#include "personal_home/RelationScreens.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "weibo/core/WeiboHomePage.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Bundle.h"

#include <QVariantList>

namespace {

QString relationText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

std::shared_ptr<WeiboHomePage> relationsWeibo()
{
    return InterfaceFactory::factory().interfaceFor<WeiboHomePage>(InterfaceFactory::kWeiboInterface);
}

// The user a relation notice names: its object is the pair (login user, user).
std::optional<std::uint64_t> noticeUid(const platform::Notification& notification)
{
    const auto* pair = std::any_cast<QVariantList>(&notification.object);
    if (!pair || pair->size() < 2)
        return std::nullopt;
    return pair->at(1).toULongLong();
}

void cancelRequest(std::shared_ptr<HTTPRequestOperation>& request)
{
    if (const auto running = std::exchange(request, {}))
        running->cancel();
}

} // namespace

PersonHomeRelations::PersonHomeRelations(std::uint64_t uid, bool ownPage, UIViewController* page, std::function<void()> changed)
    : m_uid(uid)
    , m_ownPage(ownPage)
    , m_page(page)
    , m_changed(std::move(changed))
    , m_alerts(SimpleAlertController::create())
{
    observeNotices();
}

PersonHomeRelations::~PersonHomeRelations()
{
    *m_alive = false;
    cancelRequest(m_statusRequest);
    cancelRequest(m_checkRequest);
    cancelRequest(m_visitRequest);
    cancelRequest(m_actionRequest);
    cancelRequest(m_lovedRequest);
    cancelRequest(m_loveChangeRequest);
}

void PersonHomeRelations::takeSummary(const YbQXPeopleHomePageInfo& summary)
{
    m_state.hasSummary = true;
    m_state.followCount = summary.follow_count;
    m_state.fansCount = summary.fans_count;
    m_state.following = summary.is_following == 1;
    m_changed();
}

void PersonHomeRelations::refresh()
{
    if (m_ownPage) {
        requestFirstBlackListed();
        return;
    }
    if (const auto weibo = relationsWeibo()) {
        cancelRequest(m_statusRequest);
        // Each request is this object's and is cancelled with it, so its block finds it alive.
        m_statusRequest = weibo->netReqEntpWbStatusWithUserID(
            m_uid, [this](const WeiboHomePage::OperationPtr&, const QString&, bool success, const QVariant& result) {
                m_statusRequest.reset();
                if (!success)
                    return;
                m_state.status = result.toLongLong();
                m_changed();
            });
    }
    if (const auto sns = SNSInterfaceInstance::singleton()) {
        cancelRequest(m_checkRequest);
        m_checkRequest = sns->netReqKivCheckInBlackListwithUserID(
            m_uid, [this](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& result) {
                m_checkRequest.reset();
                if (!success)
                    return;
                m_state.blocked = result.toInt() != 0;
                m_changed();
            });
    }
    requestSecretlyLoved();
}

void PersonHomeRelations::requestSecretlyLoved()
{
    // A change on its way answers for itself; a list asked before it would undo what it shows.
    if (m_loveChangeRequest)
        return;
    cancelRequest(m_lovedRequest);
    m_lovedRequest = RelationScreens::current()->requestSecretlyLoved([this](const QList<std::uint64_t>& uids) {
        m_lovedRequest.reset();
        m_state.secretlyLoved = uids.contains(m_uid);
        m_changed();
    });
}

void PersonHomeRelations::markVisitOnce()
{
    if (m_ownPage || m_visitMarked)
        return;
    const auto weibo = relationsWeibo();
    if (!weibo)
        return;
    m_visitMarked = true;
    m_visitRequest = weibo->netReqEntpWbMarkVisitHomepageWithUserID(
        m_uid, [this](const WeiboHomePage::OperationPtr&, const QString&, bool, const QVariant&) { m_visitRequest.reset(); });
}

void PersonHomeRelations::observeNotices()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    sns->userMakeANewFollowAddObserver(m_observers, [this](const platform::Notification& notification) {
        if (const auto uid = noticeUid(notification))
            followChanged(*uid, true);
    });
    sns->userRemoveAFollowAddObserver(m_observers, [this](const platform::Notification& notification) {
        if (const auto uid = noticeUid(notification))
            followChanged(*uid, false);
    });
    sns->userHasANewBlackListMemberAddObserver(m_observers, [this](const platform::Notification& notification) {
        if (const auto uid = noticeUid(notification))
            blackListChanged(*uid, true);
    });
    sns->userRemoveABlackListMemberAddObserver(m_observers, [this](const platform::Notification& notification) {
        if (const auto uid = noticeUid(notification))
            blackListChanged(*uid, false);
    });
}

void PersonHomeRelations::followChanged(std::uint64_t uid, bool followed)
{
    if (m_ownPage) {
        // The login user's own follows: any user followed or dropped moves the count.
        if (uid == m_uid)
            return;
        if (followed)
            ++m_state.followCount;
        else if (m_state.followCount > 0)
            --m_state.followCount;
        m_changed();
        return;
    }
    // A second notice of the same change must not count twice.
    if (uid != m_uid || m_state.following == followed)
        return;
    m_state.following = followed;
    if (followed)
        ++m_state.fansCount;
    else if (m_state.fansCount > 0)
        --m_state.fansCount;
    if (m_state.status)
        m_state.status = followed ? (*m_state.status | 1) : (*m_state.status & ~std::int64_t(1));
    m_changed();
}

void PersonHomeRelations::requestFirstBlackListed()
{
    cancelRequest(m_checkRequest);
    m_checkRequest = RelationScreens::current()->requestFirstBlackListed(kBlackListPreviewCount, [this](const QList<std::uint64_t>& uids) {
        m_checkRequest.reset();
        m_state.firstBlackListed = uids;
        m_changed();
    });
}

void PersonHomeRelations::blackListChanged(std::uint64_t uid, bool added)
{
    if (m_ownPage) {
        requestFirstBlackListed();
        return;
    }
    if (uid != m_uid)
        return;
    m_state.blocked = added;
    m_changed();
}

void PersonHomeRelations::askThen(const char* messageKey, const char* yesKey, const char* noKey,
                                  std::function<void()> then)
{
    const std::weak_ptr<bool> alive = m_alive;
    m_alerts->openUserYesOrNoChoiceAlert(relationText("Common_msg_Title"), relationText(messageKey), relationText(yesKey),
                                         relationText(noKey), QVariant(),
                                         [alive, then = std::move(then)](const QVariant&) {
                                             if (alive.lock())
                                                 then();
                                         },
                                         {});
}

void PersonHomeRelations::toggleFollow()
{
    if (m_ownPage || !CommonMethods::isNetworkAvaible(true))
        return;
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    if (!m_state.following) {
        // The chooser follows and its request tells everyone, this page included.
        if (UIViewController* chooser = sns->createSelectSubGroupViewControllerWithUid(m_uid, {}))
            zq_pushViewController(m_page, chooser, true);
        return;
    }
    askThen("YbQXVwCtrlPeopleHome_alert_Text_SureCancelFocus", "YbQXVwCtrlPeopleHome_alert_Btn_CancelFocus",
            "YbQXVwCtrlPeopleHome_alert_Btn_NextTimeCancelFocus", [this] { unfollow(); });
}

void PersonHomeRelations::unfollow()
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const std::uint64_t uid = m_uid;
    cancelRequest(m_actionRequest);
    m_actionRequest = sns->netReqEntpWbShiftFollowRelation(
        0, {uid}, [this, uid](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant&) {
            m_actionRequest.reset();
            if (!success) {
                NotifyHUD::presentErrorNotify(errorText);
                return;
            }
            // The friend groups lose the user too; that asks the friend service and blocks.
            dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [uid] {
                if (const auto friends = SNSInterfaceInstance::singleton())
                    friends->delFriend(uid);
            });
            NotifyHUD::presentHintNotify(relationText("YbQXVwCtrlPeopleHome_hub_Msg_CancelFocusSucceed"));
        });
}

void PersonHomeRelations::toggleBlackList()
{
    if (m_ownPage || !m_state.blocked || !CommonMethods::isNetworkAvaible(true))
        return;
    if (*m_state.blocked) {
        shiftBlackList(false);
        return;
    }
    askThen("PersonChatManageViewController_alert_Msg_MoveBlack", "Common_msg_Confirm", "Common_msg_Cancel",
            [this] { shiftBlackList(true); });
}

void PersonHomeRelations::shiftBlackList(bool add)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    cancelRequest(m_actionRequest);
    // A success posts the black-list notice, which sets the state here.
    m_actionRequest = sns->netReqKivShiftBlackListRelation(
        add ? 1 : 0, m_uid,
        [this, add](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant&) {
            m_actionRequest.reset();
            if (!success) {
                NotifyHUD::presentErrorNotify(errorText);
                return;
            }
            NotifyHUD::presentHintNotify(add ? relationText("PersonChatManageViewController_hub_Msg_MoveBlackSucceed")
                                             : relationText("PersonChatManageViewController_hub_Msg_RemoveBlackSucceed"));
        });
}

void PersonHomeRelations::toggleSecretLove()
{
    if (m_ownPage || !m_state.secretlyLoved || m_loveChangeRequest || !CommonMethods::isNetworkAvaible(true))
        return;
    if (*m_state.secretlyLoved) {
        askThen("YbQXVwCtrlPeopleSecretMgr_alert_Msg_SureCancelLoveTa", "Common_msg_Confirm", "Common_msg_Cancel",
                [this] { sendSecretLove(false); });
        return;
    }
    askThen("PersonHomeViewController_alert_Msg_SureSecretLove", "Common_msg_Confirm", "Common_msg_Cancel",
            [this] { sendSecretLove(true); });
}

void PersonHomeRelations::sendSecretLove(bool love)
{
    const auto sns = SNSInterfaceInstance::singleton();
    // A second yes (two questions answered) finds the first change on its way or done.
    if (!sns || m_loveChangeRequest || m_state.secretlyLoved == love)
        return;
    cancelRequest(m_lovedRequest);
    m_loveChangeRequest = sns->netReqKivSecretLoveRelation(
        love ? 1 : 0, m_uid,
        [this, love](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant&) {
            m_loveChangeRequest.reset();
            if (!success) {
                NotifyHUD::presentErrorNotify(errorText);
                return;
            }
            m_state.secretlyLoved = love;
            m_changed();
            NotifyHUD::presentHintNotify(relationText(love ? "PersonHomeViewController_hub_Msg_SecretLoveSucceed"
                                                           : "YbQXVwCtrlPeopleSecretMgr_hub_Msg_CancelLoveSucceed"));
        });
}
