#pragma once

// Fakes and builders for the conversation list's row handlers and decorators: users and groups
// the services know, the screens a tap opens, and a list with the factory's chains of the
// one-to-one, group and system links.
#include "ChatScreenTest.h"

#include "chat/controller/ChatRecentHandler.h"
#include "chat/controller/GroupChatRecentHandler.h"
#include "chat/controller/RecentChatDecorator.h"
#include "chat/controller/RecentGroupChatDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/SystemRecentHandler.h"

#include "group/core/GroupInterface.h"
#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "uikit/UIViewController.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace chattest {

// The user service: records in the cache, records only the server knows, and how often each
// was asked. A synchronous lookup may be held until released, to stand for a slow server; the
// server's answers to asynchronous lookups may be held until answerServer(). Any thread.
class FakeUsers : public UserInterface {
public:
    using UserInterface::userInfoFromMemoryWithUid;
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        std::unique_lock lock(m_mutex);
        ++cacheAsks;
        m_released.wait(lock, [this] { return !m_holding; });
        return m_cached.value(uid);
    }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override
    {
        std::lock_guard lock(m_mutex);
        ++cacheAsks;
        return m_cached.value(uid);
    }
    DetailUserInfoPtr userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        std::lock_guard lock(m_mutex);
        ++serverAsks;
        return m_server.value(uid);
    }
    void userInfoFromNetWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        std::unique_lock lock(m_mutex);
        ++serverAsks;
        const DetailUserInfoPtr answer = m_server.value(uid);
        if (m_holdingServer) {
            m_serverAnswers.append([answer, complete] { complete(answer, UserInfoCacheType::Server, std::nullopt); });
            return;
        }
        lock.unlock();
        complete(answer, UserInfoCacheType::Server, std::nullopt);
    }
    // The server's answers wait from now on until answerServer() gives them.
    void holdServer()
    {
        std::lock_guard lock(m_mutex);
        m_holdingServer = true;
    }
    void answerServer()
    {
        QList<std::function<void()>> answers;
        {
            std::lock_guard lock(m_mutex);
            m_holdingServer = false;
            answers = std::exchange(m_serverAnswers, {});
        }
        for (const auto& answer : answers)
            answer();
    }
    void cache(quint64 uid, const QString& nickname, quint32 sysAvatar = 0) { add(m_cached, uid, nickname, sysAvatar); }
    void onServer(quint64 uid, const QString& nickname, quint32 sysAvatar = 0) { add(m_server, uid, nickname, sysAvatar); }
    // Lookups from now on wait until release().
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_released.notify_all();
    }

    std::atomic<int> cacheAsks = 0;
    std::atomic<int> serverAsks = 0;

private:
    void add(QHash<quint64, DetailUserInfoPtr>& records, quint64 uid, const QString& nickname, quint32 sysAvatar)
    {
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strNickName = nickname;
        user->dwSysAvatar = sysAvatar;
        std::lock_guard lock(m_mutex);
        records.insert(uid, user);
    }

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false; // guarded by m_mutex
    bool m_holdingServer = false; // guarded by m_mutex
    QList<std::function<void()>> m_serverAnswers; // guarded by m_mutex
    QHash<quint64, DetailUserInfoPtr> m_cached; // guarded by m_mutex
    QHash<quint64, DetailUserInfoPtr> m_server; // guarded by m_mutex
};

// The group module's face with the stored groups of the stand-in and a group service that
// knows the records the test gives it (200), refuses any other id (404) and records the ids
// asked for. Any thread.
class FakeGroups : public GroupInterface {
public:
    std::shared_ptr<RequestResult> getGroupInfo(quint64 gid) override
    {
        std::lock_guard lock(m_mutex);
        m_requested.append(gid);
        const GroupInfoPtr record = m_server.value(gid);
        return record ? RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(record))
                      : RequestResult::requestResultWithResponsCode(404, QStringLiteral("no such group"));
    }
    void onServer(const GroupInfoPtr& record)
    {
        std::lock_guard lock(m_mutex);
        m_server.insert(record->dwGid, record);
    }
    QList<quint64> requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requested;
    }
    static GroupInfoPtr group(quint32 gid, const QString& name, quint32 category = 3841)
    {
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = gid;
        group->dwType = category;
        group->strName = name;
        group->bIsAlreadyJoin = true;
        return group;
    }

private:
    std::mutex m_mutex;
    QHash<quint64, GroupInfoPtr> m_server; // guarded by m_mutex
    QList<quint64> m_requested;            // guarded by m_mutex
};

// The screens a tap opens: each one made is a plain screen titled after what was asked for.
class RecordingScreens : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override
    {
        return made(QStringLiteral("chat %1 unit %2").arg(uid).arg(unitId));
    }
    UIViewController* createGroupChatController(const QString& groupId) override
    {
        return made(QStringLiteral("group ") + groupId);
    }
    UIViewController* createSystemMessageController() override { return made(QStringLiteral("system")); }
    UIViewController* createSystemAnnouncementController(const QString& groupId) override
    {
        return made(QStringLiteral("announcements ") + groupId);
    }

private:
    static UIViewController* made(const QString& title)
    {
        auto* screen = new UIViewController;
        screen->setTitle(title);
        return screen;
    }
};

// The services faked for the rows: the registry's user and group faces, the IM face with the
// recording screens, and the IM link's subscriptions recorded.
class RecentRowsTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
        registry.registerCreator(InterfaceFactory::kGroupInterface, [groups = groups] { return groups; });
        IMInterface::registerInterface(registry);
        ChatScreenFactory::install(std::make_shared<RecordingScreens>());
        RecentChatDecorator::setOnlineStatusSubscriber([this](const QStringList& uids) { subscriptions.append(uids); });
    }
    void TearDown() override
    {
        users->release();
        users->answerServer();
        RecentChatDecorator::setOnlineStatusSubscriber({});
        ChatScreenFactory::install(nullptr);
        ChatScreenTest::TearDown();
    }

    // The row handlers in the factory's order: system, then group, then one-to-one.
    static std::unique_ptr<RecentHandler> handlers(RecentViewController* list)
    {
        auto chat = std::make_unique<ChatRecentHandler>(list, nullptr);
        auto group = std::make_unique<GroupChatRecentHandler>(list, std::move(chat));
        return std::make_unique<SystemRecentHandler>(list, std::move(group));
    }

    static RecentInfoPtr row(quint32 type, const QString& key, quint32 time = 0)
    {
        auto made = std::make_shared<RecentInfo>();
        made->dwType = type;
        made->strUid = key;
        made->dwTime = time;
        return made;
    }

    std::shared_ptr<FakeUsers> users = std::make_shared<FakeUsers>();
    std::shared_ptr<FakeGroups> groups = std::make_shared<FakeGroups>();
    // Each subscription sent, in order (main thread).
    QList<QStringList> subscriptions;
};

} // namespace chattest
