#include "user/InstallationKeys.h"
#include "user/core/JobNumberConfig.h"
#include "user/db/JobNumberDbDao.h"
#include "user/db/SysDbDao.h"
#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/db/StoreNotices.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "platform/KeyFile.h"
#include "platform/Sandbox.h"
#include "platform/SecretStore.h"
#include "platform/Services.h"

#include "UserDatabaseSetUp.h"
#include "testsupport/FakeSecretStore.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QString kTicket = QStringLiteral("ticket-secret");

QString ticketKeyEntry()
{
    return platform::installationSecretName(QStringLiteral("account-secrets"));
}

} // namespace

// An installation that kept the ticket key in its file: the keyring takes that key (tickets
// sealed before still open) and the file goes; the next start finds the key there.
TEST(InstallationKeys, TheTicketKeyMovesFromItsFileIntoTheKeyring)
{
    testsupport::TempDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("account-secrets.key"));
    testsupport::FakeSecretStore keyring;
    QString sealed;
    {
        AccountSecretCipher before(keyFile);
        sealed = before.seal(kTicket);
        ASSERT_TRUE(QFileInfo::exists(keyFile));
    }
    {
        AccountSecretCipher moved(keyFile);
        moved.keepKeyIn(keyring);
        EXPECT_FALSE(QFileInfo::exists(keyFile));
        EXPECT_EQ(keyring.entries.value(ticketKeyEntry()).size(), 32);
        EXPECT_EQ(moved.open(sealed), kTicket);
    }
    AccountSecretCipher nextStart(keyFile);
    nextStart.keepKeyIn(keyring);
    EXPECT_EQ(nextStart.open(sealed), kTicket);
    EXPECT_EQ(nextStart.open(nextStart.seal(QStringLiteral("another"))), QStringLiteral("another"));
    EXPECT_FALSE(QFileInfo::exists(keyFile)) << "the key was written to a file again";
}

TEST(InstallationKeys, WithAKeyringTheStoresAreKeyedWithTheInstallationsOwnKey)
{
    testsupport::FakeSecretStore keyring;
    loadInstallationKeys(keyring);
    const QByteArray storeKey = keyring.entries.value(platform::installationSecretName(QStringLiteral("store-key")));
    ASSERT_EQ(storeKey.size(), StoreKeys::kInstallationKeyLength);
    EXPECT_EQ(StoreKeys::storeKey(), storeKey.toHex());
    EXPECT_NE(StoreKeys::storeKey(), SqliteDBEncryptManager::databasePassphrase());
    EXPECT_TRUE(keyring.entries.contains(ticketKeyEntry()));
    EXPECT_FALSE(QFileInfo::exists(AccountSecretCipher::shared().keyPath()));
    EXPECT_FALSE(QFileInfo::exists(platform::Sandbox::libraryDirectory() + QStringLiteral("/store-key.key")));
    EXPECT_TRUE(StoreNotices::takePending().isEmpty());
    EXPECT_EQ(AccountSecretCipher::shared().open(AccountSecretCipher::shared().seal(kTicket)), kTicket);
    StoreKeys::setInstallationKey({});
}

namespace {

QString storeKeyFile()
{
    return platform::Sandbox::libraryDirectory() + QStringLiteral("/store-key.key");
}

// Whether the passphrase opens the store: its schema reads only with the right key.
bool opensWith(const QString& path, const QByteArray& passphrase)
{
    DbConnection db(path);
    return db.open(DbConnection::kOpenReadWrite).ok() && db.setKey(passphrase).ok()
        && db.executeStatements(QStringLiteral("SELECT count(*) FROM sqlite_master;")).ok();
}

constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

} // namespace

// A fresh installation on a machine without a session bus (a bare server, a minimal desktop):
// the stores get a random key of the installation's own, kept in a file of the user's alone, and
// the store the first login writes does not open with the passphrase the program ships.
TEST(InstallationKeys, WithoutAKeyringTheStoresKeyIsARandomKeyInAFileOfTheUsersAlone)
{
    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(cache.filePath(QStringLiteral("no-bus"))));
    testsupport::LogRecorder log;
    loadInstallationKeys(*platform::Services::secretStore()); // the program's own, the desktop's keyring

    const std::optional<QByteArray> fileKey = platform::keyfile::read(storeKeyFile(), StoreKeys::kInstallationKeyLength);
    ASSERT_TRUE(fileKey);
    EXPECT_EQ(QFileInfo(storeKeyFile()).permissions() & kOthers, QFile::Permissions());
    EXPECT_EQ(StoreKeys::storeKey(), fileKey->toHex());
    EXPECT_EQ(StoreNotices::takePending(), QList{StoreNotices::Notice::KeysKeptInFile});
    EXPECT_EQ(log.messages().filter(storeKeyFile()).size(), 1) << log.messages().join(u'\n').toStdString();

    ASSERT_TRUE(storetest::setUpUserDatabases(cache.path(), 12));
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    const QString store = cache.filePath(QStringLiteral("10312.db"));
    EXPECT_TRUE(opensWith(store, fileKey->toHex()));
    EXPECT_FALSE(opensWith(store, SqliteDBEncryptManager::databasePassphrase())) << "the shipped passphrase opens the store";

    // The next start without a keyring finds the same key, and says nothing more on the screen.
    testsupport::FakeSecretStore none;
    none.available = false;
    loadInstallationKeys(none);
    EXPECT_EQ(StoreKeys::storeKey(), fileKey->toHex());
    EXPECT_TRUE(StoreNotices::takePending().isEmpty());
    EXPECT_EQ(AccountSecretCipher::shared().open(AccountSecretCipher::shared().seal(kTicket)), kTicket);
    EXPECT_TRUE(QFileInfo::exists(AccountSecretCipher::shared().keyPath()));
    StoreKeys::setInstallationKey({});
}

// No keyring, and the key file cannot be made (a folder stands in its place, as a full or
// read-only Library folder would): the stores are never keyed with the passphrase the program
// ships, but with a key of this start alone, and the person is told that this start's history
// will not be kept. The next start, with a key of its own again, sets that store aside.
TEST(InstallationKeys, WhereNoKeyFileCanBeMadeTheStoresGetAKeyOfThisStartAloneAndThePersonIsTold)
{
    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    ASSERT_TRUE(QDir().mkpath(storeKeyFile()));
    testsupport::FakeSecretStore none;
    none.available = false;
    loadInstallationKeys(none);

    const QByteArray firstKey = StoreKeys::storeKey();
    EXPECT_NE(firstKey, SqliteDBEncryptManager::databasePassphrase());
    EXPECT_EQ(firstKey.size(), 2 * StoreKeys::kInstallationKeyLength);
    EXPECT_EQ(StoreNotices::takePending(), QList{StoreNotices::Notice::HistoryNotKept});
    ASSERT_TRUE(storetest::setUpUserDatabases(cache.path(), 12));
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    const QString store = cache.filePath(QStringLiteral("10312.db"));
    EXPECT_TRUE(opensWith(store, firstKey));
    EXPECT_FALSE(opensWith(store, SqliteDBEncryptManager::databasePassphrase())) << "the shipped passphrase opens the store";

    // The next start has nowhere to keep a key either: a key of its own, and the store of the
    // start before is set aside whole, as a store whose key is lost.
    loadInstallationKeys(none);
    EXPECT_NE(StoreKeys::storeKey(), firstKey);
    EXPECT_NE(StoreKeys::storeKey(), SqliteDBEncryptManager::databasePassphrase());
    ASSERT_TRUE(storetest::setUpUserDatabases(cache.path(), 12));
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    EXPECT_EQ(StoreNotices::takePending(), (QList{StoreNotices::Notice::HistoryNotKept, StoreNotices::Notice::HistorySetAside}));
    const QStringList setAside = QDir(cache.path()).entryList({QStringLiteral("10312.db.nokey-*")}, QDir::Files);
    EXPECT_TRUE(std::any_of(setAside.begin(), setAside.end(), [&](const QString& name) { return opensWith(cache.filePath(name), firstKey); }))
        << setAside.join(u' ').toStdString();
    EXPECT_TRUE(opensWith(store, StoreKeys::storeKey()));
    StoreKeys::setInstallationKey({});
}

namespace {

// The process's file-creation mask for one scope, the one before restored at its end.
class FileCreationMask {
public:
    explicit FileCreationMask(mode_t mask) : m_before(::umask(mask)) {}
    ~FileCreationMask() { ::umask(m_before); }
    FileCreationMask(const FileCreationMask&) = delete;
    FileCreationMask& operator=(const FileCreationMask&) = delete;

private:
    mode_t m_before;
};

mode_t accessMode(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

} // namespace

// Both key files are their owner's alone from the moment they exist, whatever mask the process
// runs under: the sandbox narrows it, but a key file's mode must not depend on that.
TEST(InstallationKeys, TheKeyFilesAreTheirOwnersAloneUnderAnyFileCreationMask)
{
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << std::showbase << mask);
        testsupport::TempSandbox sandbox;
        const FileCreationMask creationMask(mask);
        testsupport::FakeSecretStore keyring;
        keyring.available = false;
        loadInstallationKeys(keyring);
        AccountSecretCipher tickets(platform::Sandbox::libraryDirectory() + QStringLiteral("/account-secrets.key"));
        ASSERT_EQ(tickets.open(tickets.seal(kTicket)), kTicket);

        for (const QString& keyFile : {storeKeyFile(), tickets.keyPath()}) {
            SCOPED_TRACE(keyFile.toStdString());
            ASSERT_TRUE(QFileInfo::exists(keyFile));
            EXPECT_EQ(accessMode(keyFile), mode_t(0600)) << std::oct << accessMode(keyFile);
        }
        (void)StoreNotices::takePending();
    }
    StoreKeys::setInstallationKey({});
}

// The key file goes into the keyring the first time one answers, and the stores keep their key.
// A key file beside another key in the keyring stays: it is the only key of the stores a start
// without the keyring made, which such a start takes back, and with which a start with the
// keyring opens them to merge their history.
TEST(InstallationKeys, AKeyringThatAnswersLaterTakesTheKeyFromItsFileUnlessItHoldsAnother)
{
    struct Row {
        const char* name;
        std::optional<QByteArray> inKeyring;
        bool fileStays;
    };
    const QByteArray other(StoreKeys::kInstallationKeyLength, 'o');
    const Row rows[] = {
        {"the keyring holds no key", std::nullopt, false},
        {"the keyring holds the file's key", QByteArray(), false}, // filled with the file's key below
        {"the keyring holds another key", other, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TempSandbox sandbox;
        testsupport::FakeSecretStore keyring;
        keyring.available = false;
        loadInstallationKeys(keyring);
        const QByteArray fileKey = platform::keyfile::read(storeKeyFile(), StoreKeys::kInstallationKeyLength).value_or(QByteArray());
        ASSERT_EQ(fileKey.size(), StoreKeys::kInstallationKeyLength);
        const QString keylessStore = sandbox.root() + QStringLiteral("/keyless.db");
        {
            DbConnection db(keylessStore);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(db.setKey(StoreKeys::storeKey()));
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE notes (body text)")));
        }

        const QString entry = platform::installationSecretName(QStringLiteral("store-key"));
        if (row.inKeyring)
            keyring.entries.insert(entry, row.inKeyring->isEmpty() ? fileKey : *row.inKeyring);
        keyring.available = true;
        loadInstallationKeys(keyring);
        const QByteArray expected = row.inKeyring && !row.inKeyring->isEmpty() ? *row.inKeyring : fileKey;
        EXPECT_EQ(keyring.entries.value(entry), expected);
        EXPECT_EQ(StoreKeys::storeKey(), expected.toHex());
        EXPECT_EQ(QFileInfo::exists(storeKeyFile()), row.fileStays);
        const platform::Result<std::optional<QByteArray>> opening = StoreKeys::passphraseOpening(keylessStore);
        ASSERT_TRUE(opening);
        EXPECT_EQ(opening.value(), std::optional(fileKey.toHex())) << "the keyless start's store opens";
        EXPECT_EQ(StoreNotices::takePending(), QList{StoreNotices::Notice::KeysKeptInFile}) << "told once, at the file's making";
    }
    StoreKeys::setInstallationKey({});
    StoreKeys::setKeysOfStoresSetAside({});
}

namespace {

// A keyring that answers only once the test lets it.
class HeldKeyring final : public platform::SecretStore {
public:
    Lookup readSecret(const QString& name) override
    {
        m_answer.wait();
        return m_keyring.readSecret(name);
    }
    platform::Status writeSecret(const QString& name, const QByteArray& secret) override
    {
        return m_keyring.writeSecret(name, secret);
    }
    void answer() { m_release.set_value(); }
    QByteArray entry(const QString& kind) const { return m_keyring.entries.value(platform::installationSecretName(kind)); }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_answer = m_release.get_future().share();
    testsupport::FakeSecretStore m_keyring; // read and written by the worker only, until it is done
};

} // namespace

// The start reads the keys on a worker: a store's key and the tickets' key asked for meanwhile
// wait for the keyring's answer, and are then the installation's own.
TEST(InstallationKeys, ReadInTheBackgroundTheStoresWaitForTheKeyringsAnswer)
{
    const auto keyring = std::make_shared<HeldKeyring>();
    loadInstallationKeysInBackground(keyring);
    std::future<QByteArray> storeKey = std::async(std::launch::async, [] { return StoreKeys::storeKey(); });
    std::future<QString> sealed = std::async(std::launch::async, [] { return AccountSecretCipher::shared().seal(kTicket); });
    EXPECT_EQ(storeKey.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout) << "no key before the answer";
    EXPECT_EQ(sealed.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    keyring->answer();
    const QByteArray keyAsked = storeKey.get(); // the worker is done once the key is given
    const QByteArray installationKey = keyring->entry(QStringLiteral("store-key"));
    ASSERT_EQ(installationKey.size(), StoreKeys::kInstallationKeyLength);
    EXPECT_EQ(keyAsked, installationKey.toHex());
    EXPECT_EQ(AccountSecretCipher::shared().open(sealed.get()), kTicket);
    EXPECT_EQ(keyring->entry(QStringLiteral("account-secrets")).size(), 32);
    EXPECT_FALSE(QFileInfo::exists(AccountSecretCipher::shared().keyPath())) << "the ticket key lies in the keyring only";
    StoreKeys::setInstallationKey({});
}

namespace {

// One of the two account stores, as the test drives it: a remembered entry of the store saved
// with the given ticket, and the ticket as the store reads it back.
struct AccountStoreCase {
    const char* name;
    std::function<bool(const QString& ticket, bool asRead)> save;
    std::function<QString()> ticket;
};

std::vector<AccountStoreCase> accountStoreCases(const QString& folder)
{
    const QString account = QStringLiteral("zhangzihan");
    const QString jobNumber = QStringLiteral("T2001");
    const auto accounts = SysDbDao::storeWithPath(folder + QStringLiteral("/sys.db"));
    const auto jobNumbers = JobNumberDbDao::storeWithPath(folder + QStringLiteral("/jobNumberLogin.db"));
    // `asRead` saves the entry as read back and changed (the way a logout clears its automatic
    // login); otherwise a fresh entry with the ticket, as a login saves it.
    const auto fill = [](UserConfig& entry, const QString& ticket) {
        entry.setStrTicket(ticket);
        entry.setStrBlowFish(ticket + QStringLiteral("-blowfish"));
        entry.setBSavePassword(true);
    };
    return {
        {"account", [=](const QString& ticket, bool asRead) {
             std::shared_ptr<UserConfig> entry = asRead ? accounts->getUserConfigWithUsername(account) : std::make_shared<UserConfig>();
             if (!entry)
                 return false;
             entry->setStrAccount(account);
             if (asRead)
                 entry->setBAutoLogin(false);
             else
                 fill(*entry, ticket);
             return accounts->saveUserConfig(*entry);
         },
         [=] {
             const std::shared_ptr<UserConfig> entry = accounts->getUserConfigWithUsername(account);
             return entry ? entry->strTicket() : QStringLiteral("no entry");
         }},
        {"job number", [=](const QString& ticket, bool asRead) {
             std::shared_ptr<JobNumberConfig> entry =
                 asRead ? jobNumbers->getUserConfigWithJobNumber(jobNumber) : std::make_shared<JobNumberConfig>();
             if (!entry)
                 return false;
             entry->setStrJobNumber(jobNumber);
             if (asRead)
                 entry->setBAutoLogin(false);
             else
                 fill(*entry, ticket);
             return jobNumbers->saveUserConfig(*entry);
         },
         [=] {
             const std::shared_ptr<JobNumberConfig> entry = jobNumbers->getUserConfigWithJobNumber(jobNumber);
             return entry ? entry->strTicket() : QStringLiteral("no entry");
         }},
    };
}

} // namespace

// Started with the keyring, then once without it, then with it again: the start without it cannot
// open the remembered ticket, so it reads none (the login screen offers no password), and it does
// not seal over it, neither when it saves the entry as read nor when a login there saves a
// ticket of its own; with the keyring back the remembered login is there again.
TEST(InstallationKeys, AStartWithoutTheKeyringLeavesTheTicketsTheKeyringsKeySealedForItsReturn)
{
    testsupport::TempSandbox sandbox;
    testsupport::TempDir folder;
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    testsupport::FakeSecretStore keyring;
    for (const AccountStoreCase& store : accountStoreCases(folder.path())) {
        SCOPED_TRACE(store.name);
        keyring.available = true;
        loadInstallationKeys(keyring);
        ASSERT_TRUE(store.save(kTicket, false));
        ASSERT_EQ(store.ticket(), kTicket);

        keyring.available = false;
        loadInstallationKeys(keyring);
        EXPECT_EQ(store.ticket(), QString()) << "a ticket this start cannot open reads as none";
        EXPECT_TRUE(store.save({}, true));
        EXPECT_TRUE(store.save(QStringLiteral("ticket-of-the-start-without-keyring"), false));
        EXPECT_EQ(store.ticket(), QString());

        keyring.available = true;
        loadInstallationKeys(keyring);
        EXPECT_EQ(store.ticket(), kTicket) << "the keyring's return brings the remembered login back";
        // With the keyring, a login's new ticket replaces the old one as ever.
        ASSERT_TRUE(store.save(QStringLiteral("next-ticket"), false));
        EXPECT_EQ(store.ticket(), QStringLiteral("next-ticket"));
    }
    (void)StoreNotices::takePending();
    platform::Bundle::setMainResourcePath({});
    StoreKeys::setInstallationKey({});
}
