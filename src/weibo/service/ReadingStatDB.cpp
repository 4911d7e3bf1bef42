#include "weibo/service/ReadingStatDB.h"

ReadingStatDB::ReadingStatDB(const QString& relativeDir, const QString& fileName)
    : YbSimpleDBObj(YbDBFolderBase::SandBox, relativeDir, kTemplateName, fileName)
{
}

bool ReadingStatDB::addArrayWeiboReadingCount(const QList<quint64>& weiboIds)
{
    if (weiboIds.isEmpty())
        return true;
    if (!confirmDBOpen())
        return false;
    for (qsizetype start = 0; start < weiboIds.size(); start += kRowsPerTransaction) {
        if (!beginTransaction())
            return false;
        const qsizetype end = std::min(start + kRowsPerTransaction, weiboIds.size());
        for (qsizetype i = start; i < end; ++i) {
            if (cppSqlite3ExecDML(QStringLiteral("insert into qxReadingRec (weiboId) values (?)"),
                                  {qint64(weiboIds.at(i))})
                < 0) {
                commitTransaction();
                return false;
            }
        }
        if (!commitTransaction())
            return false;
    }
    return true;
}

std::optional<ReadingStatDB::Bunch> ReadingStatDB::getWeiboIdBunchWithAmout(qsizetype amount)
{
    if (!confirmDBOpen())
        return std::nullopt;
    // By rowid and limited, so rows past the first `amount` wait for the next bunch.
    YbSimpleDBQuery query =
        cppSqlite3ExecQuery(QStringLiteral("select rowid, weiboId from qxReadingRec order by rowid limit ?"),
                            {qint64(amount)});
    Bunch bunch;
    while (!query.eof()) {
        bunch.rowids.append(query.getBigIntFieldIndex(0, 0));
        bunch.weiboIds.append(quint64(query.getBigIntFieldIndex(1, 0)));
        query.nextRow();
    }
    query.finalize();
    return bunch;
}

bool ReadingStatDB::removeRecords(const QList<qint64>& rowids)
{
    if (rowids.isEmpty())
        return true;
    if (!confirmDBOpen())
        return false;
    // The bunch was read from the front in rowid order: no row before its last is unread.
    return cppSqlite3ExecDML(QStringLiteral("delete from qxReadingRec where rowid<=?"), {rowids.last()}) >= 0;
}

bool ReadingStatDB::clearAllRecords()
{
    return confirmDBOpen() && cppSqlite3ExecDML(QStringLiteral("delete from qxReadingRec where 1=1"), {}) >= 0;
}
