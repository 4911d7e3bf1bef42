#pragma once

#include "devserver/core/detail/DemoData.h"

#include <QHash>
#include <QString>

#include <vector>

namespace devserver::detail {

// The demo university with its indexes: people by uid, job number, pass account and
// unified-account id. The people and their identities never come or go after loading, so the
// pointers it answers stay valid; their fields change through the services.
//
// Not thread-safe: it lives on the backend's state queue.
class Directory {
public:
    struct Member {
        Person* person = nullptr;
        Identity* identity = nullptr;
        explicit operator bool() const { return person != nullptr; }
    };

    explicit Directory(DemoData data);
    // The indexes point into the data, so a directory stays where it was made.
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;

    const Unit& unit() const { return m_data.unit; }
    const std::vector<Person>& people() const { return m_data.people; }
    const std::vector<Group>& groups() const { return m_data.groups; }
    const std::vector<Department>& departments() const { return m_data.departments; }
    const std::vector<SchoolClass>& classes() const { return m_data.classes; }
    const SeedQuirks& quirks() const { return m_data.quirks; }
    // The people, to give them places (the organisation keeps pointers to them).
    std::vector<Person>& people() { return m_data.people; }
    // The groups, to create, change and dismiss them (GroupBook): pointers into the list last
    // only until the next change.
    std::vector<Group>& groups() { return m_data.groups; }

    Member findUid(quint64 uid) const;
    // A job number as a login sends it: bare, or followed by "@" and the unit code.
    // `unitCode` is the code sent beside a bare number. Nothing for another unit's code. Case
    // does not count: the login screen sends the number as typed but lower-cased.
    Member findJobNumber(const QString& jobNumber, const QString& unitCode) const;
    Person* findPassAccount(const QString& account) const;
    Person* findWemUid(quint64 wemUid) const;
    // Gives a person without one a new pass account bound to their identity (a registration);
    // answers its account-platform id. The caller has checked that the name is free.
    quint64 openPassAccount(Person& person, const QString& account, const QString& password);

    // Every identity whose person's name, spellings or nickname, or whose job number, holds
    // the keyword (ignoring case), in seed order.
    std::vector<Member> search(const QString& keyword);

private:
    DemoData m_data;
    QHash<quint64, Member> m_byUid;
    QHash<QString, Member> m_byJobNumber; // by the case-folded number
    QHash<QString, Person*> m_byPassAccount;
    QHash<quint64, Person*> m_byWemUid;
};

} // namespace devserver::detail
