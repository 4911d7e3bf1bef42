#pragma once

// The friend lists' fixture: the sub-group screens' databases, scripted friends interface,
// clock and window, plus the friends module's row makers, a user service answering from a
// table, titled chat and home screens, and a host screen on the navigation stack into which a
// list is embedded as the address book embeds it.
#include "SubgroupScreensTest.h"

#include "sns/core/FriendGroupInfo.h"

#include "uikittest/UIKitTestSupport.h"

#include "user/core/UserInterface.h"

#include <QHash>
#include <QString>

#include <mutex>

// The user directory as the lists ask it, answering from a table of profiles.
class ScriptedUsers : public UserInterface {
public:
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override;
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override;
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid, bool cacheNonExist) override;
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut error) override;
    std::optional<ProfileMap> usersInfosFromDiskSyncWithUids(const std::optional<QList<std::uint64_t>>& uids,
                                                             const ProfileFilter& filter, ErrorOut error) override;

    DetailUserInfoPtr add(quint64 uid, const QString& nickname, const QString& signature = {}, const QString& userName = {});

private:
    std::mutex m_mutex; // the lists ask from background queues
    QHash<quint64, DetailUserInfoPtr> m_users;
};

class FriendListsTest : public SubgroupScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static FriendGroupInfoPtr group(quint64 id, const QString& name, const QList<quint64>& members);
    // Replaces the stored friend groups.
    static void storeGroups(const QList<FriendGroupInfoPtr>& groups);
    // Embeds the list into the host screen, below a bar of 64 points, and settles its loading.
    void embed(UIViewController* list);
    // Work that starts from a timer or a main-queue hop while the clock moves (a refresh from the
    // pull-to-refresh control, a reload after an event): the first settling lets it start, the
    // second waits for it.
    void settleRefresh();
    // The title of the screen on top of the navigation stack.
    QString topTitle() const;

    std::shared_ptr<ScriptedUsers> users = std::make_shared<ScriptedUsers>();
    UIViewController* host = nullptr; // owned by the navigation stack
};
