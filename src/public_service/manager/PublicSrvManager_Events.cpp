// The account events of the messaging layer: unsubscribed (5002, 5012), subscribed (5013), data,
// avatar and menu changed (5020, 5021, 5023) and deregistered (5022).
#include "public_service/manager/PublicSrvManager.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/net/PublicSrvRequestNet.h"

#include "foundation/category/ImageCacheExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace {

void postEvent(std::uint32_t code, const QVariant& data = {})
{
    UiNotification event = UiNotification::initWithCode(code, 200);
    event.setExData(data);
    event.postNotification();
}

std::uint64_t ownerOf(const QString& pspid)
{
    PublicSrvInfo probe;
    probe.pspid = pspid;
    return probe.pspidNumber();
}

} // namespace

void PublicSrvManager::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event)
        return;
    const QString pspid = event->exData().toString();
    switch (event->dwTypeCode()) {
    case kUnsubscribedEvent:
    case kUnsubscribedElsewhereEvent:
        handleUnsubscribed(pspid);
        break;
    case kSubscribedEvent:
        handleSubscribed(pspid);
        break;
    case kDataChangeEvent:
        handlePublicDataChangeWithPspid(pspid);
        break;
    case kAvatarChangeEvent:
        handlePublicAvatarChangeWithPspid(pspid);
        break;
    case kDeregisterEvent:
        handlePublicLogoutWithPspid(pspid);
        break;
    case kMenuChangeEvent:
        handlePublicMenuChangeWithPspid(pspid);
        break;
    default:
        break;
    }
}

void PublicSrvManager::handleUnsubscribed(const QString& pspid)
{
    // The stored record is read now, on the posting thread: a synchronisation posts this before
    // it rewrites the store, and the history is deleted under the account's stored type.
    PublicSrvInfoDao& store = PublicSrvInfoDao::instance();
    const std::optional<QVariantMap> stored = store.recordsForIdentification(ownerOf(pspid));
    std::optional<PublicSrvInfo> known;
    if (stored && stored->contains(QStringLiteral("pspid")))
        known = PublicSrvInfo::initWithDictionary(*stored);
    else
        known = publicInfoFromCache(pspid);
    const std::weak_ptr<PublicSrvManager> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, pspid, known] {
        const auto self = weak.lock();
        if (!self)
            return;
        const std::optional<PublicSrvInfo> info = known ? known : self->getPublicInfoWithPSPid(pspid);
        if (!info)
            return;
        PublicSrvDao::instance().deleteAllMsgWithPspid(pspid, quint32(info->type));
        if (!PublicSrvInfoDao::instance().removeRecordForIdentification(ownerOf(pspid)))
            LOG_ERROR(u"公众号记录删除失败:%@", pspid);
        self->removePublicInfoCacheWithPSPid(pspid);
        self->removePublicMenuCacheWithPSPid(pspid);
    });
}

void PublicSrvManager::handleSubscribed(const QString& pspid)
{
    if (const std::optional<PublicSrvInfo> info = getPublicInfoWithPSPid(pspid)) {
        setPublicInfoToCache(*info);
        if (!PublicSrvInfoDao::instance().addRecords(info->convertToDictionary(), info->pspidNumber()))
            LOG_ERROR(u"公众号信息保存失败:%@", pspid);
    }
    const std::weak_ptr<PublicSrvManager> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, pspid] {
        if (const auto self = weak.lock())
            self->synchronizePublicMenu(pspid);
    });
}

void PublicSrvManager::handlePublicDataChangeWithPspid(const QString& pspid)
{
    const auto manager = netManager();
    if (const std::optional<QVariantMap> reply = manager ? manager->getPublicInfoWithPSPid(pspid) : std::nullopt)
        setPublicInfoToCache(savePublicInfoWithNSDictionary(*reply));
    postEvent(kDataRefreshedEvent);
}

void PublicSrvManager::handlePublicAvatarChangeWithPspid(const QString& pspid)
{
    // The image cache keeps the logos under the texts of their addresses, on disk and in memory.
    PublicSrvInfo info;
    info.pspid = pspid;
    if (const auto images = ImageCacheFiles::shared()) {
        for (const unsigned size : {100u, 40u})
            images->removeImageForKey(info.getPublicSrvAvatarWithSize(size));
    }
    postEvent(kAvatarRefreshedEvent);
}

void PublicSrvManager::handlePublicLogoutWithPspid(const QString& pspid)
{
    constexpr std::int64_t kDeregistered = 4;
    if (!PublicSrvInfoDao::instance().updateRecord(QVariant::fromValue<qlonglong>(kDeregistered), QStringLiteral("accountStatus"), ownerOf(pspid)))
        LOG_ERROR(u"公众号注销状态保存失败:%@", pspid);
    {
        std::lock_guard lock(m_mutex);
        if (const auto cached = m_publicInfoCache.find(pspid); cached != m_publicInfoCache.end())
            cached->accountStatus = kDeregistered;
    }
    postEvent(kDeregisteredEvent, pspid);
}

void PublicSrvManager::handlePublicMenuChangeWithPspid(const QString& pspid)
{
    const PublicSrvMenuList menu = synchronizePublicMenu(pspid);
    // With the account: an open chat shows only its own account's menu.
    postEvent(kMenuRefreshedEvent,
              QVariantMap{{QStringLiteral("pspid"), pspid}, {QStringLiteral("list"), QVariant::fromValue(menu)}});
}
