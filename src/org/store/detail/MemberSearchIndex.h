#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

class DbConnection;
struct sqlite3;

// The people of the user table ranked once in the member search's order (shortest name first,
// then name, initials and full spelling; equal rows in the table's order), with the texts the
// search matches and the lists it filters by. A search then walks the ranked list: it finds the
// same people in the same order as the statement that scans, tests and sorts the whole table,
// without the scan, the membership subqueries or the sort, which grow with the whole student
// body on every keystroke.
//
// The index watches the connection's row changes (SQLite's update hook, which it installs on the
// connection and which nothing else may take). A few changed profiles (a name fetched for a row)
// are read again and put back in their places; the whole list is read again after a change of a
// member list or of many profiles, any change the hook did not see (SQLite counts changed rows
// per connection: an unfiltered DELETE empties a table without reporting its rows), a commit by
// another connection, a schema change, or on another connection (a new login, the queue's
// connection reopened). Writes to the other tables of the database (messages, conversations)
// keep it as it is.
namespace org_search {

// The organisation lists a person stands in.
enum MemberList : std::uint8_t {
    kStudentList = 1,  // student
    kMasterList = 2,   // master (teachers of a class)
    kStaffList = 4,    // deptuser
    kGuardianList = 8, // guardian
};

// One key of the order as SQLite compares it: NULL first, then numbers, then texts by their
// bytes (the BINARY collation on UTF-8), then blobs by theirs.
struct SortValue {
    int storageRank = 0; // 0 NULL, 1 a number, 2 text, 3 blob
    qint64 number = 0;
    QByteArray bytes;
};

// "ORDER BY length(username), username, spell2, spell1", equal rows in the table's order.
struct SortKeys {
    SortValue nameLength, username, spell2, spell1;
    qint64 rowid = 0;
};

struct RankedMember {
    SortKeys keys;
    qint64 uid = 0;
    qint64 type = 0;
    // The work number, or the student number when the work number is blank.
    QString accountId;
    // The searched columns' UTF-8 joined by ',' (which no searched keyword holds), ASCII
    // letters in lower case: LIKE folds only those.
    QByteArray searchText;
    // None when the stored sex is not an integer, which no `sex=?` of an integer matches.
    std::optional<qint64> sex;
    std::uint8_t lists = 0; // MemberList bits
};

class MemberSearchIndex {
public:
    // Whether a keyword is matched here exactly as "LIKE '%keyword%'" matches it: not for one
    // holding ',' (the separator), U+0000 (where SQLite's pattern ends) or a lone surrogate
    // (which the statement would see converted).
    static bool canMatch(QStringView keyword);

    // Calls `visit` for each ranked member that `accept` keeps and whose searched texts hold the
    // keyword, in rank order; the list is built first when it is not in step with the
    // connection's database. False (nothing visited) when the keyword cannot be matched here or
    // the table could not be read: the caller then runs its statement. On the connection's queue.
    bool forEachMatch(DbConnection& db, QStringView keyword, const std::function<bool(const RankedMember&)>& accept,
                      const std::function<void(const RankedMember&)>& visit);

private:
    // What tells that the database may have changed since the list was read.
    struct Fingerprint {
        sqlite3* handle = nullptr;
        qint64 totalChanges = 0;
        qint64 dataVersion = 0;
        qint64 schemaVersion = 0;
        bool operator==(const Fingerprint&) const = default;
    };

    // SQLite's update hook: on the connection's queue, for every row it changes.
    static void rowChanged(void* index, int operation, const char* database, const char* table, qint64 rowid);

    std::optional<Fingerprint> fingerprint(DbConnection& db) const;
    bool inStep(DbConnection& db);
    bool build(DbConnection& db);
    // Reads the profiles of these rowids again and puts each back in its place (or leaves it out
    // when its row is gone); false when one could not be read.
    bool patchProfiles(DbConnection& db, const QSet<qint64>& rowids);

    std::mutex m_mutex; // searches on two users' queues may overlap across a login
    QList<RankedMember> m_members;
    std::optional<Fingerprint> m_builtFor;
    // Rows the hook saw changed since the build, and whether one was the directory's.
    std::atomic<qint64> m_hookedRows = 0;
    std::atomic<bool> m_directoryChanged = false;
    std::mutex m_changesMutex;
    QSet<qint64> m_changedProfiles; // rowids of the user table, under m_changesMutex
};

} // namespace org_search
