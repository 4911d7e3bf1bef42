#pragma once

#include "secondary/feedback/FeedbackItem.h"

#include "foundation/common_framework/db/YbSimpleDBObj.h"

#include <QList>
#include <QStringList>

#include <cstdint>

// The feedback history file ("userfeedback.db3" under the Documents folder, copied from its
// template on first use), table `feedback`: one row per question, scoped everywhere by the
// asker's user id and the product id. Every value is bound. Each call opens the file when
// needed and runs under the object's lock, so callers on other threads wait their turn; a
// failing statement is logged (its text, never its values) and never raised: a file that
// cannot be opened reads as an empty history and no open question.
class FeedbackDao : public YbSimpleDBObj {
public:
    // The file `instanceDBFile` in the folder `subDirName` under the Documents folder, made
    // from the resource `templateDBFileInRes`. Touches no file yet.
    FeedbackDao(const QString& subDirName, const QString& templateDBFileInRes, const QString& instanceDBFile);

    // Every question of the user and product, newest first; a null text reads as "", a null
    // FLAG as open.
    QList<FeedbackItem> getFeedbackHistoryWithWemUid(std::int64_t wemUid, std::int64_t productId);
    // Stores the record as it is. False when the row was not written.
    bool insertFeedback(const FeedbackDBRec& record);
    // The numbers of the user's open questions of the product, in the file's order.
    QStringList getUnanswerQuestNOWithWemUid(std::int64_t wemUid, std::int64_t productId);
    // How many of the user's questions of the product are open; 0 when that cannot be read.
    std::int64_t countUnanswerQuestWithWemUID(std::int64_t wemUid, std::int64_t productId);
    bool removeAllQuestWithWemUID(std::int64_t wemUid, std::int64_t productId);
    // Marks each record's question answered, with its ask time (an empty one keeps the stored
    // time), answer and answer time, in list order. Only the row of the record's own user and product with that number changes;
    // a failing record is logged and skipped. Answers how many rows changed.
    int updateAnsweredFeedback(const QList<FeedbackDBRec>& records);
};
