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
//
// The list is held only while a screen's search is open (about 480 bytes a person, 16 MB for a
// university of 34,000): open() lets the searches answer from it and prepare() builds it ahead of
// the first keystroke; after the last close() it is let go, and without an open search
// forEachMatch() answers false, so its caller runs the statement and nothing is kept.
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
    // The one index of the process, behind the store's searches. Never destroyed: the
    // connections' update hooks point at it, and a connection may outlive the statics at exit.
    static MemberSearchIndex& shared();

    // Whether a keyword is matched here exactly as "LIKE '%keyword%'" matches it: not for one
    // holding ',' (the separator), U+0000 (where SQLite's pattern ends) or a lone surrogate
    // (which the statement would see converted).
    static bool canMatch(QStringView keyword);

    // Calls `visit` for each ranked member that `accept` keeps and whose searched texts hold the
    // keyword, in rank order; the list is built first when it is not in step with the
    // connection's database. False (nothing visited) when the keyword cannot be matched here or
    // the table could not be read: the caller then runs its statement. On the connection's queue.
    // Also false while no search is open. A build needs the lock, so a search that comes during
    // one waits for the rest of it; two builds never run at once.
    bool forEachMatch(DbConnection& db, QStringView keyword, const std::function<bool(const RankedMember&)>& accept,
                      const std::function<void(const RankedMember&)>& visit);

    // A screen's search opens, or closes: close() answers true when it was the last one open.
    // Any thread.
    void open();
    bool close();
    // Builds the list now, while a search is open and it is not in step with the connection's
    // database, so that the next search finds it ready. On the connection's queue.
    void prepare(DbConnection& db);
    // Lets the list go, unless `keepWhileOpen` and a search is open (again) by now. Any thread;
    // waits for a build or search running now.
    void release(bool keepWhileOpen);

    // Whether the list is held, and how many times everyone was read into it: what a test or
    // a measurement of the memory looks at.
    bool holdsMembers() const;
    qint64 builds() const { return m_builds.load(); }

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

    mutable std::mutex m_mutex; // searches on two users' queues may overlap across a login
    QList<RankedMember> m_members;
    std::optional<Fingerprint> m_builtFor;
    // Screens' searches open now; read under m_mutex before the list is built or used, so a
    // release after the last close never misses a build.
    std::atomic<int> m_openSearches = 0;
    std::atomic<qint64> m_builds = 0;
    // Rows the hook saw changed since the build, and whether one was the directory's.
    std::atomic<qint64> m_hookedRows = 0;
    std::atomic<bool> m_directoryChanged = false;
    std::mutex m_changesMutex;
    QSet<qint64> m_changedProfiles; // rowids of the user table, under m_changesMutex
};

} // namespace org_search
