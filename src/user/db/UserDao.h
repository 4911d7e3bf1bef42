#pragma once

#include "user/core/DetailUserInfo.h"

#include "foundation/db/DbQueue.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

// The table `info` of the current user's database: one row per known person. The only writer
// of whole profiles: the user-info cache reads a profile here before asking the server and
// writes back every profile it receives; the friend and directory lists are written in batches,
// each with the columns its source delivers (DetailUserInfo's merge modes).
//
// Callers on any thread; every statement runs synchronously on the database's queue. The
// single-row operations may be called from inside a block of that queue; the batch saves run a
// transaction and must not be.
class UserDao {
public:
    using QueueProvider = std::function<std::shared_ptr<DbQueue>()>;
    using ProfileFilter = std::function<bool(const DetailUserInfo& info)>;

    // Type codes of the events posted after a signature or nickname change (extra data: uid).
    static constexpr std::uint32_t kSignatureChangedEvent = 1202;
    static constexpr std::uint32_t kNickNameChangedEvent = 1203;

    // The table of whoever is logged in: always the current user's database queue.
    static UserDao& instance();
    explicit UserDao(QueueProvider queue);

    bool saveUserInfo(const DetailUserInfo& info) const;
    bool isUserExist(const DetailUserInfo& info) const;
    bool addUserInfo(const DetailUserInfo& info) const;
    // Every column but the note name, which stays as the friend list stored it.
    bool updateUserInfo(const DetailUserInfo& info) const;

    // Batch saves in one transaction, one per merge mode; true only when every row was written.
    // An empty list answers true without a transaction.
    bool saveAllUserInfo(const QList<DetailUserInfoPtr>& infos) const;
    bool saveAllTagListUserInfo(const QList<DetailUserInfoPtr>& infos) const;
    bool saveAllDeptUserInfo(const QList<DetailUserInfoPtr>& infos) const;
    bool saveAllStudentUserInfo(const QList<DetailUserInfoPtr>& infos) const;
    bool saveAllMasterUserInfo(const QList<DetailUserInfoPtr>& infos) const;
    bool saveAllGuardianUserInfo(const QList<DetailUserInfoPtr>& infos) const;
    // The batch save of a merge mode; false (and nothing written) for a mode outside 0-5.
    bool saveAllInMode(const QList<DetailUserInfoPtr>& infos, int mode) const;

    bool removeOneUserInfo(std::uint64_t uid) const;
    bool removeAllUserInfo() const;

    std::shared_ptr<DetailUserInfo> getUserInfoWithUid(std::uint64_t uid) const;
    // The unit is not used: a uid names one row.
    std::shared_ptr<DetailUserInfo> getUserInfoWithUid(std::uint64_t uid, std::uint32_t unitId) const;
    // One query for all uids; uids without a row (or that the filter rejects) are missing.
    QHash<std::uint64_t, DetailUserInfoPtr> getUserInfosWithUids(const QList<std::uint64_t>& uids,
                                                                 const ProfileFilter& filter = {}) const;

    bool updateAvatarChange(std::uint64_t uid, std::uint32_t avatarChange) const;
    // Also post event 1202 / 1203 on the caller's thread.
    bool updateSign(std::uint64_t uid, const QString& signature) const;
    bool updateNickName(std::uint64_t uid, const QString& nickName) const;

    // Gives a database made from an older template the indexes the template now has on `info`
    // (the whole-name look-ups'), on the user database of the set-up under way. False only when
    // the database cannot be opened.
    bool databaseUpdateDao(std::int64_t oldVersion) const;
    static bool databaseUpdateAtPath(const QString& path, const QString& templatePath);

    // A profile from a row of `info` (NULL texts stay null).
    static std::shared_ptr<DetailUserInfo> pickUserInfoFrom(const DbResultSet& row);

private:
    // Runs the block on the queue; false when there is no database.
    bool inDatabase(const DbQueue::Block& block) const;

    QueueProvider m_queue;
};
