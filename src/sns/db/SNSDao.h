#pragma once

#include "sns/model/SNSPeople.h"
#include "sns/model/YbQXPeopleFollowChange.h"

#include "user/core/DetailUserInfo.h"

#include <QList>
#include <QStringList>

#include <cstdint>

// The login user's follow list and black list in tables `followRelation` and `blackRelation` of
// the per-user database: a row means the login user follows (or has black-listed) that user.
//
// Every operation runs its SQL on the user database's queue and waits, so any thread may call;
// the writes of whole pages hold the queue for their transaction, so a reader sees a page
// wholly or not at all. A failed query answers false or an empty list; a failed write answers
// false.
class SNSDao {
public:
    static SNSDao& instance();

    bool isFollowingIt(std::uint64_t uid);
    bool isItInBlackList(std::uint64_t uid);
    bool markAsNotFollowIt(std::uint64_t uid);
    bool markAsItNotInBlackList(std::uint64_t uid);
    bool removeAllFollowRelation();
    bool removeAllBlackListRelation();

    // The followed user ids, newest follow first (equal times in the table's own order).
    QList<std::uint64_t> getFollowUid();
    // At most `amount` follows after skipping `offset`, newest first: only the id and the
    // nickname set.
    QList<DetailUserInfoPtr> getFollowWithOffset(std::uint64_t offset, std::uint64_t amount);
    // The newest follow time stamp, from which follow changes are asked; 0 for an empty table.
    std::uint64_t getMaxTimeStampOfFollowChange();

    // Inserts the follows in one transaction, each with its follow time as its time stamp when
    // `saveTS`, else 0; a user already stored keeps its row. Answers the records newly inserted.
    QList<YbQXPeopleFollowPtr> saveFollowItRelation(const QList<YbQXPeopleFollowPtr>& records, bool saveTS);
    QList<YbQXPeopleFollowPtr> addFollowItRelationFromFragment(const QList<YbQXPeopleFollowPtr>& records, bool saveTS);
    // Applies a page of follow changes in one transaction: a follow writes its row with the
    // change time, anything else deletes the row; the page's newest time then goes on the
    // newest followed row, so getMaxTimeStampOfFollowChange() reads it back.
    bool saveFollowItRelationChange(const QList<YbQXPeopleFollowChangePtr>& changes);
    // Writes each user into the black list (replacing) in one transaction.
    bool saveItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records);
    QList<YbQXPeopleBlackPtr> addItInBlackListRelationFromFragment(const QList<YbQXPeopleBlackPtr>& records);

    // The whole follow list (or black list) replaced by the records in one transaction: on any
    // failure the old rows stay. A user twice in the records keeps its first row. For the login
    // synchronisation, which collects every page first.
    bool replaceFollowItRelation(const QList<YbQXPeopleFollowPtr>& records);
    bool replaceItInBlackListRelation(const QList<YbQXPeopleBlackPtr>& records);

    // Brings both tables to the running schema from the version stored before the upgrade; a
    // table the database lacks is made from the user template. On a connection of its own.
    bool databaseUpdateDao(std::int64_t oldVersion);
    // Version 21 or lower: both tables dropped and made again; none later.
    static QStringList dbUpdateTo22(std::int64_t oldVersion);

private:
    SNSDao() = default;
};
