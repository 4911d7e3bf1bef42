#include "platform/Sandbox.h"
#include "platform/SecretStore.h"

#include "testsupport/FakeSecretStore.h"
#include "testsupport/TempSandbox.h"

#include <gtest/gtest.h>

namespace {

const QString kKind = QStringLiteral("store-key");
constexpr int kLength = 32;

} // namespace

TEST(InstallationKey, IsMadeOnceKeptInTheKeyringAndFoundThereAfterwards)
{
    testsupport::FakeSecretStore keyring;
    const std::optional<QByteArray> made = platform::installationKey(keyring, kKind, kLength);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), kLength);
    EXPECT_EQ(keyring.entries.value(platform::installationSecretName(kKind)), *made);
    EXPECT_EQ(platform::installationKey(keyring, kKind, kLength), made);
    EXPECT_EQ(keyring.entries.size(), 1);
}

TEST(InstallationKey, AdoptsAKeyKeptElsewhereOnlyWhenTheKeyringHasNone)
{
    const QByteArray fromFile(kLength, 'f');
    testsupport::FakeSecretStore keyring;
    EXPECT_EQ(platform::installationKey(keyring, kKind, kLength, fromFile), fromFile);

    testsupport::FakeSecretStore holding;
    const QByteArray kept(kLength, 'k');
    holding.entries.insert(platform::installationSecretName(kKind), kept);
    EXPECT_EQ(platform::installationKey(holding, kKind, kLength, fromFile), kept);
}

TEST(InstallationKey, GivesNothingWhereTheKeyringCannotKeepIt)
{
    struct Row {
        const char* name;
        bool available;
        bool refuseWrites;
        std::optional<QByteArray> entry; // what the keyring holds before
    };
    const Row rows[] = {
        {"no keyring answers", false, false, std::nullopt},
        {"the keyring refuses the new key", true, true, std::nullopt},
        {"the entry is not a key of ours", true, false, QByteArray("short")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::FakeSecretStore keyring;
        keyring.available = row.available;
        keyring.refuseWrites = row.refuseWrites;
        if (row.entry)
            keyring.entries.insert(platform::installationSecretName(kKind), *row.entry);
        EXPECT_FALSE(platform::installationKey(keyring, kKind, kLength));
        // Nothing is overwritten or half kept.
        EXPECT_EQ(keyring.entries.value(platform::installationSecretName(kKind)), row.entry.value_or(QByteArray()));
    }
}

TEST(InstallationKey, EachDataFolderHasAKeyOfItsOwn)
{
    testsupport::FakeSecretStore keyring;
    std::optional<QByteArray> first;
    QString firstName;
    {
        testsupport::TempSandbox sandbox;
        first = platform::installationKey(keyring, kKind, kLength);
        firstName = platform::installationSecretName(kKind);
    }
    testsupport::TempSandbox other;
    const std::optional<QByteArray> second = platform::installationKey(keyring, kKind, kLength);
    ASSERT_TRUE(first && second);
    EXPECT_NE(platform::installationSecretName(kKind), firstName);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(keyring.entries.size(), 2);
}
