#pragma once

#include "public_service/core/PublicSrvAccounts.h"
#include "public_service/model/PublicSrvInfo.h"
#include "public_service/model/PublicSrvMenuModel.h"

#include "foundation/event/NotificationObservers.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class PublicSrvImLink;
class PublicSrvRequestNet;

// The hub of the followed public-service accounts, one per process: synchronises the followed
// list with the public platform into the info store, subscribes the compulsory accounts and logs
// into every followed one over IM, keeps memory caches of account records and menus, answers the
// lookups of the screens and the messaging layer, searches the stored accounts by name, and
// reacts to the account events of the messaging layer (5002 to 5023).
//
// Any thread: the caches are guarded, so a change is seen at once by every thread; operations
// that reach the platform block their thread (background queues only). One synchronisation runs
// at a time, and its rewrite of the store is one transaction.
class PublicSrvManager : public PublicSrvAccounts, public std::enable_shared_from_this<PublicSrvManager> {
public:
    using Accounts = QList<PublicSrvInfo>;

    enum SynchronizeStatus : int { NotSynchronized = 0, Synchronized = 1, SynchronizeFailed = 2, Synchronizing = 3 };

    // Events (type codes) the manager observes.
    static constexpr std::uint32_t kUnsubscribedEvent = 5002;
    static constexpr std::uint32_t kUnsubscribedElsewhereEvent = 5012;
    static constexpr std::uint32_t kSubscribedEvent = 5013;
    static constexpr std::uint32_t kDataChangeEvent = 5020;
    static constexpr std::uint32_t kAvatarChangeEvent = 5021;
    static constexpr std::uint32_t kDeregisterEvent = 5022;
    static constexpr std::uint32_t kMenuChangeEvent = 5023;
    // Events it posts (status 200): 5030 and 5031 without data, 5032 with the account id, 5033
    // with {"pspid": account id, "list": PublicSrvMenuList}.
    static constexpr std::uint32_t kDataRefreshedEvent = 5030;
    static constexpr std::uint32_t kAvatarRefreshedEvent = 5031;
    static constexpr std::uint32_t kDeregisteredEvent = 5032;
    static constexpr std::uint32_t kMenuRefreshedEvent = 5033;
    // Plain notifications without object at the end of a synchronisation.
    static inline const QString kSynchronizeListFinished = QStringLiteral("SynchronizeListFinished");
    static inline const QString kSynchronizeListFailed = QStringLiteral("SynchronizeListFailed");

    // Created on first use, observing the account events and the memory warning from then on.
    static std::shared_ptr<PublicSrvManager> instance();
    // Makes the shared manager the process's public-service accounts (the IM module's hooks).
    static void installAccounts();

    // --- Lifecycle ---

    // Makes the REST client against the configured platform when there is none.
    void createNetRequestmanager() override;
    void deleteNetRequestmanager() override;
    // Empties both caches and sets the status back to 0 (logout).
    void removeAllObject() override;
    void removeAllPublicCache();
    // The REST client (tests aim it at their own platform); null drops it.
    void setNetRequestmanager(std::shared_ptr<PublicSrvRequestNet> manager);
    // Where logins and subscriptions go; without a link nothing is sent.
    void setImLink(std::shared_ptr<PublicSrvImLink> link);

    SynchronizeStatus synchronizeStatus() const { return m_synchronizeStatus.load(); }

    // --- Followed list ---

    // The whole synchronisation: the followed list fetched and stored, the compulsory accounts
    // subscribed, every account of the resulting list (the stored one after a failure) logged
    // into. Blocks for all its requests.
    void synchronizePublicListFromNetWorkAndLogin() override;
    std::optional<Accounts> getPublicListFromNetWork();
    // The store update from a fetched list (nothing: the fetch failed); the list to log into.
    Accounts synchronizePublicList(const std::optional<Accounts>& fetched);
    // Posts 5002 for every stored account whose id the list lacks.
    void syncDeletedPublicListFromOtherDevice(const Accounts& fetched);
    void subcribeCompulsivePublic();
    // The stored accounts (those with a "pspid" row), in the store's order.
    Accounts getPublicListFromLocalized();

    // --- Records and switches ---

    // The stored record, else the platform's (which is then stored). Blocks for the request.
    std::optional<PublicSrvInfo> getPublicInfoWithPSPid(const QString& pspid);
    // Stores an info reply as a followed account, its local settings kept; the record.
    PublicSrvInfo savePublicInfoWithNSDictionary(const QVariantMap& reply);
    // The cached record at once on the calling thread; else looked up on a background queue and
    // handed over (and cached) on the main queue. Without a record the completion is never called.
    void getPublicInfoWithPSPid(const QString& pspid, std::function<void(const PublicSrvInfo&)> completion);
    void setPublicInfoToCache(const PublicSrvInfo& info);
    void removePublicInfoCacheWithPSPid(const QString& pspid);
    std::optional<PublicSrvInfo> publicInfoFromCache(const QString& pspid) const;
    // The stored receive switch; true for an account not stored.
    bool isReceiveMsgWithPSPid(const QString& pspid);
    // Stores the switch (counted, on a background queue) and sets it on the cached record.
    void setPublic(const QString& pspid, bool msgReceiveSwitch);

    // --- Menus ---

    std::optional<QVariant> getPublicMenuFromNetWork(const QString& pspid);
    // Fetches the menu; a reply with buttons is stored with its time; the list (maybe empty) is
    // cached and returned.
    PublicSrvMenuList synchronizePublicMenu(const QString& pspid);
    // The cached menu at once; else fetched on a background queue, handed over on the main queue.
    void getPublicMenuWithPspid(const QString& pspid, std::function<void(const PublicSrvMenuList&)> completion);
    void synchronizePublicMenuArray(const Accounts& accounts);
    void setPublicMenuCache(const PublicSrvMenuList& menu, const QString& pspid);
    void removePublicMenuCacheWithPSPid(const QString& pspid);
    std::optional<PublicSrvMenuList> publicMenuFromCache(const QString& pspid) const;

    // --- Searches and addresses ---

    // The accounts whose name is the keyword, then those whose name holds it, sorted by the
    // length of the name (stable). Names compare exactly; an empty keyword matches none.
    static Accounts matchPublicListByKeyWord(const Accounts& accounts, const QString& keyword);
    // The stored accounts that match the keyword, in that order:
    // {"pspinfo": PublicSrvInfo, "lastmsg": text, "type": "PublicSrvInfo"}.
    QList<QVariantMap> searchPublicListFromLocalizedByKeyWord(const QString& keyword);
    // The platform's search, answered on the background queue it ran on (nothing on failure).
    void searchPublicWithName(const QString& name, std::function<void(const std::optional<Accounts>&)> completion);
    // The account's logo address on the platform; empty without a REST client.
    QString getAvatarUrlWithPSPid(const QString& pspid, std::int64_t size) const;
    // The session placeholders filled (PublicSrvUrlPlaceholders).
    QString replaceSidAndUidContainsInURL(const QString& url) const;

    // Acts on an account event; other codes are ignored.
    void handleNotify(const platform::Notification& notification);

private:
    std::shared_ptr<PublicSrvRequestNet> netManager() const;
    // The cached value handed to the completion at once; else fetched on a background queue and
    // handed over on the main queue (nothing fetched: the completion is never called).
    template <typename Value>
    void cachedOrFetched(std::function<std::optional<Value>(const PublicSrvManager&)> cached,
                         std::function<std::optional<Value>(PublicSrvManager&)> fetch,
                         std::function<void(const Value&)> completion);
    std::shared_ptr<PublicSrvImLink> imLink() const;
    // Copies the store's local settings of the account (receive switch off, menu and its time)
    // into the record; `stored` is the account's rows.
    static void carryLocalSettings(PublicSrvInfo& info, const QVariantMap& stored);
    // Replaces every account's rows by the fetched records in one transaction.
    bool rewriteStore(const Accounts& fetched);
    void finishSynchronisation(SynchronizeStatus status);
    void observeEvents();

    void handleUnsubscribed(const QString& pspid);
    void handleSubscribed(const QString& pspid);
    void handlePublicDataChangeWithPspid(const QString& pspid);
    void handlePublicAvatarChangeWithPspid(const QString& pspid);
    void handlePublicLogoutWithPspid(const QString& pspid);
    void handlePublicMenuChangeWithPspid(const QString& pspid);

    mutable std::mutex m_mutex;
    std::shared_ptr<PublicSrvRequestNet> m_manager; // guarded by m_mutex
    std::shared_ptr<PublicSrvImLink> m_imLink; // guarded by m_mutex
    QHash<QString, PublicSrvInfo> m_publicInfoCache; // guarded by m_mutex
    QHash<QString, PublicSrvMenuList> m_publicMenuCache; // guarded by m_mutex

    // Held for a whole synchronisation, so that two never interleave their store rewrites.
    std::recursive_mutex m_synchronizeMutex;
    std::atomic<SynchronizeStatus> m_synchronizeStatus{NotSynchronized};

    NotificationObservers m_observers; // last: its registrations go first
};
