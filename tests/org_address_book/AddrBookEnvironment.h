#pragma once

// The organisation screens' unit and window (OrgScreenEnvironment) with the address-book page
// pushed over the root, fake friends and groups modules in the registry, and an add-friend hub
// maker that records what it made, and a photo wall that records the walls asked for.
//
// Friends of the login user: 张二 (202, also in the unit) and 张五 (301, only a friend).
// Groups: "张组" (1) and "学生会" (2).
#include "OrgScreenEnvironment.h"

#include "org/address_book/controller/AddrBookMainViewController.h"
#include "org/address_book/controller/AddrBookSearchComponent.h"

#include "find_friend/AddFriendMainFactory.h"
#include "group/controller/GroupListViewController.h"
#include "group/controller/SearchLocalGroupCellHandler.h"
#include "group/core/GroupInterface.h"
#include "group/core/GroupListViewControllerDelegate.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "sns/controller/FriendListViewController.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/view/FriendSearchResultCellHandler.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "uikit/CALayer.h"

#include "platform/DispatchQueue.h"

#include <QHash>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The friends module as the search sees it: found friends by keyword; a keyword may be held back
// until the test lets it go.
class FakeFriends : public SNSInterfaceInstance {
public:
    std::optional<QList<FriendSearchResultInfoPtr>> searchFriendByKeyWord(const QString& keyword) override
    {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [&] { return !m_held.contains(keyword); });
        if (keyword.trimmed().isEmpty())
            return std::nullopt;
        QList<FriendSearchResultInfoPtr> found;
        for (const auto& [uid, name] : m_friends) {
            if (name.contains(keyword)) {
                auto info = std::make_shared<FriendSearchResultInfo>();
                info->uid = uid;
                found.append(info);
            }
        }
        return found;
    }
    ZqBaseCellHandler* friendSearchCellHandlerWithController(UIViewController* controller) override
    {
        return new FriendSearchResultCellHandler(controller, nullptr);
    }
    // No groups: the friends page refreshes by itself when it first shows.
    std::optional<QList<FriendGroupInfoPtr>> getFriendGroupList() override
    {
        ++groupListFetches;
        return std::nullopt;
    }
    std::atomic<int> groupListFetches = 0;

    void hold(const QString& keyword)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(keyword);
    }
    void release(const QString& keyword)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held.remove(keyword);
        }
        m_released.notify_all();
    }

private:
    const QList<std::pair<quint64, QString>> m_friends{{301, QStringLiteral("张五")}, {202, QStringLiteral("张二")}};
    std::mutex m_mutex;
    std::condition_variable m_released;
    QSet<QString> m_held; // guarded by m_mutex
};

// The group module as the search sees it: two stored groups matched by name.
class FakeGroups : public GroupInterface {
public:
    FakeGroups()
    {
        for (const auto& [gid, name] : {std::pair{1u, QStringLiteral("张组")}, std::pair{2u, QStringLiteral("学生会")}}) {
            auto group = std::make_shared<GroupInfo>();
            group->dwGid = gid;
            group->dwType = 1;
            group->strName = name;
            m_groups.append(group);
        }
    }
    std::optional<QList<GroupInfoPtr>> searchGroupListByKeyWord(const QString& keyword) override
    {
        if (keyword.trimmed().isEmpty())
            return std::nullopt;
        QList<GroupInfoPtr> found;
        for (const GroupInfoPtr& group : m_groups) {
            if (group->strName.contains(keyword))
                found.append(group);
        }
        return found;
    }
    // The group list's own search: the same matches, answered on the main queue.
    void searchGroupListByKeyWord(const QString& keyword, SearchCompletion complete) override
    {
        platform::DispatchQueue::main()->async([found = searchGroupListByKeyWord(keyword), complete] { complete(found); });
    }
    ZqBaseCellHandler* groupSearchCellHandlerWithController(UIViewController* controller) override
    {
        return new SearchLocalGroupCellHandler(controller, nullptr);
    }
    UIViewController* createGroupListCompleteViewController() override
    {
        return orgrows::titled(QStringLiteral("groups"));
    }
    // The group module's own list, searching these groups; the host it was given is kept.
    UIViewController* createGroupListViewControllerWithFrame(const QRectF& frame,
                                                             GroupListViewControllerDelegate* delegate) override
    {
        listHost = delegate;
        GroupListViewController* page = GroupListViewController::initWithFrame(frame);
        page->setDelegate(delegate);
        return page;
    }
    UIViewController* createCreateGroupViewController() override { return orgrows::titled(QStringLiteral("create group")); }
    UIViewController* createAddGroupViewController() override { return orgrows::titled(QStringLiteral("find group")); }

    const QList<GroupInfoPtr>& groups() const { return m_groups; }
    GroupListViewControllerDelegate* listHost = nullptr;

private:
    QList<GroupInfoPtr> m_groups;
};

class RecordingAddFriend : public AddFriendMainFactory {
public:
    UIViewController* createAddFriendMainViewController() override
    {
        ++made;
        return orgrows::titled(QStringLiteral("add friend"));
    }
    std::atomic<int> made = 0;
};

// The photo wall's slot: records the walls asked for and answers a titled screen.
class RecordingPhotoWall : public PhotoWallInterfaceInstance {
public:
    UIViewController* photoWallViewControllerWithStyleType(int styleType, int dataType) override
    {
        asked.append({styleType, dataType});
        return orgrows::titled(QStringLiteral("photo wall"));
    }
    QList<std::pair<int, int>> asked;
};

class AddrBookEnvironment : public OrgScreenEnvironment {
protected:
    void SetUp() override
    {
        OrgScreenEnvironment::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [this] { return friends; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface, [this] { return groups; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPhotoWallInterface, [this] { return photoWall; });
        AddFriendMainFactory::install(addFriend);
    }

    void TearDown() override
    {
        AddFriendMainFactory::install(nullptr);
        OrgScreenEnvironment::TearDown();
    }

    // Pushes a new address-book page over the root and waits for its category rows.
    AddrBookMainViewController* showPage()
    {
        auto* page = ZqBaseViewController::create<AddrBookMainViewController>();
        navigation->pushViewController(page, false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(waitFor([page] { return page->categoryArr().size() == 4; }));
        // The friends page starts with no stored group and refreshes: a finger waits until its
        // list has stopped moving.
        auto* friendsPage = dynamic_cast<FriendListViewController*>(page->friendListViewController());
        UITableView* friendsTable = friendsPage ? friendsPage->friendTableView() : nullptr;
        EXPECT_TRUE(waitFor([this, friendsPage, friendsTable] {
            return friendsTable && friends->groupListFetches > 0 && !friendsPage->isLoading()
                   && !zq_refreshControl(friendsTable)->isRefreshing()
                   && !friendsTable->layer()->hasAnimationsBlockingInteraction();
        }));
        return page;
    }

    std::shared_ptr<FakeFriends> friends = std::make_shared<FakeFriends>();
    std::shared_ptr<FakeGroups> groups = std::make_shared<FakeGroups>();
    std::shared_ptr<RecordingAddFriend> addFriend = std::make_shared<RecordingAddFriend>();
    std::shared_ptr<RecordingPhotoWall> photoWall = std::make_shared<RecordingPhotoWall>();
};
