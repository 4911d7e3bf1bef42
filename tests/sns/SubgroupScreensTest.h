#pragma once

// The sub-group screens' fixture: 张磊's databases, a scripted friends interface in the registry
// (groups, creations, tag operations, follows), the virtual clock, and a window whose navigation
// stack hosts the screen under test, driven as a finger would.
#include "UserStoreEnvironment.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "foundation/event/NotificationObservers.h"

#include "testsupport/FakeServices.h"

#include "platform/VirtualClock.h"

#include <chrono>
#include <memory>
#include <condition_variable>
#include <mutex>

class CAlertView;
class UINavigationController;
class UITableViewCell;
class UIViewController;
class UIWindow;

// The friends interface as the screens use it, answering from scripts and recording the calls.
class ScriptedFriends : public SNSInterfaceInstance {
public:
    using SNSInterfaceInstance::searchFriendByKeyWord;

    std::optional<QList<FriendGroupInfoPtr>> getFriendGroupList() override;
    // Pages of `follows`; a read while `holdRead` is set waits, after reading, for releaseRead().
    QList<DetailUserInfoPtr> getFollowOfCurrentLoginWithOffset(std::uint64_t offset, std::uint64_t amount) override;
    void releaseRead();
    // Answers `advice` (none: fails with `adviceError`) on the main queue, or keeps the block in
    // `heldAdvice` while `holdAdvice` is set.
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t pageStart,
                                                                                        std::uint64_t pageSize,
                                                                                        OperationBlock block) override;
    void answerAdvice(const OperationBlock& block);
    // Answers `circle` (none: fails with `circleError`) on the main queue.
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbNetworkCircleWithOperationBlock(OperationBlock block) override;
    // The module's manager and chooser, over this interface.
    UIViewController* createGroupManagerViewController() override;
    UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock) override;
    // Held in `searches` until the test answers.
    void searchFriendByKeyWord(const QString& keyword, SearchBlock completeBlock) override;
    FriendGroupTagCreation addFriendGroupTag(const QString& name) override;
    std::shared_ptr<RequestResult> renameAndDelegateFriendTagWithOpArray(const QList<SubgroupOperationInfoPtr>& operations) override;
    void addFriend(quint64 uid, quint32 tagId) override;
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                          OperationBlock block) override;

    struct Sent {
        quint64 tagId;
        QString name;
        qint32 type;
        bool operator==(const Sent&) const = default;
    };

    std::mutex mutex; // guards everything below: the screens call from background queues
    std::optional<QList<FriendGroupInfoPtr>> groups;
    int groupListFetches = 0;
    // Whether a fetched list also replaces the stored groups, as the friend service does.
    bool storesGroups = false;
    QList<std::pair<QString, SearchBlock>> searches; // main thread only
    QList<DetailUserInfoPtr> follows;
    std::optional<QVariantList> circle;
    std::optional<QVariantList> advice; // YbQXPeopleAdvisedFollowPtr values
    QString adviceError;
    QList<std::uint64_t> advicePages;
    bool holdAdvice = false;
    OperationBlock heldAdvice; // main thread only
    QString circleError;
    int circleRequests = 0;
    QList<std::uint64_t> followReads; // the offsets asked
    bool holdRead = false;
    bool readHeld = false; // a read waits
    std::condition_variable released;
    QList<FriendGroupTagCreation> creations; // answered in turn
    QStringList createdNames;
    std::int64_t tagopsStatus = 200;
    QList<QList<Sent>> tagops;
    QList<QPair<quint64, quint32>> added;
    QList<quint64> followed;
    bool followSucceeds = true;
    QString followError;
};

class SubgroupScreensTest : public UserStoreEnvironment {
public:
    // The registered friends interface of the running test.
    static std::shared_ptr<ScriptedFriends> friends;

protected:
    static constexpr quint64 kZhangLei = 100001;
    static constexpr quint64 kFollowed = 100002;

    SubgroupScreensTest();
    void SetUp() override;
    void TearDown() override;

    // The default group and two more, as the friend service lists them.
    static QList<FriendGroupInfoPtr> threeGroups();

    void push(UIViewController* screen);
    UIViewController* topScreen() const;
    // Whether the screen pushed last is still on top (it may be gone: compared by address).
    bool screenShown() const { return topScreen() == m_pushed; }
    // Runs queued work and moves the clock past animations.
    void settle();
    // Types a name into the add row's alert and confirms it.
    void createThroughAlert(CAlertView* alert, const QString& name);
    // The text of the message overlay shown now; empty when none shows.
    static QString shownMessage();
    // The times event 1402 was posted.
    int groupsChangedEvents() const { return m_groupsChanged; }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
    NotificationObservers observers;

private:
    int m_groupsChanged = 0;
    UIViewController* m_pushed = nullptr; // not owned; only compared

};
