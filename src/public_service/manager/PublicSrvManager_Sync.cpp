// The followed list: fetched from the platform, written over the store, the compulsory accounts
// subscribed and every account logged into over IM.
#include "public_service/manager/PublicSrvManager.h"

#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/manager/PublicSrvImLink.h"
#include "public_service/net/PublicSrvRequestNet.h"

#include "foundation/event/UiNotification.h"

#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QSet>

namespace {

constexpr std::int64_t kWholeList = 2147483647;

} // namespace

void PublicSrvManager::synchronizePublicListFromNetWorkAndLogin()
{
    std::lock_guard synchronizing(m_synchronizeMutex);
    const Accounts accounts = synchronizePublicList(getPublicListFromNetWork());
    subcribeCompulsivePublic();
    if (const auto link = imLink()) {
        for (const PublicSrvInfo& info : accounts)
            link->loginPublicService(info.pspid, PublicSrvImLink::kPublicServiceGroupType);
    }
}

std::optional<PublicSrvManager::Accounts> PublicSrvManager::getPublicListFromNetWork()
{
    const auto manager = netManager();
    return manager ? manager->getPublicListWithType(0, 1, kWholeList, 0) : std::nullopt;
}

PublicSrvManager::Accounts PublicSrvManager::synchronizePublicList(const std::optional<Accounts>& fetched)
{
    // Two runs would interleave their delete-all and rewrite and lose the local settings.
    std::lock_guard synchronizing(m_synchronizeMutex);
    if (!fetched) {
        finishSynchronisation(SynchronizeFailed);
        return getPublicListFromLocalized();
    }
    m_synchronizeStatus = Synchronizing;
    syncDeletedPublicListFromOtherDevice(*fetched);

    QHash<std::uint64_t, QVariantMap> stored;
    for (const KeyValueDao::OwnerRecords& owner : PublicSrvInfoDao::instance().allRecords())
        stored.insert(owner.first, owner.second);
    Accounts accounts = *fetched;
    for (PublicSrvInfo& info : accounts)
        carryLocalSettings(info, stored.value(info.pspidNumber()));

    if (!rewriteStore(accounts)) {
        finishSynchronisation(SynchronizeFailed);
        return getPublicListFromLocalized();
    }
    removeAllPublicCache();
    for (const PublicSrvInfo& info : accounts)
        setPublicInfoToCache(info);
    finishSynchronisation(Synchronized);
    return accounts;
}

bool PublicSrvManager::rewriteStore(const Accounts& fetched)
{
    PublicSrvInfoDao& store = PublicSrvInfoDao::instance();
    const auto queue = store.queue();
    if (!queue)
        return false;
    const platform::Status written = queue->inTransaction([&](DbConnection&, bool& rollback) {
        for (const std::uint64_t owner : store.allIdentification()) {
            if (!store.removeRecordForIdentification(owner)) {
                rollback = true;
                return;
            }
        }
        for (const PublicSrvInfo& info : fetched) {
            if (!store.addRecords(info.convertToDictionary(), info.pspidNumber())) {
                rollback = true;
                return;
            }
        }
    });
    if (!written) {
        LOG_ERROR(u"公众号列表保存失败:%@", written.error().localizedDescription());
        return false;
    }
    return true;
}

void PublicSrvManager::finishSynchronisation(SynchronizeStatus status)
{
    m_synchronizeStatus = status;
    platform::NotificationCenter::defaultCenter().post(status == Synchronized ? kSynchronizeListFinished
                                                                              : kSynchronizeListFailed);
}

void PublicSrvManager::syncDeletedPublicListFromOtherDevice(const Accounts& fetched)
{
    // By the whole account id: a followed account whose type changed is still followed.
    QSet<QString> followed;
    for (const PublicSrvInfo& info : fetched)
        followed.insert(info.pspid);
    for (const PublicSrvInfo& info : getPublicListFromLocalized()) {
        if (followed.contains(info.pspid))
            continue;
        UiNotification event = UiNotification::initWithCode(kUnsubscribedEvent, 200);
        event.setExData(info.pspid);
        event.postNotification();
    }
}

void PublicSrvManager::subcribeCompulsivePublic()
{
    const auto manager = netManager();
    const std::optional<Accounts> compulsory =
        manager ? manager->getDefaultPublicListWithType(0, kWholeList, 0) : std::nullopt;
    const auto link = imLink();
    if (!compulsory || !link)
        return;
    for (const PublicSrvInfo& info : *compulsory) {
        if (info.subway == 2)
            link->subscribePublicService(info.pspid, PublicSrvImLink::kPublicServiceGroupType);
    }
}

PublicSrvManager::Accounts PublicSrvManager::getPublicListFromLocalized()
{
    Accounts accounts;
    for (const KeyValueDao::OwnerRecords& owner : PublicSrvInfoDao::instance().allRecords()) {
        if (owner.second.contains(QStringLiteral("pspid")))
            accounts.append(PublicSrvInfo::initWithDictionary(owner.second));
    }
    return accounts;
}
