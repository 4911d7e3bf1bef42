#pragma once

#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/VirtualClockTest.h"

#include <QList>
#include <QThread>

#include <memory>
#include <mutex>

// What the organisation stores hand to the user module, and the profiles they read from it:
// the user table of the current database, read re-entrantly on its queue.
class RecordingUserInterface : public UserInterface {
public:
    struct HandOver {
        QList<DetailUserInfoPtr> infos;
        int mode = -1;
        bool onMainThread = false;
    };

    DetailUserInfoPtr userInfoFromDiskSyncWithUid(std::uint64_t uid, ErrorOut error) override;
    // The stored profile, at once (the rows show names).
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override;
    using UserInterface::usersInfosFromDiskSyncWithUids;
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter& filter, ErrorOut error) override;
    void updateUsersInfos(const QList<DetailUserInfoPtr>& infos, int mode) override;

    std::vector<HandOver> handOvers() const;
    void clear();
    // One per process: the registry keeps the interface it created first.
    static std::shared_ptr<RecordingUserInterface> shared();

private:
    mutable std::mutex m_mutex;
    std::vector<HandOver> m_handOvers;
};

// A test with the built resources, a virtual clock and the current user's databases set up from
// the templates in a temporary cache folder (the user database encrypted, as at a login), with
// the organisation module's interface registered for the upgrade and a recording user module.
class OrgStoreEnvironment : public testsupport::VirtualClockTest {
protected:
    static constexpr quint64 kMe = 3000001;

    void SetUp() override;
    void TearDown() override;

    // Sets up the current user's databases (upgrading a file already there); false on failure.
    bool setUpUserDatabase();
    QString userDatabasePath() const;
    // The user's database file before the login, made plain from the SQL script.
    QString placeDatabase(const QString& script) const;

    // Runs SQL on the open user database; fails the test when it does not succeed.
    void execute(const QString& sql, const QVariantList& values = {});
    // The first column of every row, as text.
    QStringList column(const QString& sql, const QVariantList& values = {});
    // Stores a profile row in the user table.
    void storeProfile(quint64 uid, const QString& name, const QString& spell2 = {}, int sex = 0);

    static DetailUserInfoPtr profile(quint64 uid, const QString& name, std::uint32_t status = 0);

    testsupport::TempSandbox sandbox;
    testsupport::TempDir cache;
    std::shared_ptr<RecordingUserInterface> users = RecordingUserInterface::shared();
    bool m_databasesOpen = false;
};
