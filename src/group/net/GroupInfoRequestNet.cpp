#include "group/net/GroupInfoRequestNet.h"

#include "group/core/GroupReplies.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupRequestOperationManager.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/ReplyLists.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/HTTPResponseSerializer.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QJsonDocument>

using group_replies::decodeSearchResultArr;
using group_replies::number32;
using group_replies::praseDiscussionInfo;
using group_replies::praseDiscussionList;
using group_replies::praseDiscussionMemberList;
using group_replies::praseGroupInfo;
using group_replies::praseGroupMemberListForGid;
using group_replies::prasePersonalGroup;
using group_replies::text;

namespace {

using OperationPtr = BaseHTTPRequestOperationManager::OperationPtr;

template <typename Record>
QVariant listObject(const QList<std::shared_ptr<Record>>& list)
{
    return QVariant::fromValue(list);
}

// The result of a finished request, or of the error that replaced it.
std::shared_ptr<RequestResult> outcome(const OperationPtr& operation, const std::optional<platform::Error>& error)
{
    if (!operation || error) {
        auto result = std::make_shared<RequestResult>();
        result->setDwRetCode(error ? error->code : 0);
        result->setHintMessage(GroupInfoRequestNet::localizedStringWithError(error));
        return result;
    }
    return RequestResult::requestResultWithHTTPRequestOperation(operation.get());
}

QVariantMap replyObject(const OperationPtr& operation)
{
    return operation ? operation->responseObject().toMap() : QVariantMap();
}

QVariantMap decoded(const std::shared_ptr<RequestResult>& result)
{
    return QJsonDocument::fromJson(result->strRetContent().toUtf8()).toVariant().toMap();
}

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// A list call ("groups" of the reply): the mapped list on 200 when it is not empty, else the
// hint. With `notFoundIsNone`, a 404 is a 200 without a list. A 200 whose "groups" is not a
// list of objects fails with 3840 and the hint: read as no groups it would wipe the kind's
// stored list.
std::shared_ptr<RequestResult> listResult(const OperationPtr& operation, const std::optional<platform::Error>& error,
                                          const std::function<QList<GroupInfoPtr>(const QVariantList&)>& map,
                                          const QString& failure, bool notFoundIsNone)
{
    auto result = outcome(operation, error);
    if (notFoundIsNone && result->dwRetCode() == 404) {
        auto none = std::make_shared<RequestResult>();
        none->setDwRetCode(200);
        return none;
    }
    if (result->dwRetCode() != 200) {
        if (!error)
            result->setHintMessage(failure);
        return result;
    }
    const QVariant listed = replyObject(operation).value(QStringLiteral("groups"));
    QString fault;
    if (!reply_lists::objectsOf(listed, group_replies::kGroupEntry, &fault)) {
        LOG_WARN("%@ does not read: %@", failure, fault);
        result->setDwRetCode(JSONResponseSerializer::kParseErrorCode);
        result->setHintMessage(failure);
        return result;
    }
    const QList<GroupInfoPtr> groups = map(listed.toList());
    if (!groups.isEmpty())
        result->setExtendObject(listObject(groups));
    return result;
}

} // namespace

GroupInfoRequestNet& GroupInfoRequestNet::instance()
{
    static GroupInfoRequestNet net;
    return net;
}

void GroupInfoRequestNet::createNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    if (m_manager)
        return;
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    const QString host = zq_fileConfigKivCurrentVersionApiURL(config.kivApiAttributes()).toMap().value(QStringLiteral("main")).toString();
    m_manager = std::make_shared<GroupRequestOperationManager>(BaseHTTPRequestOperationManager::baseURLFromHost(host));
    if (const auto timeout = zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes()); timeout > 0)
        m_manager->requestSerializer().setTimeoutInterval(static_cast<double>(timeout));
}

void GroupInfoRequestNet::deleteNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    m_manager.reset();
}

std::shared_ptr<GroupRequestOperationManager> GroupInfoRequestNet::manager() const
{
    std::lock_guard lock(m_mutex);
    return m_manager;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getGroupList()
{
    const auto rest = manager();
    if (!rest)
        return nullptr;
    std::optional<platform::Error> error;
    std::shared_ptr<RequestResult> result = rest->getGroupList(&error);
    if (!result) {
        result = outcome(nullptr, error);
        return result;
    }
    if (result->dwRetCode() != 200) {
        result->setHintMessage(localized("GroupRequestNet_failed_to_get_group_members"));
        return result;
    }
    const QList<GroupInfoPtr> groups = prasePersonalGroup(decoded(result).value(QStringLiteral("groups")).toList());
    if (!groups.isEmpty())
        result->setExtendObject(listObject(groups));
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getDeptGroupList()
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getDeptGroupList(&error);
    return listResult(operation, error, prasePersonalGroup, QStringLiteral("获取部门群列表失败"), true);
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getClassGroupList()
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getClassGroupList(&error);
    return listResult(operation, error, prasePersonalGroup, QStringLiteral("获取班级群列表失败"), true);
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getDiscussionGroupList()
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getDiscussionGroupList(&error);
    return listResult(operation, error, praseDiscussionList, QStringLiteral("获取讨论组列表失败"), false);
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getGroupInfo(quint32 gid)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getGroupInfo(gid, &error);
    auto result = outcome(operation, error);
    if (result->dwRetCode() == 200)
        result->setExtendObject(QVariant::fromValue(praseGroupInfo(replyObject(operation))));
    else if (!error)
        result->setHintMessage(text(replyObject(operation), QStringLiteral("msg")));
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getDiscussionGroupInfo(quint32 gid)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getDiscussionGroupInfo(gid, &error);
    auto result = outcome(operation, error);
    if (result->dwRetCode() == 200)
        result->setExtendObject(QVariant::fromValue(praseDiscussionInfo(replyObject(operation))));
    else if (!error)
        result->setHintMessage(text(replyObject(operation), QStringLiteral("msg")));
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getDiscussionGroupMemberList(quint32 gid)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getDiscussionMemberList(gid, &error);
    auto result = outcome(operation, error);
    if (result->dwRetCode() == 200) {
        result->setExtendObject(listObject(
            praseDiscussionMemberList(replyObject(operation).value(QStringLiteral("members")).toList(), gid)));
    } else if (!error) {
        result->setHintMessage(text(replyObject(operation), QStringLiteral("msg")));
    }
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getGroupMemBerGrade(quint32 gid, quint64 uid)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->getGroupMemBerGrade(gid, uid, &error);
    auto result = outcome(operation, error);
    if (result->dwRetCode() != 200) {
        if (!error)
            result->setHintMessage(QStringLiteral("获取群成员权限失败"));
        return result;
    }
    const QVariantList members = QJsonDocument::fromJson(result->strRetContent().toUtf8()).toVariant().toList();
    if (!members.isEmpty()) {
        const QList<GroupMemberInfoPtr> mapped = praseGroupMemberListForGid(gid, {members.first()}, {});
        mapped.first()->dwUpdateTime = 0; // the member record of this call carries no update time
        result->setExtendObject(QVariant::fromValue(mapped.first()));
    }
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getGroupMemberList(quint32 gid)
{
    return getGroupMemberList(gid, GroupMemberDao::instance().getGroupMemberLastUpdateTime(QString::number(gid)));
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::getGroupMemberList(quint32 gid, quint32 updateTime)
{
    const auto rest = manager();
    if (!rest)
        return nullptr;
    std::optional<platform::Error> error;
    std::shared_ptr<RequestResult> result = rest->getGroupMemberList(gid, updateTime, &error);
    if (!result)
        return outcome(nullptr, error);
    if (result->dwRetCode() != 200) {
        result->setHintMessage(QStringLiteral("增量获取群成员列表失败"));
        return result;
    }
    const QVariantMap joined = decoded(result);
    result->setExtendObject(listObject(praseGroupMemberListForGid(gid, joined.value(QStringLiteral("updatemember")).toList(),
                                                                  joined.value(QStringLiteral("deletemember")).toList())));
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::searchGroup(quint32 gid, const QString& keyword, qint64 start,
                                                                qint64 size)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->searchGroup(gid, keyword, start, size, &error);
    auto result = outcome(operation, error);
    if (error) {
        // The search words its errors apart.
        result->setHintMessage(error->code == 404 ? localized("AddGroupViewController_showHUD_progress_no_result")
                               : error->code == 0 ? QStringLiteral("网络通信错误")
                                                  : QStringLiteral("错误"));
        return result;
    }
    if (result->dwRetCode() == 200) {
        result->setExtendObject(
            listObject(decodeSearchResultArr(replyObject(operation).value(QStringLiteral("groups")).toList())));
    } else {
        result->setHintMessage(QStringLiteral("模糊搜索群组失败"));
    }
    return result;
}

void GroupInfoRequestNet::searchGroup(quint32 gid, const QString& keyword, const SearchSuccess& success,
                                      const Failure& failure)
{
    m_start = 0;
    searchPage(gid, keyword, false, success, failure);
}

void GroupInfoRequestNet::searchGroupMore(quint32 gid, const QString& keyword, const SearchSuccess& success,
                                          const Failure& failure)
{
    m_start += kSearchPageSize;
    searchPage(gid, keyword, true, success, failure);
}

void GroupInfoRequestNet::searchPage(quint32 gid, const QString& keyword, bool nextPage, const SearchSuccess& success,
                                     const Failure& failure)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [this, gid, keyword, nextPage, success, failure] {
        const bool signedIn = static_cast<bool>(manager());
        const auto result = searchGroup(gid, keyword, m_start.load(), kSearchPageSize);
        dispatch_async_counted(platform::DispatchQueue::main(), [signedIn, nextPage, result, success, failure] {
            if (result->dwRetCode() == 200) {
                const QList<GroupInfoPtr> groups = result->extendObject().value<QList<GroupInfoPtr>>();
                if (success)
                    success(groups, groups.size() >= kSearchPageSize);
            } else if (nextPage && result->dwRetCode() == 404) {
                if (success)
                    success({}, false);
            } else if (failure) {
                failure(signedIn ? result->hintMessage() : QStringLiteral("模糊搜索群组失败"));
            }
        });
    });
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::createDiscussionGroup(const QString& name, const QList<quint64>& uids)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->createDiscussionGroup(name, uids, &error);
    auto result = outcome(operation, error);
    if (error || result->dwRetCode() != 201)
        return result;
    auto discussion = std::make_shared<GroupInfo>();
    discussion->dwType = GroupInfo::kDiscussionCategory;
    discussion->dwGid = number32(replyObject(operation), QStringLiteral("gid"));
    discussion->strName = name;
    discussion->dwMemberNum = static_cast<quint64>(uids.size());
    discussion->bIsAlreadyJoin = true;
    const auto info = getDiscussionGroupInfo(discussion->dwGid);
    if (info->dwRetCode() == 200) {
        const auto fetched = info->extendObject().value<GroupInfoPtr>();
        discussion->spell1 = fetched->spell1;
        discussion->spell2 = fetched->spell2;
    }
    result->setExtendObject(QVariant::fromValue(discussion));
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::addToDiscussionGroup(quint32 gid, const QList<quint64>& uids)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    auto result = outcome(rest->addToDiscussionGroup(gid, uids, &error), error);
    if (error) {
        result->setHintMessage(error->code == 409 ? localized("AddrBookForSelectViewController_showHUD_full")
                                                  : localized("AddrBookForSelectViewController_showHUD_add_failure"));
    }
    return result;
}

std::shared_ptr<RequestResult> GroupInfoRequestNet::removeFromDiscussionGroup(quint32 gid, const QList<quint64>& uids)
{
    const auto rest = manager();
    if (!rest)
        return std::make_shared<RequestResult>();
    std::optional<platform::Error> error;
    return outcome(rest->removeFromDiscussionGroup(gid, uids, &error), error);
}

void GroupInfoRequestNet::createGroup(const QString& name, const QString& desc, quint32 joinPerm,
                                      const CreateSuccess& success, const Failure& failure)
{
    const auto rest = manager();
    if (!rest)
        return;
    std::optional<platform::Error> error;
    const OperationPtr operation = rest->createGroup(name, desc, joinPerm, &error);
    const std::optional<HTTPResponse> response = operation ? operation->response() : std::nullopt;
    if (error || !response || response->statusCode != 201) {
        // A refusal without an error is reported too, so a waiting screen hears of it.
        if (failure) {
            failure(error && error->code == 406 ? localized("CreateGroupViewController_hub_Msg_AllowTenGroup")
                                                : localized("CreateGroupViewController_hub_Msg_CreatGroupFailed"));
        }
        return;
    }
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = number32(replyObject(operation), QStringLiteral("gid"));
    group->dwCreatorId = CurUserInfo::instance().qwUid();
    group->dwType = GroupRequestOperationManager::kCreatedCategory;
    group->strName = name;
    group->strIntroduction = desc;
    group->dwJoinPerm = joinPerm;
    group->bIsAlreadyJoin = true;
    const auto info = getGroupInfo(group->dwGid);
    if (info->dwRetCode() == 200) {
        const auto fetched = info->extendObject().value<GroupInfoPtr>();
        group->spell1 = fetched->spell1;
        group->spell2 = fetched->spell2;
    }
    if (success)
        success(group);
}

QString GroupInfoRequestNet::localizedStringWithError(const std::optional<platform::Error>& error)
{
    switch (error ? error->code : 0) {
    case 0:
        return QStringLiteral("网络通信异常");
    case 401:
        return QStringLiteral("未登录或会话过期");
    case 403:
        return QStringLiteral("没有权限访问");
    case 404:
        return QStringLiteral("不存在");
    case 405:
        return QStringLiteral("参数超出允许范围");
    case 500:
        return QStringLiteral("执行失败");
    default:
        return QStringLiteral("错误");
    }
}
