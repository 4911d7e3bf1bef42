#include "public_service/manager/PublicSrvManager.h"

#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/manager/PublicSrvImLink.h"
#include "public_service/net/PublicSrvRequestNet.h"

#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <algorithm>

std::shared_ptr<PublicSrvManager> PublicSrvManager::instance()
{
    static const std::shared_ptr<PublicSrvManager> manager = [] {
        auto made = std::make_shared<PublicSrvManager>();
        made->observeEvents();
        return made;
    }();
    return manager;
}

void PublicSrvManager::installAccounts()
{
    PublicSrvAccounts::install(instance());
}

void PublicSrvManager::observeEvents()
{
    const std::weak_ptr<PublicSrvManager> weak = weak_from_this();
    const auto handler = [weak](const platform::Notification& notification) {
        if (const auto self = weak.lock())
            self->handleNotify(notification);
    };
    for (const std::uint32_t code : {kUnsubscribedEvent, kUnsubscribedElsewhereEvent, kSubscribedEvent, kDataChangeEvent,
                                     kAvatarChangeEvent, kDeregisterEvent, kMenuChangeEvent})
        m_observers.addObserverExt(QString::number(code), handler);
    // The caches hold only what the store or the platform answers again.
    m_observers.addObserverExt(platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
                               [weak](const platform::Notification&) {
                                   if (const auto self = weak.lock())
                                       self->removeAllPublicCache();
                               });
}

// --- Lifecycle ---

void PublicSrvManager::createNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    if (!m_manager)
        m_manager = std::make_shared<PublicSrvRequestNet>();
}

void PublicSrvManager::deleteNetRequestmanager()
{
    setNetRequestmanager(nullptr);
}

void PublicSrvManager::setNetRequestmanager(std::shared_ptr<PublicSrvRequestNet> manager)
{
    std::lock_guard lock(m_mutex);
    m_manager = std::move(manager);
}

void PublicSrvManager::setImLink(std::shared_ptr<PublicSrvImLink> link)
{
    std::lock_guard lock(m_mutex);
    m_imLink = std::move(link);
}

std::shared_ptr<PublicSrvRequestNet> PublicSrvManager::netManager() const
{
    std::lock_guard lock(m_mutex);
    return m_manager;
}

std::shared_ptr<PublicSrvImLink> PublicSrvManager::imLink() const
{
    std::lock_guard lock(m_mutex);
    return m_imLink;
}

void PublicSrvManager::removeAllObject()
{
    removeAllPublicCache();
    m_synchronizeStatus = NotSynchronized;
}

void PublicSrvManager::removeAllPublicCache()
{
    std::lock_guard lock(m_mutex);
    m_publicInfoCache.clear();
    m_publicMenuCache.clear();
}

// --- Cached or fetched ---

template <typename Value>
void PublicSrvManager::cachedOrFetched(std::function<std::optional<Value>(const PublicSrvManager&)> cached,
                                       std::function<std::optional<Value>(PublicSrvManager&)> fetch,
                                       std::function<void(const Value&)> completion)
{
    if (completion) {
        if (const std::optional<Value> value = cached(*this)) {
            completion(*value);
            return;
        }
    }
    const std::weak_ptr<PublicSrvManager> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [weak, fetch = std::move(fetch), completion = std::move(completion)] {
                               const auto self = weak.lock();
                               if (!self)
                                   return;
                               const std::optional<Value> value = fetch(*self);
                               if (value && completion)
                                   dispatch_async_counted(platform::DispatchQueue::main(),
                                                          [completion, value = *value] { completion(value); });
                           });
}

// --- Records and switches ---

void PublicSrvManager::carryLocalSettings(PublicSrvInfo& info, const QVariantMap& stored)
{
    if (const QVariant receive = stored.value(QStringLiteral("needReceiveMsg")); receive.isValid() && !receive.toBool())
        info.needReceiveMsg = false;
    if (const QVariant time = stored.value(QStringLiteral("menuUpdateTime")); time.isValid())
        info.menuUpdateTime = time.toDouble();
    if (const QVariant menu = stored.value(QStringLiteral("menuJsonStr")); menu.isValid())
        info.menuJsonStr = menu.toString();
}

std::optional<PublicSrvInfo> PublicSrvManager::getPublicInfoWithPSPid(const QString& pspid)
{
    PublicSrvInfo probe;
    probe.pspid = pspid;
    const std::optional<QVariantMap> stored = PublicSrvInfoDao::instance().recordsForIdentification(probe.pspidNumber());
    if (stored && stored->contains(QStringLiteral("pspid")))
        return PublicSrvInfo::initWithDictionary(*stored);
    const auto manager = netManager();
    if (!manager)
        return std::nullopt;
    const std::optional<QVariantMap> reply = manager->getPublicInfoWithPSPid(pspid);
    if (!reply)
        return std::nullopt;
    return savePublicInfoWithNSDictionary(*reply);
}

PublicSrvInfo PublicSrvManager::savePublicInfoWithNSDictionary(const QVariantMap& reply)
{
    QVariantMap copy = reply;
    // The reply's status is the account's own state; a saved account counts as followed.
    if (const auto status = copy.constFind(QStringLiteral("status")); status != copy.constEnd()) {
        copy.insert(QStringLiteral("accountStatus"), status.value());
        copy.insert(QStringLiteral("status"), QStringLiteral("1"));
    }
    PublicSrvInfo info = PublicSrvInfo::initWithDictionary(copy);
    PublicSrvInfoDao& store = PublicSrvInfoDao::instance();
    carryLocalSettings(info, store.recordsForIdentification(info.pspidNumber()).value_or(QVariantMap()));
    if (!store.addRecords(info.convertToDictionary(), info.pspidNumber()))
        LOG_ERROR(u"公众号信息保存失败:%@", info.pspid);
    return info;
}

void PublicSrvManager::getPublicInfoWithPSPid(const QString& pspid, std::function<void(const PublicSrvInfo&)> completion)
{
    cachedOrFetched<PublicSrvInfo>(
        [pspid](const PublicSrvManager& self) { return self.publicInfoFromCache(pspid); },
        [pspid](PublicSrvManager& self) {
            std::optional<PublicSrvInfo> info = self.getPublicInfoWithPSPid(pspid);
            if (info)
                self.setPublicInfoToCache(*info);
            return info;
        },
        std::move(completion));
}

void PublicSrvManager::setPublicInfoToCache(const PublicSrvInfo& info)
{
    std::lock_guard lock(m_mutex);
    m_publicInfoCache.insert(info.pspid, info);
}

void PublicSrvManager::removePublicInfoCacheWithPSPid(const QString& pspid)
{
    std::lock_guard lock(m_mutex);
    m_publicInfoCache.remove(pspid);
}

std::optional<PublicSrvInfo> PublicSrvManager::publicInfoFromCache(const QString& pspid) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_publicInfoCache.constFind(pspid);
    return found == m_publicInfoCache.constEnd() ? std::nullopt : std::optional<PublicSrvInfo>(*found);
}

bool PublicSrvManager::isReceiveMsgWithPSPid(const QString& pspid)
{
    PublicSrvInfo probe;
    probe.pspid = pspid;
    const std::optional<QVariantMap> stored = PublicSrvInfoDao::instance().recordsForIdentification(probe.pspidNumber());
    if (!stored || !stored->contains(QStringLiteral("pspid")))
        return true;
    return PublicSrvInfo::initWithDictionary(*stored).needReceiveMsg;
}

void PublicSrvManager::setPublic(const QString& pspid, bool msgReceiveSwitch)
{
    PublicSrvInfo probe;
    probe.pspid = pspid;
    const std::uint64_t owner = probe.pspidNumber();
    dispatch_async_counted(platform::DispatchQueue::global(), [owner, msgReceiveSwitch] {
        if (!PublicSrvInfoDao::instance().updateRecord(msgReceiveSwitch ? 1 : 0, QStringLiteral("needReceiveMsg"), owner))
            LOG_ERROR(u"公众号接收开关保存失败:%@", QString::number(owner));
    });
    std::lock_guard lock(m_mutex);
    if (const auto cached = m_publicInfoCache.find(pspid); cached != m_publicInfoCache.end())
        cached->needReceiveMsg = msgReceiveSwitch;
}

// --- Menus ---

std::optional<QVariant> PublicSrvManager::getPublicMenuFromNetWork(const QString& pspid)
{
    const auto manager = netManager();
    return manager ? manager->getPublicMenuWithPSPid(pspid) : std::nullopt;
}

PublicSrvMenuList PublicSrvManager::synchronizePublicMenu(const QString& pspid)
{
    const double now = double(platform::Clock::shared().nowMSecsSinceEpoch()) / 1000.0;
    PublicSrvMenuList menu;
    const std::optional<QVariant> reply = getPublicMenuFromNetWork(pspid);
    const QVariantMap menuObject = reply ? reply->toMap() : QVariantMap();
    if (const QVariant buttons = menuObject.value(QStringLiteral("button")); buttons.isValid()) {
        PublicSrvInfo probe;
        probe.pspid = pspid;
        const QVariantMap settings{{QStringLiteral("menuJsonStr"), JSONRepresentationExt(buttons)},
                                   {QStringLiteral("menuUpdateTime"), now}};
        if (!PublicSrvInfoDao::instance().addRecords(settings, probe.pspidNumber()))
            LOG_ERROR(u"公众号菜单保存失败:%@", pspid);
        for (const QVariant& element : buttons.toList()) {
            if (std::optional<PublicSrvMenuModel> entry = PublicSrvMenuModel::fromJSON(element))
                menu.append(std::move(*entry));
        }
    }
    // An empty menu is cached too: later lookups answer it without asking the platform.
    setPublicMenuCache(menu, pspid);
    return menu;
}

void PublicSrvManager::getPublicMenuWithPspid(const QString& pspid,
                                              std::function<void(const PublicSrvMenuList&)> completion)
{
    cachedOrFetched<PublicSrvMenuList>(
        [pspid](const PublicSrvManager& self) { return self.publicMenuFromCache(pspid); },
        // The fetch caches the menu itself, an empty one included.
        [pspid](PublicSrvManager& self) { return std::optional(self.synchronizePublicMenu(pspid)); },
        std::move(completion));
}

void PublicSrvManager::synchronizePublicMenuArray(const Accounts& accounts)
{
    const std::weak_ptr<PublicSrvManager> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak, accounts] {
        const auto self = weak.lock();
        if (!self)
            return;
        for (const PublicSrvInfo& info : accounts)
            self->synchronizePublicMenu(info.pspid);
    });
}

void PublicSrvManager::setPublicMenuCache(const PublicSrvMenuList& menu, const QString& pspid)
{
    std::lock_guard lock(m_mutex);
    m_publicMenuCache.insert(pspid, menu);
}

void PublicSrvManager::removePublicMenuCacheWithPSPid(const QString& pspid)
{
    std::lock_guard lock(m_mutex);
    m_publicMenuCache.remove(pspid);
}

std::optional<PublicSrvMenuList> PublicSrvManager::publicMenuFromCache(const QString& pspid) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_publicMenuCache.constFind(pspid);
    return found == m_publicMenuCache.constEnd() ? std::nullopt : std::optional<PublicSrvMenuList>(*found);
}

// --- Searches and addresses ---

PublicSrvManager::Accounts PublicSrvManager::matchPublicListByKeyWord(const Accounts& accounts, const QString& keyword)
{
    Accounts matches;
    // Every name holds the empty text; an empty keyword names no account.
    if (keyword.isEmpty())
        return matches;
    for (const PublicSrvInfo& info : accounts) {
        if (info.name == keyword)
            matches.append(info);
    }
    for (const PublicSrvInfo& info : accounts) {
        if (info.name != keyword && info.name.contains(keyword))
            matches.append(info);
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const PublicSrvInfo& a, const PublicSrvInfo& b) { return a.name.size() < b.name.size(); });
    return matches;
}

QList<QVariantMap> PublicSrvManager::searchPublicListFromLocalizedByKeyWord(const QString& keyword)
{
    const Accounts matches = matchPublicListByKeyWord(getPublicListFromLocalized(), keyword);
    QList<QVariantMap> rows;
    rows.reserve(matches.size());
    for (const PublicSrvInfo& info : matches) {
        const PublicSrvMsgPtr last = PublicSrvDao::instance().getLastPSPMsgByPspid(info.pspid);
        rows.append(QVariantMap{{QStringLiteral("pspinfo"), QVariant::fromValue(info)},
                                {QStringLiteral("lastmsg"), last ? last->decodeText : QString()},
                                {QStringLiteral("type"), QStringLiteral("PublicSrvInfo")}});
    }
    return rows;
}

void PublicSrvManager::searchPublicWithName(const QString& name,
                                            std::function<void(const std::optional<Accounts>&)> completion)
{
    const auto manager = netManager();
    platform::DispatchQueue::global()->async([manager, name, completion = std::move(completion)] {
        std::optional<Accounts> found;
        if (manager)
            found = manager->searchPublicWithName(name, 0, 0, 2147483647);
        if (completion)
            completion(found);
    });
}

QString PublicSrvManager::getAvatarUrlWithPSPid(const QString& pspid, std::int64_t size) const
{
    const auto manager = netManager();
    if (!manager)
        return {};
    return QStringLiteral("%1/Vexou/media/psplogo?pspid=%2&size=%3")
        .arg(manager->baseURL().toString(QUrl::StripTrailingSlash), pspid)
        .arg(size);
}

QString PublicSrvManager::replaceSidAndUidContainsInURL(const QString& url) const
{
    return PublicSrvUrlPlaceholders::instance()->replaceSidAndUidContainsInURL(url);
}
