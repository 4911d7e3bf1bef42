#pragma once

#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include "shell/core/BaseInterface.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class GroupListViewControllerDelegate;
class InterfaceFactory;
class RequestResult;
class SelectedUserCollention;
class UIViewController;
class ZqBaseCellHandler;

// The group module's interface object (group chats and discussions): the face the lower
// modules call, low in the library graph. The look-ups of a group's and a discussion's record
// ask the group service here. The defaults below keep the user's groups in memory and know no
// members: the tests of lower modules register them. The group module registers its subclass
// over the group and member stores (GroupInterfaceInstance).
class GroupInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's group interface object; nothing when the slot holds another kind.
    static std::shared_ptr<GroupInterface> singleton();

    // The group's record from the group service ("/group/info"), with the session cookie. The
    // result's `dwRetCode` is the HTTP status (0 without a reply); on 200 with a record its
    // `extendObject` holds the GroupInfoPtr. Blocks on the network: background threads only.
    virtual std::shared_ptr<RequestResult> getGroupInfo(quint64 gid);
    // The same for a discussion ("/discussion/info"), which only its members may read.
    virtual std::shared_ptr<RequestResult> getDiscussionGroupInfo(quint64 gid);
    // The stored member record of the user in the group (by its text key); nothing when none.
    virtual GroupMemberInfoPtr getGroupMemberByID(const QString& gid, quint64 uid);

    // The group's or discussion's settings screen, ready to push (main thread); nothing until
    // the group module's screens exist.
    virtual UIViewController* createGroupManageViewController(const QString& /*gid*/, qint32 /*dispType*/,
                                                              bool /*isOnlyLookInfo*/, qint32 /*editStatus*/)
    {
        return nullptr;
    }

    // The user's groups and discussions as a list screen with the frame, to embed (main thread);
    // a host given as `delegate` (not owned, outlives the screen) takes over the rows' taps.
    // Nothing until the group module's screens exist.
    virtual UIViewController* createGroupListViewControllerWithFrame(const QRectF& /*frame*/,
                                                                     GroupListViewControllerDelegate* /*delegate*/ = nullptr)
    {
        return nullptr;
    }
    // The full group list screen with its title and add menu, ready to push (main thread);
    // nothing until the group module's screens exist.
    virtual UIViewController* createGroupListCompleteViewController() { return nullptr; }
    // The find-group screen and the create-group screen, ready to push (main thread); nothing
    // until the group module's screens exist.
    virtual UIViewController* createAddGroupViewController() { return nullptr; }
    virtual UIViewController* createCreateGroupViewController() { return nullptr; }

    // --- Local group search (the group screens' generator). ---

    // A new row handler for stored groups among another screen's search results, pushing from
    // `controller`, with no next handler; the caller owns it (a raw pointer, since this face
    // sits below the table layer). Main thread; nothing until the group screens exist.
    virtual ZqBaseCellHandler* groupSearchCellHandlerWithController(UIViewController* /*controller*/)
    {
        return nullptr;
    }
    // The stored groups matching the keyword, sorted; nothing for a keyword the store refuses
    // (blanks only). On the caller's thread. The default has no store.
    virtual std::optional<QList<GroupInfoPtr>> searchGroupListByKeyWord(const QString& /*keyword*/)
    {
        return std::nullopt;
    }
    // The same search on a global queue; `completeBlock` (when given) gets the answer on the
    // main queue. The default has no store and answers nothing.
    using SearchCompletion = std::function<void(const std::optional<QList<GroupInfoPtr>>&)>;
    virtual void searchGroupListByKeyWord(const QString& keyword, SearchCompletion completeBlock);

    // The screen that starts a discussion with the chosen people, ready to push (main thread);
    // nothing until the group module's screens exist.
    virtual UIViewController* createCreateDiscussionVCWithSelectedUserCollention(
        const std::shared_ptr<SelectedUserCollention>& /*selection*/)
    {
        return nullptr;
    }

    // The group REST client's request manager: made when a user has logged in and dropped after
    // the logout, by the IM module. The default has no client.
    virtual void createNetRequestmanager() {}
    virtual void deleteNetRequestmanager() {}

    // Refreshes the user's four group lists from the server (blocks on the network). The
    // default keeps what it holds.
    virtual void updateGroup() {}
    // Answers a user's join request over the IM link (agree 1 approves, 0 refuses). The default
    // has no link.
    virtual void confirmGroupMember(const QString& /*gid*/, qint32 /*type*/, quint64 /*uid*/, quint16 /*reqType*/,
                                    quint8 /*agree*/, const QString& /*msg*/)
    {
    }

    // --- The user's groups and discussions as stored locally. Any thread. ---

    // Every stored group, in the order first saved.
    virtual QList<GroupInfoPtr> getAllGroupInfoList();
    // The stored group of that text key, or nothing. The OnMain form must not be called from
    // inside a block of the user database's queue.
    virtual GroupInfoPtr getGroupInfoByStrGidOnMain(const QString& gid);
    virtual GroupInfoPtr getGroupInfoByStrGid(const QString& gid);
    // Stores the record, replacing the stored one of the same text key.
    virtual void saveGroupInfo(const GroupInfoPtr& group);
    // Removes the group of that text key (and its members) from the local stores and tells the
    // conversation list; nothing for a group not stored. The default drops it from the groups
    // held in memory.
    virtual void delGroup(const QString& gid, qint32 type);

private:
    std::mutex m_groupsMutex;
    // Guarded by m_groupsMutex. The list keeps the order first saved; the hash finds a record by
    // the text key it was saved under, so a look-up does not make the key of every group.
    QList<GroupInfoPtr> m_groups;
    QHash<QString, GroupInfoPtr> m_groupsByKey;
};
