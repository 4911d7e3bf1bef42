#include "org/store/detail/MemberSearchIndex.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbResultSet.h"

#include "platform/HeapMemory.h"
#include "platform/SoftAssert.h"

#include <QByteArrayView>
#include <QSet>

#include <sqlite3.h>


#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace org_search {

namespace {

// Every person with the keys of the searches' "ORDER BY name_length, username, spell2, spell1"
// (name_length being length(username)) and the searched columns. The table is read in rowid
// order, the order in which a search's statement scans it and this SQLite's sorter leaves equal
// rows; the keys are compared below by SQLite's rules. Sorting in SQLite instead, or reading the
// texts through the result set's conversions, took several times as long.
constexpr auto kPeople = "SELECT rowid, uid, type, workid, studentid, sex, length(username), username, spell2, spell1, "
                         "notename, nickname, studentid, workid FROM info";
// More changed profiles than this are read again with all the others.
constexpr qsizetype kMostPatchedProfiles = 200;
enum PeopleColumn {
    kRowid,
    kUid,
    kType,
    kWorkId,
    kStudentId,
    kSex,
    kNameLength,
    kUsername,
    kSpell2,
    kSpell1,
    kFirstSearched = kUsername,
    kLastSearched = 13,
};

int compare(const SortValue& a, const SortValue& b)
{
    if (a.storageRank != b.storageRank)
        return a.storageRank < b.storageRank ? -1 : 1;
    if (a.storageRank == 1)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    const size_t common = size_t(std::min(a.bytes.size(), b.bytes.size()));
    if (const int order = std::memcmp(a.bytes.constData(), b.bytes.constData(), common))
        return order;
    return a.bytes.size() < b.bytes.size() ? -1 : (a.bytes.size() > b.bytes.size() ? 1 : 0);
}

bool rankedBefore(const SortKeys& a, const SortKeys& b)
{
    for (const auto key : {&SortKeys::nameLength, &SortKeys::username, &SortKeys::spell2, &SortKeys::spell1}) {
        if (const int order = compare(a.*key, b.*key))
            return order < 0;
    }
    return a.rowid < b.rowid;
}

QByteArrayView bytesOf(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(statement, column)) : QByteArrayView();
}

std::optional<SortValue> sortValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return SortValue{};
    case SQLITE_INTEGER:
        return SortValue{1, sqlite3_column_int64(statement, column), {}};
    case SQLITE_TEXT:
        return SortValue{2, 0, bytesOf(statement, column).toByteArray()};
    case SQLITE_BLOB:
        return SortValue{3, 0, QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                          sqlite3_column_bytes(statement, column))};
    default:
        return std::nullopt; // a real number: not in these text columns, and not ranked here
    }
}

// LIKE compares ASCII letters without case and every other character exactly; UTF-8 keeps
// every other character's bytes above 0x7F, so folding bytes folds exactly those letters.
void foldAsciiCase(QByteArray& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
}

// The searched columns as LIKE sees them (up to a U+0000, where its matching stops), joined.
QByteArray searchText(sqlite3_stmt* statement)
{
    QByteArrayView values[kLastSearched - kFirstSearched + 1];
    qsizetype length = 0;
    for (int column = kFirstSearched; column <= kLastSearched; ++column) {
        const QByteArrayView value = bytesOf(statement, column);
        values[column - kFirstSearched] = value.first(qsizetype(qstrnlen(value.data(), size_t(value.size()))));
        length += values[column - kFirstSearched].size() + 1;
    }
    QByteArray text;
    text.reserve(length);
    for (const QByteArrayView& value : values) {
        if (&value != &values[0])
            text += ',';
        text.append(value);
    }
    foldAsciiCase(text);
    return text;
}

std::optional<RankedMember> rankedMember(sqlite3_stmt* statement)
{
    RankedMember member;
    member.keys.rowid = sqlite3_column_int64(statement, kRowid);
    for (const auto& [key, column] : {std::pair{&SortKeys::nameLength, kNameLength}, std::pair{&SortKeys::username, kUsername},
                                      std::pair{&SortKeys::spell2, kSpell2}, std::pair{&SortKeys::spell1, kSpell1}}) {
        std::optional<SortValue> value = sortValue(statement, column);
        if (!value)
            return std::nullopt;
        member.keys.*key = std::move(*value);
    }
    member.uid = sqlite3_column_int64(statement, kUid);
    member.type = sqlite3_column_int64(statement, kType);
    member.accountId = QString::fromUtf8(bytesOf(statement, kWorkId));
    if (member.accountId.trimmed().isEmpty())
        member.accountId = QString::fromUtf8(bytesOf(statement, kStudentId));
    if (sqlite3_column_type(statement, kSex) == SQLITE_INTEGER)
        member.sex = sqlite3_column_int64(statement, kSex);
    member.searchText = searchText(statement);
    return member;
}

// The uids a table lists, as "EXISTS (SELECT 1 FROM table WHERE table.uid = info.uid)" tests them.
std::optional<QSet<qint64>> listedUids(DbConnection& db, QLatin1StringView table)
{
    auto rows = db.executeQuery(QStringLiteral("SELECT uid FROM %1").arg(table));
    if (!rows)
        return std::nullopt;
    QSet<qint64> uids;
    while (rows.value().next())
        uids.insert(rows.value().int64(0));
    if (!rows.value().status())
        return std::nullopt;
    return uids;
}

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Read through SQLite's own calls: the result set would decode every text to UTF-16.
Statement prepared(DbConnection& db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.sqliteHandle(), sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

// The lists that name the uid, one probe of each list's uid-first key.
std::optional<std::uint8_t> listsOf(DbConnection& db, qint64 uid)
{
    auto rows = db.executeQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM student WHERE uid = ?1), "
                                               "EXISTS (SELECT 1 FROM master WHERE uid = ?1), "
                                               "EXISTS (SELECT 1 FROM deptuser WHERE uid = ?1), "
                                               "EXISTS (SELECT 1 FROM guardian WHERE uid = ?1)"),
                                {uid});
    if (!rows || !rows.value().next())
        return std::nullopt;
    std::uint8_t lists = 0;
    for (const auto& [column, list] : {std::pair{0, kStudentList}, std::pair{1, kMasterList}, std::pair{2, kStaffList},
                                       std::pair{3, kGuardianList}}) {
        if (rows.value().int64(column) != 0)
            lists |= list;
    }
    return lists;
}

} // namespace

MemberSearchIndex& MemberSearchIndex::shared()
{
    static auto* index = new MemberSearchIndex;
    return *index;
}

bool MemberSearchIndex::canMatch(QStringView keyword)
{
    return !keyword.contains(u',') && !keyword.contains(QChar(0)) && keyword.isValidUtf16();
}

bool MemberSearchIndex::forEachMatch(DbConnection& db, QStringView keyword,
                                     const std::function<bool(const RankedMember&)>& accept,
                                     const std::function<void(const RankedMember&)>& visit)
{
    if (!canMatch(keyword))
        return false;
    const std::lock_guard lock(m_mutex);
    if (m_openSearches.load() == 0 || !inStep(db))
        return false;
    // The keyword's bytes as the statement binds them; a valid UTF-8 text found inside another
    // starts and ends on character boundaries.
    QByteArray folded = keyword.toUtf8();
    foldAsciiCase(folded);
    for (const RankedMember& member : std::as_const(m_members)) {
        if (accept(member) && member.searchText.contains(folded))
            visit(member);
    }
    return true;
}

void MemberSearchIndex::open()
{
    m_openSearches.fetch_add(1);
}

bool MemberSearchIndex::close()
{
    int open = m_openSearches.load();
    do {
        if (!TV_ASSERT(open > 0))
            return false; // a close without its open: the count stays at none
    } while (!m_openSearches.compare_exchange_weak(open, open - 1));
    return open == 1;
}

void MemberSearchIndex::prepare(DbConnection& db)
{
    const std::lock_guard lock(m_mutex);
    // A failed build is tried again by the next search, which runs its statement meanwhile.
    if (m_openSearches.load() > 0)
        inStep(db);
}

void MemberSearchIndex::release(bool keepWhileOpen)
{
    QList<RankedMember> members;
    {
        const std::lock_guard lock(m_mutex);
        if (keepWhileOpen && m_openSearches.load() > 0)
            return;
        members.swap(m_members);
        m_builtFor.reset();
    }
    // The people are freed outside the lock, for a search that waits on it.
    members = {};
    // Their 200,000 small blocks would stay in the allocator's free lists, resident, for later
    // allocations of the process; this hands the free pages back.
    platform::releaseFreeHeapMemory();
}

bool MemberSearchIndex::holdsMembers() const
{
    const std::lock_guard lock(m_mutex);
    return m_builtFor.has_value() || m_members.capacity() != 0;
}

void MemberSearchIndex::rowChanged(void* index, int /*operation*/, const char* /*database*/, const char* table,
                                   qint64 rowid)
{
    auto* self = static_cast<MemberSearchIndex*>(index);
    self->m_hookedRows.fetch_add(1, std::memory_order_relaxed);
    if (qstricmp(table, "info") == 0) {
        const std::lock_guard lock(self->m_changesMutex);
        self->m_changedProfiles.insert(rowid);
        if (self->m_changedProfiles.size() > kMostPatchedProfiles)
            self->m_directoryChanged.store(true, std::memory_order_relaxed);
        return;
    }
    for (const char* memberList : {"student", "master", "deptuser", "guardian"}) {
        if (qstricmp(table, memberList) == 0)
            self->m_directoryChanged.store(true, std::memory_order_relaxed);
    }
}

std::optional<MemberSearchIndex::Fingerprint> MemberSearchIndex::fingerprint(DbConnection& db) const
{
    const std::optional<qint64> dataVersion = db.firstIntegerOfKept(QStringLiteral("PRAGMA data_version"));
    const std::optional<qint64> schemaVersion = db.firstIntegerOfKept(QStringLiteral("PRAGMA schema_version"));
    if (!db.sqliteHandle() || !dataVersion || !schemaVersion)
        return std::nullopt;
    return Fingerprint{db.sqliteHandle(), sqlite3_total_changes(db.sqliteHandle()), *dataVersion, *schemaVersion};
}

bool MemberSearchIndex::inStep(DbConnection& db)
{
    if (!db.sqliteHandle())
        return false;
    // A connection that had not this index's hook (a new one, or reopened) is one the list was
    // not read from; from now on it reports its changes.
    const bool hooked = sqlite3_update_hook(db.sqliteHandle(), &MemberSearchIndex::rowChanged, this) == this;
    const std::optional<Fingerprint> now = fingerprint(db);
    if (!hooked || !now || !m_builtFor || now->handle != m_builtFor->handle || now->dataVersion != m_builtFor->dataVersion
        || now->schemaVersion != m_builtFor->schemaVersion || m_directoryChanged.load()
        || now->totalChanges - m_builtFor->totalChanges != m_hookedRows.load())
        return build(db);
    QSet<qint64> changed;
    {
        const std::lock_guard lock(m_changesMutex);
        changed.swap(m_changedProfiles);
    }
    if (changed.isEmpty())
        return true;
    if (!patchProfiles(db, changed))
        return build(db);
    m_hookedRows = 0;
    m_builtFor = now;
    return true;
}

bool MemberSearchIndex::patchProfiles(DbConnection& db, const QSet<qint64>& rowids)
{
    m_members.removeIf([&rowids](const RankedMember& member) { return rowids.contains(member.keys.rowid); });
    const Statement statement = prepared(db, QByteArray(kPeople) + " WHERE rowid = ?");
    if (!statement)
        return false;
    for (const qint64 rowid : rowids) {
        sqlite3_reset(statement.get());
        sqlite3_bind_int64(statement.get(), 1, rowid);
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE)
            continue; // deleted
        std::optional<RankedMember> member = step == SQLITE_ROW ? rankedMember(statement.get()) : std::nullopt;
        const std::optional<std::uint8_t> lists = member ? listsOf(db, member->uid) : std::nullopt;
        if (!lists)
            return false;
        member->lists = *lists;
        const auto place = std::lower_bound(m_members.begin(), m_members.end(), *member,
                                            [](const RankedMember& a, const RankedMember& b) { return rankedBefore(a.keys, b.keys); });
        m_members.insert(place, std::move(*member));
    }
    return true;
}

bool MemberSearchIndex::build(DbConnection& db)
{
    m_builtFor.reset();
    m_members.clear();
    m_hookedRows = 0;
    m_directoryChanged = false;
    {
        const std::lock_guard lock(m_changesMutex);
        m_changedProfiles.clear();
    }
    // The reads below are statements of their own; a commit by another connection between them
    // shows as a changed fingerprint, and the list is then not kept.
    const std::optional<Fingerprint> before = fingerprint(db);

    std::pair<MemberList, std::optional<QSet<qint64>>> lists[]{
        {kStudentList, listedUids(db, QLatin1StringView("student"))},
        {kMasterList, listedUids(db, QLatin1StringView("master"))},
        {kStaffList, listedUids(db, QLatin1StringView("deptuser"))},
        {kGuardianList, listedUids(db, QLatin1StringView("guardian"))},
    };
    for (const auto& [list, uids] : lists) {
        if (!uids)
            return false;
    }

    const Statement statement = prepared(db, QByteArray(kPeople) + " ORDER BY rowid");
    if (!statement)
        return false;
    QList<RankedMember> people;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::optional<RankedMember> member = rankedMember(statement.get());
        if (!member)
            return false;
        for (const auto& [list, uids] : lists) {
            if (uids->contains(member->uid))
                member->lists |= list;
        }
        people.append(std::move(*member));
    }
    const std::optional<Fingerprint> built = fingerprint(db);
    if (step != SQLITE_DONE || !built || built != before || m_hookedRows.load() != 0)
        return false;

    std::vector<qsizetype> order(size_t(people.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&people](qsizetype a, qsizetype b) { return rankedBefore(people[a].keys, people[b].keys); });
    m_members.reserve(people.size());
    for (const qsizetype person : order)
        m_members.append(std::move(people[person]));
    m_builtFor = built;
    m_builds.fetch_add(1);
    return true;
}

} // namespace org_search
