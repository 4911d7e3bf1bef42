#include "login/report/YbLoginFailRecordDB.h"

#include "platform/Log.h"

namespace {

constexpr int kFormatVersion = 1;
constexpr qsizetype kInsertsPerCommit = 100;

} // namespace

YbLoginFailRecordDB::YbLoginFailRecordDB(const QString& relativeDir, const QString& fileName)
    : YbSimpleDBObj(YbDBFolderBase::SandBox, relativeDir, kTemplateName, fileName)
{
}

bool YbLoginFailRecordDB::addArrayLoginFailRecord(const QList<YbLoginFailRecord>& records)
{
    if (records.isEmpty())
        return true;
    if (!confirmDBOpen() || !beginTransaction())
        return false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const int changed = cppSqlite3ExecDML(QStringLiteral("insert into loginFailRec (failContext,ver) values (?, ?)"),
                                              {records.at(i).JSONRepresentationExt(), kFormatVersion});
        if (changed < 0) {
            // The rows written so far are kept; the caller learns that the batch is incomplete.
            commitTransaction();
            return false;
        }
        const bool last = i + 1 == records.size();
        if ((i + 1) % kInsertsPerCommit == 0 || last) {
            if (!commitTransaction())
                return false;
            if (!last && !beginTransaction())
                return false;
        }
    }
    return true;
}

std::optional<YbLoginFailRecord> YbLoginFailRecordDB::getTopLoginFailRecord()
{
    if (!confirmDBOpen())
        return std::nullopt;
    YbSimpleDBQuery query = cppSqlite3ExecQuery(QStringLiteral("select failContext from loginFailRec where rowid<=1"));
    if (query.eof())
        return std::nullopt;
    const QString json = query.getStringField(QStringLiteral("failContext"), QStringLiteral(""));
    query.finalize();
    return YbLoginFailRecord::initWithSerializationString(json);
}

bool YbLoginFailRecordDB::removeFrontRecordsWithAmount(qsizetype amount)
{
    return confirmDBOpen()
           && cppSqlite3ExecDML(QStringLiteral("delete from loginFailRec where rowid<=?"), {qint64(amount)}) >= 0;
}

bool YbLoginFailRecordDB::clearAllRecords()
{
    return confirmDBOpen() && cppSqlite3ExecDML(QStringLiteral("delete from loginFailRec where 1=1"), {}) >= 0;
}
