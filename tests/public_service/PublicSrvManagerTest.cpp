// The account manager against the stand-in backend with the seeded teacher signed in: the
// followed list synchronised into the store (ok, failed, no list, empty, two at once), the local
// settings and the history kept across it, the account events, menus, the local search and the
// filling of address placeholders.
#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/manager/PublicSrvImLink.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/net/PublicSrvRequestNet.h"

#include "foundation/category/ImageCacheExt.h"
#include "foundation/event/UiNotification.h"
#include "platform/NotificationCenter.h"

#include "PublicSrvBackendEnvironment.h"

#include "testsupport/HostileReplies.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Records what the manager sends over IM, from any thread.
class RecordingImLink : public PublicSrvImLink {
public:
    using Sent = std::pair<QString, std::uint32_t>;

    void loginPublicService(const QString& pspid, std::uint32_t type) override
    {
        std::lock_guard lock(m_mutex);
        m_logins.emplace_back(pspid, type);
    }
    void subscribePublicService(const QString& pspid, std::uint32_t type) override
    {
        std::lock_guard lock(m_mutex);
        m_subscriptions.emplace_back(pspid, type);
    }
    std::vector<Sent> logins() const
    {
        std::lock_guard lock(m_mutex);
        return m_logins;
    }
    std::vector<Sent> subscriptions() const
    {
        std::lock_guard lock(m_mutex);
        return m_subscriptions;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Sent> m_logins;
    std::vector<Sent> m_subscriptions;
};

// The image cache's files in a folder of the test's own.
class FolderImageCache : public ImageCacheFiles {
public:
    explicit FolderImageCache(QString folder) : m_folder(std::move(folder)) {}
    QString cachePathForKey(const QString& key) const override
    {
        return m_folder + u"/"_s + QString::number(qHash(key));
    }
    // The application's loader also drops its copies in memory here.
    void removeImageForKey(const QString& key) override
    {
        forgotten << key;
        ImageCacheFiles::removeImageForKey(key);
    }

    QStringList forgotten; // the keys asked to be forgotten, on the posting thread

private:
    QString m_folder;
};

// An event or plain notification as an observer saw it: its name and extra data.
struct Seen {
    QString name;
    QVariant data;
};

class PublicSrvManagerTest : public PublicSrvBackendEnvironment {
protected:
    static inline const QString kLibrary = u"3000003"_s;
    static inline const QString kCard = u"3000002"_s;
    static inline const QString kRadio = u"4294967307"_s; // above 32 bits

    void SetUp() override
    {
        PublicSrvBackendEnvironment::SetUp();
        m_manager = PublicSrvManager::instance();
        m_manager->createNetRequestmanager();
        m_manager->setImLink(m_link);
        for (const QString& name : {u"5002"_s, u"5030"_s, u"5031"_s, u"5032"_s, u"5033"_s,
                                    PublicSrvManager::kSynchronizeListFinished, PublicSrvManager::kSynchronizeListFailed})
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& notification) {
                    const UiNotification* event = UiNotification::from(notification);
                    std::lock_guard lock(m_seenMutex);
                    m_seen.push_back({notification.name, event ? event->exData() : QVariant()});
                }));
    }

    void TearDown() override
    {
        settle();
        m_tokens.clear();
        m_manager->setImLink(nullptr);
        m_manager->removeAllObject();
        m_manager->deleteNetRequestmanager();
        PublicSrvBackendEnvironment::TearDown();
    }

    void synchronize()
    {
        inBackground([this] { m_manager->synchronizePublicListFromNetWorkAndLogin(); });
        settle();
    }

    void script(const QString& path, int status, const QJsonValue& body)
    {
        control(u"/control/script"_s,
                {{u"path"_s, path}, {u"server"_s, u"main"_s}, {u"times"_s, 1}, {u"status"_s, status}, {u"body"_s, body}});
    }

    // Posts an account event from a background thread, as the messaging layer does, and waits
    // for the work it started.
    void post(std::uint32_t code, const QString& pspid)
    {
        inBackground([&] {
            UiNotification event = UiNotification::initWithCode(code, 200);
            event.setExData(pspid);
            event.postNotification();
        });
        settle();
    }

    // Stores an account as a synchronisation would.
    static void store(const QString& pspid, const QString& name, std::int64_t type = 1)
    {
        PublicSrvInfo info;
        info.pspid = pspid;
        info.name = name;
        info.type = type;
        info.status = 1;
        ASSERT_TRUE(PublicSrvInfoDao::instance().addRecords(info.convertToDictionary(), info.pspidNumber()));
    }

    static PublicSrvMsgPtr received(const QString& pspid, const QString& text, quint32 time, quint64 msgid)
    {
        auto message = std::make_shared<PublicSrvMsg>();
        message->pspid = pspid;
        message->setChatMsg(u"<msg><type>1</type><body><span>%1</span></body></msg>"_s.arg(text), 10086);
        message->setTime(time);
        message->msgid = msgid;
        return message;
    }

    static QStringList idsOf(const PublicSrvManager::Accounts& accounts)
    {
        QStringList ids;
        for (const PublicSrvInfo& info : accounts)
            ids.append(info.pspid);
        return ids;
    }

    QStringList storedIds() { return idsOf(m_manager->getPublicListFromLocalized()); }

    std::vector<Seen> seen(const QString& name) const
    {
        std::lock_guard lock(m_seenMutex);
        std::vector<Seen> named;
        for (const Seen& one : m_seen) {
            if (one.name == name)
                named.push_back(one);
        }
        return named;
    }

    QStringList removedIds() const
    {
        QStringList ids;
        for (const Seen& one : seen(u"5002"_s))
            ids.append(one.data.toString());
        return ids;
    }

    std::shared_ptr<PublicSrvManager> m_manager;
    std::shared_ptr<RecordingImLink> m_link = std::make_shared<RecordingImLink>();
    mutable std::mutex m_seenMutex;
    std::vector<Seen> m_seen; // guarded by m_seenMutex
    std::vector<platform::ObserverToken> m_tokens;
};

TEST_F(PublicSrvManagerTest, SynchronisationStoresCachesAndLogsIntoTheFollowedList)
{
    EXPECT_EQ(m_manager->synchronizeStatus(), PublicSrvManager::NotSynchronized);
    synchronize();

    EXPECT_EQ(m_manager->synchronizeStatus(), PublicSrvManager::Synchronized);
    EXPECT_EQ(seen(PublicSrvManager::kSynchronizeListFinished).size(), 1u);
    EXPECT_TRUE(seen(PublicSrvManager::kSynchronizeListFailed).empty());
    const QStringList stored = storedIds();
    EXPECT_EQ(stored.size(), 10);
    EXPECT_TRUE(stored.contains(kRadio)) << "the whole 64-bit id";

    std::vector<RecordingImLink::Sent> expectedLogins;
    for (const QString& pspid : stored) {
        EXPECT_TRUE(m_manager->publicInfoFromCache(pspid)) << pspid.toStdString();
        expectedLogins.emplace_back(pspid, 40);
    }
    std::vector<RecordingImLink::Sent> logins = m_link->logins();
    std::sort(logins.begin(), logins.end());
    std::sort(expectedLogins.begin(), expectedLogins.end());
    EXPECT_EQ(logins, expectedLogins);
    // The compulsory account is subscribed at every synchronisation, though already followed.
    EXPECT_EQ(m_link->subscriptions(), (std::vector<RecordingImLink::Sent>{{u"3000001"_s, 40}}));
    synchronize();
    EXPECT_EQ(m_link->subscriptions().size(), 2u);
    EXPECT_TRUE(removedIds().isEmpty());
}

TEST_F(PublicSrvManagerTest, AFailedFetchKeepsTheStoreAndStillLogsIntoIt)
{
    store(kLibrary, u"图书馆"_s);
    store(u"3000099"_s, u"旧账号"_s);
    const QStringList before = storedIds();
    script(u"/Vexou/psp/sublist"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    synchronize();

    EXPECT_EQ(m_manager->synchronizeStatus(), PublicSrvManager::SynchronizeFailed);
    EXPECT_EQ(seen(PublicSrvManager::kSynchronizeListFailed).size(), 1u);
    EXPECT_TRUE(seen(PublicSrvManager::kSynchronizeListFinished).empty());
    EXPECT_TRUE(removedIds().isEmpty());
    EXPECT_EQ(storedIds(), before);
    EXPECT_EQ(m_link->logins(),
              (std::vector<RecordingImLink::Sent>{{before.at(0), 40}, {before.at(1), 40}}));
}

TEST_F(PublicSrvManagerTest, AReplyThatIsNoListFailsAndKeepsTheStore)
{
    store(kLibrary, u"图书馆"_s);
    const QStringList before = storedIds();
    const QString path = u"/Vexou/psp/sublist"_s;
    size_t failures = 0;
    for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(u"psp"_s))) {
        SCOPED_TRACE(reply.name.toStdString());
        testsupport::scriptHostileReply(server().controlUrl(), path, reply);
        synchronize();
        testsupport::clearScript(server().controlUrl(), path);
        EXPECT_EQ(m_manager->synchronizeStatus(), PublicSrvManager::SynchronizeFailed);
        EXPECT_EQ(seen(PublicSrvManager::kSynchronizeListFailed).size(), ++failures);
        EXPECT_EQ(storedIds(), before);
        EXPECT_TRUE(removedIds().isEmpty());
    }
    EXPECT_TRUE(seen(PublicSrvManager::kSynchronizeListFinished).empty());
}

TEST_F(PublicSrvManagerTest, AnEmptyListRemovesEveryStoredAccountWithItsHistory)
{
    store(kLibrary, u"图书馆"_s);
    store(kCard, u"校园一卡通"_s);
    PublicSrvDao& messages = PublicSrvDao::instance();
    messages.addPSPMsg(received(kLibrary, u"开馆"_s, 100, 1));
    messages.addPSPMsg(received(kCard, u"余额"_s, 101, 2));
    m_manager->setPublicMenuCache({PublicSrvMenuModel{u"click"_s, u"余额"_s, u"BALANCE"_s, {}, {}}}, kCard);
    script(u"/Vexou/psp/sublist"_s, 200, QJsonObject{{u"psp"_s, QJsonArray()}});
    synchronize();

    EXPECT_EQ(m_manager->synchronizeStatus(), PublicSrvManager::Synchronized);
    QStringList removed = removedIds();
    removed.sort();
    EXPECT_EQ(removed, (QStringList{kCard, kLibrary}));
    EXPECT_TRUE(storedIds().isEmpty());
    EXPECT_TRUE(PublicSrvInfoDao::instance().allIdentification().isEmpty());
    EXPECT_TRUE(messages.getAllPSPMsg().isEmpty());
    EXPECT_FALSE(m_manager->publicInfoFromCache(kLibrary));
    EXPECT_FALSE(m_manager->publicMenuFromCache(kCard));
    EXPECT_TRUE(m_link->logins().empty());
}

TEST_F(PublicSrvManagerTest, TheReceiveSwitchSurvivesSynchronisationAndADataChange)
{
    synchronize();
    m_manager->setPublic(kCard, false);
    settle();
    EXPECT_FALSE(m_manager->isReceiveMsgWithPSPid(kCard));
    EXPECT_FALSE(m_manager->publicInfoFromCache(kCard).value().needReceiveMsg);

    synchronize();
    EXPECT_FALSE(m_manager->isReceiveMsgWithPSPid(kCard)) << "after a synchronisation";
    EXPECT_TRUE(m_manager->isReceiveMsgWithPSPid(kLibrary));

    post(PublicSrvManager::kDataChangeEvent, kCard);
    EXPECT_FALSE(m_manager->isReceiveMsgWithPSPid(kCard)) << "after a data change";
    EXPECT_FALSE(m_manager->publicInfoFromCache(kCard).value().needReceiveMsg);
    EXPECT_EQ(seen(u"5030"_s).size(), 1u);
    EXPECT_TRUE(m_manager->isReceiveMsgWithPSPid(u"3999999"_s)) << "an account not stored receives";
}

TEST_F(PublicSrvManagerTest, AnAccountWhoseTypeChangedKeepsItsHistory)
{
    store(kLibrary, u"图书馆"_s, 2); // the platform now says type 1
    PublicSrvDao::instance().addPSPMsg(received(kLibrary, u"开馆"_s, 100, 1));
    synchronize();

    EXPECT_TRUE(removedIds().isEmpty());
    EXPECT_EQ(PublicSrvDao::instance().getAllPSPMsg().size(), 1);
    const std::optional<PublicSrvInfo> library = m_manager->getPublicInfoWithPSPid(kLibrary);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->type, 1);
}

TEST_F(PublicSrvManagerTest, TwoSynchronisationsAtOnceKeepTheLocalSettings)
{
    synchronize();
    m_manager->setPublic(kCard, false);
    settle();
    for (int round = 0; round < 3; ++round) {
        std::thread first([this] { m_manager->synchronizePublicListFromNetWorkAndLogin(); });
        std::thread second([this] { m_manager->synchronizePublicListFromNetWorkAndLogin(); });
        first.join();
        second.join();
    }
    settle();
    EXPECT_EQ(seen(PublicSrvManager::kSynchronizeListFinished).size(), 7u);
    EXPECT_EQ(storedIds().size(), 10);
    EXPECT_FALSE(m_manager->isReceiveMsgWithPSPid(kCard));
    EXPECT_TRUE(removedIds().isEmpty());
}

TEST_F(PublicSrvManagerTest, AccountEventsChangeStoreAndCaches)
{
    // Subscribed elsewhere: the record comes from the platform and is stored and cached, and the
    // menu is fetched.
    const QString volunteers = u"3000006"_s;
    post(PublicSrvManager::kSubscribedEvent, volunteers);
    EXPECT_TRUE(storedIds().contains(volunteers));
    EXPECT_TRUE(m_manager->publicInfoFromCache(volunteers));
    EXPECT_TRUE(m_manager->publicMenuFromCache(volunteers));

    post(PublicSrvManager::kDeregisterEvent, volunteers);
    EXPECT_EQ(m_manager->getPublicInfoWithPSPid(volunteers).value().accountStatus, 4);
    EXPECT_EQ(m_manager->publicInfoFromCache(volunteers).value().accountStatus, 4);
    ASSERT_EQ(seen(u"5032"_s).size(), 1u);
    EXPECT_EQ(seen(u"5032"_s).front().data.toString(), volunteers);

    // The logos go from the image cache, on disk and in memory; other images stay.
    testsupport::TempDir images;
    const auto cache = std::make_shared<FolderImageCache>(images.path());
    ImageCacheFiles::registerShared(cache);
    PublicSrvInfo account;
    account.pspid = volunteers;
    const QStringList logos{cache->cachePathForKey(account.getPublicSrvAvatarWithSize(100)),
                            cache->cachePathForKey(account.getPublicSrvAvatarWithSize(40))};
    const QString other = cache->cachePathForKey(u"https://elsewhere/a.png"_s);
    for (const QString& path : logos + QStringList{other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    post(PublicSrvManager::kAvatarChangeEvent, volunteers);
    ImageCacheFiles::registerShared(nullptr);
    EXPECT_FALSE(QFile::exists(logos.at(0)));
    EXPECT_FALSE(QFile::exists(logos.at(1)));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(cache->forgotten, (QStringList{account.getPublicSrvAvatarWithSize(100), account.getPublicSrvAvatarWithSize(40)}));
    EXPECT_EQ(seen(u"5031"_s).size(), 1u);

    PublicSrvDao::instance().addPSPMsg(received(volunteers, u"招募"_s, 100, 1));
    post(PublicSrvManager::kUnsubscribedElsewhereEvent, volunteers);
    EXPECT_FALSE(storedIds().contains(volunteers));
    EXPECT_FALSE(m_manager->publicInfoFromCache(volunteers));
    EXPECT_FALSE(m_manager->publicMenuFromCache(volunteers));
    EXPECT_TRUE(PublicSrvDao::instance().getAllPSPMsg().isEmpty());
}

TEST_F(PublicSrvManagerTest, MenusAreMappedStoredAndCached)
{
    store(u"3000001"_s, u"屿南大学"_s);
    PublicSrvMenuList menu;
    inBackground([&] { menu = m_manager->synchronizePublicMenu(u"3000001"_s); });
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu.at(0), (PublicSrvMenuModel{u"click"_s, u"今日新闻"_s, u"NEWS_TODAY"_s, {}, {}}));
    EXPECT_EQ(menu.at(1).name, u"校园服务"_s);
    ASSERT_EQ(menu.at(1).subButtons.size(), 5);
    EXPECT_EQ(menu.at(1).subButtons.at(2).type, u"view"_s);
    EXPECT_FALSE(menu.at(1).subButtons.at(2).url.isEmpty());
    const std::optional<PublicSrvInfo> university = m_manager->getPublicInfoWithPSPid(u"3000001"_s);
    ASSERT_TRUE(university);
    EXPECT_TRUE(university->menuJsonStr.contains(u"NEWS_TODAY"_s));
    EXPECT_GT(university->menuUpdateTime, 0);

    // A menu change answers the account with its new list.
    post(PublicSrvManager::kMenuChangeEvent, u"3000001"_s);
    ASSERT_EQ(seen(u"5033"_s).size(), 1u);
    const QVariantMap refreshed = seen(u"5033"_s).front().data.toMap();
    EXPECT_EQ(refreshed.value(u"pspid"_s).toString(), u"3000001"_s);
    EXPECT_EQ(refreshed.value(u"list"_s).value<PublicSrvMenuList>(), menu);

    // A reply without buttons caches an empty menu, answered later without a request.
    script(u"/Vexou/menu/get"_s, 200, QJsonObject{{u"menu"_s, QJsonObject()}});
    inBackground([&] { menu = m_manager->synchronizePublicMenu(kLibrary); });
    EXPECT_TRUE(menu.isEmpty());
    const int requests = count(u"/Vexou/menu/get"_s);
    bool answered = false;
    m_manager->getPublicMenuWithPspid(kLibrary, [&](const PublicSrvMenuList& cached) { answered = cached.isEmpty(); });
    EXPECT_TRUE(answered) << "at once, from the cache";
    EXPECT_EQ(count(u"/Vexou/menu/get"_s), requests);
}

TEST_F(PublicSrvManagerTest, LocalSearchAnswersTheExactNameFirst)
{
    store(u"3000101"_s, u"校园卡服务"_s);
    store(u"3000102"_s, u"图书馆"_s);
    store(u"3000103"_s, u"校园"_s);
    store(u"3000104"_s, u"我的校园"_s);
    PublicSrvDao::instance().addPSPMsg(received(u"3000103"_s, u"欢迎"_s, 100, 1));

    const QList<QVariantMap> rows = m_manager->searchPublicListFromLocalizedByKeyWord(u"校园"_s);
    QStringList names;
    for (const QVariantMap& row : rows) {
        names.append(row.value(u"pspinfo"_s).value<PublicSrvInfo>().name);
        EXPECT_EQ(row.value(u"type"_s).toString(), u"PublicSrvInfo"_s);
    }
    EXPECT_EQ(names, (QStringList{u"校园"_s, u"我的校园"_s, u"校园卡服务"_s}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.at(0).value(u"lastmsg"_s).toString(), u"欢迎"_s);
    EXPECT_EQ(rows.at(1).value(u"lastmsg"_s).toString(), QString());
}

TEST_F(PublicSrvManagerTest, PlaceholdersAreFilledOnlyForThePlatformOverHttps)
{
    const QString base = PublicSrvRequestNet::platformBaseURL();
    const QString insecure = u"http://"_s + base.mid(8);
    struct Case {
        const char* name;
        QString url;
        QString filled;
    };
    const Case cases[] = {
        {"session and user in capitals", base + u"/a?sid={SID}&uid={Uid}"_s, base + u"/a?sid=%1&uid=200001"_s.arg(m_sid)},
        {"cloud id in capitals", base + u"/a?cid={CID}"_s, base + u"/a?cid={CID}"_s},
        {"no placeholders", base + u"/a"_s, base + u"/a"_s},
        {"a foreign host", u"https://elsewhere.example/a?sid={sid}"_s, u"https://elsewhere.example/a?sid={sid}"_s},
        {"plain http", insecure + u"/a?sid={sid}"_s, insecure + u"/a?sid={sid}"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_manager->replaceSidAndUidContainsInURL(c.url), c.filled) << c.name;
    EXPECT_EQ(m_manager->getAvatarUrlWithPSPid(kRadio, 40), base + u"/Vexou/media/psplogo?pspid=4294967307&size=40"_s);
}

} // namespace
