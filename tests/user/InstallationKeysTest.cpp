#include "user/InstallationKeys.h"
#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"

#include "platform/SecretStore.h"

#include "testsupport/FakeSecretStore.h"
#include "testsupport/TempDir.h"

#include <QFileInfo>

#include <chrono>
#include <future>
#include <memory>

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
    EXPECT_EQ(AccountSecretCipher::shared().open(AccountSecretCipher::shared().seal(kTicket)), kTicket);
    StoreKeys::setInstallationKey({});
}

// A machine without a keyring (a bare server, CI) keeps the configured passphrase and the file.
TEST(InstallationKeys, WithoutAKeyringTheConfiguredPassphraseAndTheKeyFileStay)
{
    testsupport::FakeSecretStore keyring;
    keyring.available = false;
    loadInstallationKeys(keyring);
    EXPECT_EQ(StoreKeys::storeKey(), SqliteDBEncryptManager::databasePassphrase());
    EXPECT_EQ(AccountSecretCipher::shared().open(AccountSecretCipher::shared().seal(kTicket)), kTicket);
    EXPECT_TRUE(QFileInfo::exists(AccountSecretCipher::shared().keyPath()));
    EXPECT_TRUE(keyring.entries.isEmpty());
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
