#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace devserver::detail {

struct FriendGroup {
    quint32 tagid = 0;
    QString name;
};

// A friend filed into one of the owner's groups; a friend may be in several.
struct FriendMembership {
    quint32 tagid = 0;
    quint64 uid = 0;
};

// Each user's friend groups: group 0 "我的好友", which every user has and which cannot be
// renamed or deleted, and named groups with unique names; the memberships in filing order;
// and the requests to become friends that wait for an answer.
//
// Not thread-safe: it lives on the backend's state queue.
class FriendGroups {
public:
    static constexpr quint32 kDefaultGroup = 0;
    static inline const QString kDefaultGroupName = QStringLiteral("我的好友");

    // One change of a tag-operations list.
    struct TagOperation {
        enum Kind { Rename, Delete };
        Kind kind = Rename;
        quint32 tagid = 0;
        QString name; // of a rename
    };
    enum class Outcome { Done, NameTaken, NoSuchGroup };

    // Group 0 first, then the named ones in order of creation.
    std::vector<FriendGroup> groups(quint64 owner) const;
    const std::vector<FriendMembership>& memberships(quint64 owner) const;
    bool hasGroup(quint64 owner, quint32 tagid) const;

    // The new group's id, or nothing when the name is taken.
    std::optional<quint32> add(quint64 owner, const QString& name);
    Outcome rename(quint64 owner, quint32 tagid, const QString& name);
    // The group's friends go to group 0 unless they are there already.
    Outcome remove(quint64 owner, quint32 tagid);
    // Applies every operation in order, or none of them when one would fail.
    Outcome apply(quint64 owner, const QList<TagOperation>& operations);

    // Files the friend into the group (nothing when it is there already).
    void file(quint64 owner, quint64 uid, quint32 tagid);
    // Removes every membership of the friend; answers how many.
    int unfile(quint64 owner, quint64 uid);
    // Moves the friend from all its groups into this one.
    void move(quint64 owner, quint64 uid, quint32 tagid);

    // A request of `asker` to become a friend of `owner`.
    void addRequest(quint64 owner, quint64 asker) { m_requests[owner].insert(asker); }
    // Whether there was such a request; it is answered now.
    bool takeRequest(quint64 owner, quint64 asker) { return m_requests[owner].remove(asker); }

private:
    struct Book {
        std::vector<FriendGroup> named;
        std::vector<FriendMembership> memberships;
        quint32 nextTagid = 1;
    };
    static bool nameTaken(const Book& book, const QString& name, quint32 except);
    static Outcome applyOne(Book& book, const TagOperation& operation);

    QHash<quint64, Book> m_books; // by owner
    QHash<quint64, QSet<quint64>> m_requests; // by the user asked
};

} // namespace devserver::detail
