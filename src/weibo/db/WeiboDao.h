#pragma once

#include "weibo/db/DraftObject.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class DbQueue;

// The microblog's tables of the current user's social database (SNS.db): `weibo`, the server's
// reply for the first page of each list (one row per user and list code), and `draft`, the
// unsent posts. Every operation runs its statements synchronously in one block on the
// database's serial queue, binding every value, and may be called from any thread but that
// queue's. Each takes the queue to use, by default the current user's: a caller that hands work
// to another thread captures the queue first, so the work cannot reach the next user's database.
//
// List codes: 1 the plaza's first page, 2 the followed users', 3 the user's own, 4 topics that
// mention him, 5 comments that mention him, 6 comments on his topics, 7 praises of his topics.
class WeiboDao {
public:
    using QueuePtr = std::shared_ptr<DbQueue>;
    static constexpr quint64 kMaxListCode = 7;

    // The current user's social database queue; null before the databases are set up.
    static QueuePtr dbQueue();

    // Brings `weibo` and `draft` to the current schema on a connection of its own, in one
    // transaction: first creates those the database lacks, as the template has them; then, for
    // a database of version 24 or lower, drops and creates `draft` anew (its rows are lost).
    static bool databaseUpdateDao(std::int64_t oldVersion);
    // The step to 25 for 24 or lower: drop and create `draft`; none above.
    static QStringList dbUpdateTo25(std::int64_t oldVersion);

    // The stored texts of a list, in row order; none for uid 0, a code above 7, no rows or a
    // failed read.
    static std::optional<QStringList> getCacheWithUid(quint64 uid, quint64 type, const QueuePtr& queue = dbQueue());
    // Replaces the list's rows by the texts, in one transaction; nothing for uid 0, a code above
    // 7 or no texts. Answers whether it was stored.
    static bool updateCacheWithUid(quint64 uid, quint64 type, const QStringList& contents,
                                   const QueuePtr& queue = dbQueue());
    // Every user's lists.
    static bool clearAllCache(const QueuePtr& queue = dbQueue());

    // Stores the draft (absent map or list as NULL); a failed insert (a taken time key) stores
    // nothing and logs "插入数据库失败".
    static bool addDraftWithUid(quint64 uid, const DraftObject& draft, const QueuePtr& queue = dbQueue());
    static bool deleteDraftWithTime(const QString& time, const QueuePtr& queue = dbQueue());
    static bool deleteAllDraftWithUid(quint64 uid, const QueuePtr& queue = dbQueue());
    // Newest first by time key; none when the user has no drafts.
    static std::optional<QList<DraftObjectPtr>> getAllDraftWithUid(quint64 uid, const QueuePtr& queue = dbQueue());
};
