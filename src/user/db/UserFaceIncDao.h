#pragma once

#include "user/core/UserFaceInc.h"

#include "user/db/UserDao.h"

#include <QHash>
#include <QList>

#include <optional>

// Table `userfaceincrement` of the current user's database: per uid, the newest avatar and
// show-picture change seen, so that the next request for changes asks only for newer ones.
// Callers on any thread; the statements run on the database's queue (its re-entrant form).
class UserFaceIncDao {
public:
    // Option bits of saveUserFaceIncrement(): which times to store.
    static constexpr unsigned kAvatarTime = 1;
    static constexpr unsigned kShowTime = 2;

    static UserFaceIncDao& instance();
    explicit UserFaceIncDao(UserDao::QueueProvider queue);

    std::optional<UserFaceInc> getUserFaceIncrementByUid(std::uint64_t uid) const;
    QHash<std::uint64_t, UserFaceInc> getUserFaceIncrementByArrayUid(const QList<std::uint64_t>& uids) const;
    // 0 for an empty table (or a failed query).
    std::uint64_t getLastUserAvatarUpdateTime() const;
    std::uint64_t getLastUserShowUpdateTime() const;
    bool addUserFaceIncrement(const std::optional<UserFaceInc>& increment) const;
    // Stores the selected times of every increment in one transaction; true only when every
    // update succeeded. An empty list answers true.
    bool saveUserFaceIncrement(const QList<UserFaceInc>& increments, unsigned options) const;
    bool existShowForUid(std::uint64_t uid) const;
    bool databaseUpdateDao(std::int64_t oldVersion) const;

    static UserFaceInc pickRecord(const DbResultSet& row);

private:
    std::uint64_t maximum(const QString& sql) const;

    UserDao::QueueProvider m_queue;
};
