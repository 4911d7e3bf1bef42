// The organisation store's member lists and searches over the user table.
#include "org/store/OrgDao.h"

#include "org/store/detail/MemberSearchIndex.h"
#include "org/store/detail/OrgDatabase.h"

#include "user/core/CurUserInfo.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbResultSet.h"
#include "foundation/db/SqlLike.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

using org_db::u32;
using org_search::RankedMember;

namespace {

// "the user table's row is in `table`", through that table's uid-first key. "uid IN (SELECT uid
// FROM table)" would have SQLite build a temporary index of the whole table on every search.
// Each such test runs a subquery, about a microsecond a row: a search tests it after the keyword,
// on the rows the keyword found, which SQLite evaluates in the order the WHERE clause names them.
QString listedIn(QLatin1StringView table)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.uid = info.uid)").arg(table);
}

// Who the current user may see among the members.
QString visibleMembers()
{
    const QString student = listedIn(QLatin1StringView("student"));
    const QString master = listedIn(QLatin1StringView("master"));
    const QString staff = listedIn(QLatin1StringView("deptuser"));
    const QString guardian = listedIn(QLatin1StringView("guardian"));
    const CurUserInfo& me = CurUserInfo::instance();
    if (me.isCurUserStudent())
        return QStringLiteral("NOT %1 AND ( %2 OR %3 OR %4 ) ").arg(guardian, student, master, staff);
    if (me.isCurUserGuardian())
        return QStringLiteral("NOT %1 AND ( %2 OR %3 OR %4 ) ").arg(student, guardian, master, staff);
    return QStringLiteral("( %1 OR %2 OR %3 OR %4 ) ").arg(guardian, student, master, staff);
}

// The same rules as visibleMembers() and classOrStaffMembers(), over a ranked member's lists.
bool inClassOrDepartment(const RankedMember& member)
{
    using namespace org_search;
    return (member.lists & (kStudentList | kMasterList | kStaffList)) != 0;
}

std::function<bool(const RankedMember&)> visibleListed()
{
    using namespace org_search;
    const CurUserInfo& me = CurUserInfo::instance();
    if (me.isCurUserStudent())
        return [](const RankedMember& m) { return !(m.lists & kGuardianList) && inClassOrDepartment(m); };
    if (me.isCurUserGuardian())
        return [](const RankedMember& m) {
            return !(m.lists & kStudentList) && (m.lists & (kGuardianList | kMasterList | kStaffList)) != 0;
        };
    return [](const RankedMember& m) { return m.lists != 0; };
}

// Members of a class or a department, whoever asks.
QString classOrStaffMembers()
{
    return QStringLiteral("( %1 OR %2 OR %3 ) ")
        .arg(listedIn(QLatin1StringView("student")), listedIn(QLatin1StringView("master")),
             listedIn(QLatin1StringView("deptuser")));
}

const QStringList& searchedColumns()
{
    static const QStringList columns{QStringLiteral("username"), QStringLiteral("notename"), QStringLiteral("nickname"),
                                     QStringLiteral("spell1"),   QStringLiteral("spell2"),   QStringLiteral("studentid"),
                                     QStringLiteral("workid")};
    return columns;
}

// "( (username LIKE ?) OR ... )" with the keyword's pattern bound once per column. The ESCAPE
// clause makes each LIKE a quarter slower, so it is named only for a keyword that needs it.
QString keywordMatch(const QString& keyword, QVariantList& values)
{
    constexpr QChar kEscape = u'/';
    const bool escapes = sqllike::escaped(keyword, kEscape) != keyword;
    const QString pattern = sqllike::containing(keyword, kEscape);
    QStringList tests;
    for (const QString& column : searchedColumns()) {
        tests << (escapes ? QStringLiteral("(%1 LIKE ? ESCAPE '/')") : QStringLiteral("(%1 LIKE ?)")).arg(column);
        values << pattern;
    }
    return QStringLiteral("( ") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(" ) ");
}

org_search::MemberSearchIndex& rankedMembers()
{
    return org_search::MemberSearchIndex::shared();
}

void releaseRankedMembersLater(bool keepWhileOpen)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [keepWhileOpen] { rankedMembers().release(keepWhileOpen); });
}

bool isRefused(const QString& keyword)
{
    return keyword.contains(u',') || keyword == u"#";
}

QString trimmedBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QList<qint64> uids(const QString& sql, const QVariantList& values)
{
    QList<qint64> found;
    org_db::inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(sql, values);
        while (rows && rows.value().next())
            found.append(rows.value().int64(0));
    });
    return found;
}

} // namespace

QList<qint64> OrgDao::getAllOrgUserUidsIsRand(bool random) const
{
    QString sql = QStringLiteral("SELECT uid FROM info WHERE ") + visibleMembers();
    if (random)
        sql += QStringLiteral(" ORDER BY random()");
    return uids(sql, {});
}

QList<qint64> OrgDao::allUserIdInUnit(std::uint32_t /*unitId*/, std::uint32_t gender) const
{
    QString sql = QStringLiteral("SELECT uid FROM info WHERE ") + visibleMembers();
    QVariantList values;
    if (gender != 0) {
        sql += QStringLiteral("AND sex=? ");
        values << u32(gender);
    }
    return uids(sql + QStringLiteral("ORDER BY random()"), values);
}

std::optional<QList<OrgSearchResultInfoPtr>> OrgDao::searchOrgUserWithKeyword(const QString& keyword) const
{
    const QString trimmed = trimmedBlanks(keyword);
    if (trimmed.isEmpty() || isRefused(trimmed))
        return std::nullopt;
    QList<OrgSearchResultInfoPtr> results;
    const auto append = [&results](qint64 uid, qint64 type, const QString& accountId) {
        auto info = std::make_shared<OrgSearchResultInfo>();
        info->uid = quint64(uid);
        info->dwType = type;
        info->accountID = accountId;
        results.append(std::move(info));
    };
    org_db::inDatabase([&](DbConnection& db) {
        if (rankedMembers().forEachMatch(db, trimmed, inClassOrDepartment,
                                         [&](const RankedMember& m) { append(m.uid, m.type, m.accountId); }))
            return;
        QVariantList values;
        const QString sql = QStringLiteral("SELECT uid, type, workid, studentid, length(username) AS name_length "
                                           "FROM info WHERE ")
                            + keywordMatch(trimmed, values) + QStringLiteral("AND ") + classOrStaffMembers()
                            + QStringLiteral(" ORDER BY name_length, username, spell2, spell1");
        auto rows = db.executeQuery(sql, values);
        while (rows && rows.value().next()) {
            const DbResultSet& row = rows.value();
            const QString workId = row.text(2);
            append(row.int64(0), row.int64(1), workId.trimmed().isEmpty() ? row.text(3) : workId);
        }
    });
    return results;
}

std::optional<QList<qint64>> OrgDao::searchOrgUserWithKeyword(const QString& keyword, std::uint32_t sex) const
{
    if (keyword.isNull() || isRefused(keyword))
        return std::nullopt;
    if (keyword.isEmpty())
        return QList<qint64>();
    QList<qint64> found;
    bool indexed = false;
    const auto visible = visibleListed();
    const auto accept = [&visible, sex](const RankedMember& m) {
        return (sex == 0 || m.sex == qint64(sex)) && visible(m);
    };
    org_db::inDatabase([&](DbConnection& db) {
        indexed = rankedMembers().forEachMatch(db, keyword, accept,
                                               [&found](const RankedMember& m) { found.append(m.uid); });
    });
    if (indexed)
        return found;
    QVariantList values;
    QString sql = QStringLiteral("SELECT uid,length(username) AS name_length FROM info WHERE ");
    if (sex != 0) {
        sql += QStringLiteral("sex=? AND ");
        values << u32(sex);
    }
    sql += keywordMatch(keyword, values) + QStringLiteral("AND ") + visibleMembers();
    return uids(sql + QStringLiteral(" ORDER BY name_length, username, spell2, spell1"), values);
}

QList<qint64> OrgDao::searchOrgUserWithStrName(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString sql = QStringLiteral("SELECT uid FROM info WHERE ") + visibleMembers()
                        + QStringLiteral("AND ( (username = ?) OR (notename = ?) OR (nickname = ?) ) order by username, "
                                         "notename, nickname");
    return uids(sql, {name, name, name});
}

QList<qint64> OrgDao::schoolmateUids(std::uint32_t unitId, std::uint64_t exceptUid, const QString& keyword) const
{
    QString sql = QStringLiteral("SELECT uid FROM info WHERE EXISTS (SELECT 1 FROM student WHERE student.uid = info.uid "
                                 "AND student.unitid = ?) AND uid <> ? ");
    QVariantList values{u32(unitId), org_db::u64(exceptUid)};
    if (!keyword.isEmpty()) {
        constexpr QChar kEscape = u'/';
        const QString pattern = sqllike::containing(keyword, kEscape);
        QStringList tests;
        for (const QLatin1StringView column : {QLatin1StringView("username"), QLatin1StringView("nickname"),
                                               QLatin1StringView("spell1"), QLatin1StringView("spell2"),
                                               QLatin1StringView("studentid")}) {
            tests << QStringLiteral("(%1 LIKE ? ESCAPE '/')").arg(column);
            values << pattern;
        }
        sql += QStringLiteral("AND ( ") + tests.join(QStringLiteral(" OR ")) + QStringLiteral(" ) ");
    }
    return uids(sql + QStringLiteral("ORDER BY rowid"), values);
}

void OrgDao::prepareMemberSearch() const
{
    rankedMembers().open();
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [] {
        org_db::inDatabase([](DbConnection& db) { rankedMembers().prepare(db); });
    });
}

void OrgDao::endMemberSearch() const
{
    if (rankedMembers().close())
        releaseRankedMembersLater(true);
}

void OrgDao::releaseMemberSearch() const
{
    releaseRankedMembersLater(false);
}
