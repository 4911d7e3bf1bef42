#include "group/core/GroupInterface.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace {

QUrl groupServiceURL()
{
    const ZqBaseFileConfigManager& config = ZqBaseFileConfigManager::shareManager();
    const QVariantMap hosts = zq_fileConfigKivCurrentVersionApiURL(config.kivApiAttributes()).toMap();
    return BaseHTTPRequestOperationManager::baseURLFromHost(hosts.value(QStringLiteral("main")).toString());
}

// GETs a group or discussion record; the reply's fields as far as the messages read them.
std::shared_ptr<RequestResult> fetchRecord(const QString& path, quint64 gid, quint32 category)
{
    BaseHTTPRequestOperationManager manager(groupServiceURL());
    const BaseHTTPRequestOperationManager::HeaderBlock cookie = [](const HTTPHeaderFields& fields) {
        return CurUserInfo::instance().sessionCookieProperties(fields);
    };
    std::optional<platform::Error> error;
    const auto operation = manager.GETSynchronous(path, QVariantMap{{QStringLiteral("gid"), QVariant::fromValue(gid)}},
                                                  cookie, &error);
    auto result = RequestResult::requestResultWithHTTPRequestOperation(operation.get());
    if (error) {
        LOG_WARN("%@ of %@ failed: %@", path, gid, error->localizedDescription());
        return result;
    }
    const QVariantMap reply = operation->responseObject().toMap();
    if (result->dwRetCode() != 200 || !reply.contains(QStringLiteral("gid")))
        return result;
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = static_cast<quint32>(reply.value(QStringLiteral("gid")).toLongLong());
    group->dwType = category != 0 ? category : static_cast<quint32>(reply.value(QStringLiteral("category")).toLongLong());
    group->strName = reply.value(QStringLiteral("gname")).toString();
    result->setExtendObject(QVariant::fromValue(group));
    return result;
}

} // namespace

void GroupInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kGroupInterface, [] { return std::make_shared<GroupInterface>(); });
}

std::shared_ptr<GroupInterface> GroupInterface::singleton()
{
    return std::dynamic_pointer_cast<GroupInterface>(InterfaceFactory::factory().groupInterface());
}

std::shared_ptr<RequestResult> GroupInterface::getGroupInfo(quint64 gid)
{
    return fetchRecord(QStringLiteral("/group/info"), gid, 0);
}

std::shared_ptr<RequestResult> GroupInterface::getDiscussionGroupInfo(quint64 gid)
{
    return fetchRecord(QStringLiteral("/discussion/info"), gid, GroupInfo::kDiscussionCategory);
}

GroupMemberInfoPtr GroupInterface::getGroupMemberByID(const QString& /*gid*/, quint64 /*uid*/)
{
    return nullptr;
}

QList<GroupInfoPtr> GroupInterface::getAllGroupInfoList()
{
    std::lock_guard lock(m_groupsMutex);
    return m_groups;
}

GroupInfoPtr GroupInterface::getGroupInfoByStrGidOnMain(const QString& gid)
{
    return getGroupInfoByStrGid(gid);
}

GroupInfoPtr GroupInterface::getGroupInfoByStrGid(const QString& gid)
{
    std::lock_guard lock(m_groupsMutex);
    return m_groupsByKey.value(gid);
}

void GroupInterface::saveGroupInfo(const GroupInfoPtr& group)
{
    if (!group)
        return;
    const QString gid = group->stringGid();
    std::lock_guard lock(m_groupsMutex);
    GroupInfoPtr& stored = m_groupsByKey[gid];
    if (stored)
        m_groups.replace(m_groups.indexOf(stored), group);
    else
        m_groups.append(group);
    stored = group;
}

void GroupInterface::searchGroupListByKeyWord(const QString&, SearchCompletion completeBlock)
{
    if (completeBlock)
        platform::DispatchQueue::main()->async([completeBlock] { completeBlock(std::nullopt); });
}

void GroupInterface::delGroup(const QString& gid, qint32)
{
    std::lock_guard lock(m_groupsMutex);
    if (const GroupInfoPtr stored = m_groupsByKey.take(gid))
        m_groups.removeOne(stored);
}
