#include "user/InstallationKeys.h"
#include "user/db/detail/AccountSecretCipher.h"

#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"

#include "platform/SecretStore.h"

#include "testsupport/FakeSecretStore.h"
#include "testsupport/TempDir.h"

#include <QFileInfo>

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
