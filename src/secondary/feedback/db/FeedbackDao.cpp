#include "secondary/feedback/db/FeedbackDao.h"

#include "platform/Log.h"

#include <mutex>

namespace {

const QString kNullText = QStringLiteral("");

qlonglong boundId(std::int64_t id)
{
    return qlonglong(id);
}

} // namespace

FeedbackDao::FeedbackDao(const QString& subDirName, const QString& templateDBFileInRes, const QString& instanceDBFile)
    : YbSimpleDBObj(YbDBFolderBase::SandBox, subDirName, templateDBFileInRes, instanceDBFile)
{
}

QList<FeedbackItem> FeedbackDao::getFeedbackHistoryWithWemUid(std::int64_t wemUid, std::int64_t productId)
{
    std::lock_guard guard(*this);
    QList<FeedbackItem> history;
    const QString sql = QStringLiteral("select QUEST, ASK_TIME, ANSWER, ANSWER_TIME, FLAG from feedback ")
                        + QStringLiteral("where WEM_UID=? and PRODUCT_ID=? order by ASK_TIME desc");
    if (!confirmDBOpen()) {
        LOG_ERROR("YbCUserFeedbackDB getFeedbackHistory Catch Unknown Exception:\n%@", sql);
        return history;
    }
    for (YbSimpleDBQuery query = cppSqlite3ExecQuery(sql, {boundId(wemUid), boundId(productId)}); !query.eof();
         query.nextRow()) {
        // By position in the statement's own column list: the history may hold thousands of
        // rows, and a look-up by name per column and row cost a third of the read.
        FeedbackItem item;
        item.quest = query.getStringFieldIndex(0, kNullText);
        item.askTime = query.getStringFieldIndex(1, kNullText);
        item.answer = query.getStringFieldIndex(2, kNullText);
        item.answerTime = query.getStringFieldIndex(3, kNullText);
        item.bAnswer = query.getIntFieldIndex(4, 0) == 1;
        history.append(std::move(item));
    }
    return history;
}

bool FeedbackDao::insertFeedback(const FeedbackDBRec& record)
{
    std::lock_guard guard(*this);
    const QString sql =
        QStringLiteral("insert into feedback (WEM_UID, QUEST_NO, PRODUCT_ID, QUEST, ASK_TIME, ANSWER, ANSWER_TIME, FLAG)values(")
        + QStringLiteral("?, ?, ?, ?,?,?,?, ?)");
    const bool written = confirmDBOpen()
                         && cppSqlite3ExecDML(sql, {boundId(record.wem_uid), record.questNo, boundId(record.prodcutId),
                                                    record.quest, record.askTime, record.answer, record.answerTime,
                                                    record.bAnswer ? 1 : 0})
                                == 1;
    if (!written)
        LOG_ERROR("sql=%@", sql);
    return written;
}

QStringList FeedbackDao::getUnanswerQuestNOWithWemUid(std::int64_t wemUid, std::int64_t productId)
{
    std::lock_guard guard(*this);
    QStringList numbers;
    if (!confirmDBOpen()) {
        LOG_ERROR("%@", QStringLiteral("the feedback file cannot be opened"));
        return numbers;
    }
    for (YbSimpleDBQuery query = cppSqlite3ExecQuery(
             QStringLiteral("select QUEST_NO from feedback where WEM_UID=? and PRODUCT_ID=? and flag=0 "),
             {boundId(wemUid), boundId(productId)});
         !query.eof(); query.nextRow())
        numbers.append(query.getStringField(QStringLiteral("QUEST_NO"), kNullText));
    return numbers;
}

std::int64_t FeedbackDao::countUnanswerQuestWithWemUID(std::int64_t wemUid, std::int64_t productId)
{
    std::lock_guard guard(*this);
    if (!confirmDBOpen()) {
        LOG_ERROR("%@", QStringLiteral("the feedback file cannot be opened"));
        return 0;
    }
    const YbSimpleDBQuery query = cppSqlite3ExecQuery(
        QStringLiteral("select count(QUEST_NO) as cqn from feedback where WEM_UID=? and PRODUCT_ID=? and flag=0 "),
        {boundId(wemUid), boundId(productId)});
    return query.eof() ? 0 : query.getBigIntField(QStringLiteral("cqn"), 0);
}

bool FeedbackDao::removeAllQuestWithWemUID(std::int64_t wemUid, std::int64_t productId)
{
    std::lock_guard guard(*this);
    const bool removed =
        confirmDBOpen()
        && cppSqlite3ExecDML(QStringLiteral("delete from feedback where WEM_UID=? and PRODUCT_ID=?"),
                             {boundId(wemUid), boundId(productId)})
               >= 0;
    if (!removed)
        LOG_ERROR("%@", QStringLiteral("the feedback rows could not be removed"));
    return removed;
}

int FeedbackDao::updateAnsweredFeedback(const QList<FeedbackDBRec>& records)
{
    std::lock_guard guard(*this);
    const QString sql = QStringLiteral("update feedback set FLAG=1, ASK_TIME=coalesce(nullif(?, ''), ASK_TIME), ANSWER=?, ANSWER_TIME=? ")
                        + QStringLiteral("where QUEST_NO=? and WEM_UID=? and PRODUCT_ID=?");
    if (!confirmDBOpen()) {
        LOG_ERROR("sql=%@", sql);
        return 0;
    }
    int updated = 0;
    for (const FeedbackDBRec& record : records) {
        const int changed = cppSqlite3ExecDML(sql, {record.askTime, record.answer, record.answerTime, record.questNo,
                                                    boundId(record.wem_uid), boundId(record.prodcutId)});
        if (changed < 0)
            LOG_ERROR("sql=%@", sql);
        else
            updated += changed;
    }
    return updated;
}
