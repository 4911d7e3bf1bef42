#pragma once

#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class GroupRequestOperationManager;
class RequestResult;

// The one way the app reads and changes groups and discussions over the office platform's REST
// service: runs each call of its request manager, turns the outcome into a RequestResult (return
// code, hint text for the user) and maps the replies into GroupInfo and GroupMemberInfo records
// (`extendObject`: a GroupInfoPtr, a QList<GroupInfoPtr> or a QList<GroupMemberInfoPtr>). It
// stores nothing; callers do.
//
// The manager lives from login to logout (made and dropped by the IM module interface). Every
// call but the searches with blocks is synchronous: background threads only. Without a manager
// nothing is sent: the paged lists answer nothing, the others a result with the default code
// and no record.
class GroupInfoRequestNet {
public:
    using CreateSuccess = std::function<void(const GroupInfoPtr& group)>;
    using Failure = std::function<void(const QString& text)>;
    // A page of search results and whether another page may follow.
    using SearchSuccess = std::function<void(const QList<GroupInfoPtr>& groups, bool hasMore)>;

    static constexpr qint64 kSearchPageSize = 20;

    static GroupInfoRequestNet& instance();

    // Makes the request manager on the configured "main" host and time-out, unless there is one.
    void createNetRequestmanager();
    void deleteNetRequestmanager();

    std::shared_ptr<RequestResult> getGroupList();
    // A 404 reply counts as 200 with no list (the user has none of that kind).
    std::shared_ptr<RequestResult> getDeptGroupList();
    std::shared_ptr<RequestResult> getClassGroupList();
    std::shared_ptr<RequestResult> getGroupInfo(quint32 gid);
    std::shared_ptr<RequestResult> getGroupMemBerGrade(quint32 gid, quint64 uid);
    // Every member of the group; the newest stored update time is read first (it is not sent).
    std::shared_ptr<RequestResult> getGroupMemberList(quint32 gid);
    std::shared_ptr<RequestResult> getGroupMemberList(quint32 gid, quint32 updateTime);
    std::shared_ptr<RequestResult> searchGroup(quint32 gid, const QString& keyword, qint64 start, qint64 size);

    std::shared_ptr<RequestResult> getDiscussionGroupList();
    std::shared_ptr<RequestResult> getDiscussionGroupInfo(quint32 gid);
    std::shared_ptr<RequestResult> getDiscussionGroupMemberList(quint32 gid);
    // On 201 the new discussion's record, with its spellings when the discussion's record answers.
    std::shared_ptr<RequestResult> createDiscussionGroup(const QString& name, const QList<quint64>& uids);
    std::shared_ptr<RequestResult> addToDiscussionGroup(quint32 gid, const QList<quint64>& uids);
    std::shared_ptr<RequestResult> removeFromDiscussionGroup(quint32 gid, const QList<quint64>& uids);

    // Creates a personal group and calls one block on the calling thread before it returns: the
    // success block with the new record on 201, the failure block with the limit text on 406
    // and with the failure text on any other outcome. Without a manager it calls none.
    void createGroup(const QString& name, const QString& desc, quint32 joinPerm, const CreateSuccess& success,
                     const Failure& failure);

    // A search by group number (gid not 0) or else by keyword, a page of kSearchPageSize at a
    // time. The request runs on a global queue; one block is called on the main queue. The first
    // page starts over at offset 0; each next page moves the offset on at once, so a failed
    // page is skipped by the next ask. A next page answered 404 is an empty last page. Only one
    // screen drives a search at a time.
    void searchGroup(quint32 gid, const QString& keyword, const SearchSuccess& success, const Failure& failure);
    void searchGroupMore(quint32 gid, const QString& keyword, const SearchSuccess& success, const Failure& failure);

    // The user text of a request error, by its code.
    static QString localizedStringWithError(const std::optional<platform::Error>& error);

private:
    GroupInfoRequestNet() = default;
    std::shared_ptr<GroupRequestOperationManager> manager() const;
    void searchPage(quint32 gid, const QString& keyword, bool nextPage, const SearchSuccess& success,
                    const Failure& failure);

    mutable std::mutex m_mutex;
    std::shared_ptr<GroupRequestOperationManager> m_manager; // guarded by m_mutex
    std::atomic<qint64> m_start{0};                          // offset of the last search page asked
};
