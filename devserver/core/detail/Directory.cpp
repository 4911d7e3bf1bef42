#include "devserver/core/detail/Directory.h"

#include <algorithm>

namespace devserver::detail {

Directory::Directory(DemoData data) : m_data(std::move(data))
{
    for (auto& person : m_data.people) {
        if (!person.passAccount.isEmpty())
            m_byPassAccount.insert(person.passAccount, &person);
        if (person.wemUid != 0)
            m_byWemUid.insert(person.wemUid, &person);
        for (auto& identity : person.identities) {
            const Member member{&person, &identity};
            m_byUid.insert(identity.uid, member);
            if (!identity.jobNumber().isEmpty())
                m_byJobNumber.insert(identity.jobNumber().toCaseFolded(), member);
        }
    }
}

Directory::Member Directory::findUid(quint64 uid) const
{
    return m_byUid.value(uid);
}

Directory::Member Directory::findJobNumber(const QString& jobNumber, const QString& unitCode) const
{
    const qsizetype at = jobNumber.indexOf(QLatin1Char('@'));
    const QString number = at < 0 ? jobNumber : jobNumber.left(at);
    const QString code = at < 0 ? unitCode : jobNumber.mid(at + 1);
    if (code.compare(m_data.unit.code, Qt::CaseInsensitive) != 0)
        return {};
    return m_byJobNumber.value(number.toCaseFolded());
}

Person* Directory::findPassAccount(const QString& account) const
{
    return m_byPassAccount.value(account);
}

Person* Directory::findWemUid(quint64 wemUid) const
{
    return m_byWemUid.value(wemUid);
}

std::vector<Directory::Member> Directory::search(const QString& keyword)
{
    std::vector<Member> found;
    for (auto& person : m_data.people) {
        const bool personMatches = person.name.contains(keyword, Qt::CaseInsensitive)
            || person.spell1.contains(keyword, Qt::CaseInsensitive)
            || person.spell2.contains(keyword, Qt::CaseInsensitive)
            || person.nickname.contains(keyword, Qt::CaseInsensitive);
        for (auto& identity : person.identities)
            if (personMatches || identity.jobNumber().contains(keyword, Qt::CaseInsensitive))
                found.push_back({&person, &identity});
    }
    return found;
}

quint64 Directory::openPassAccount(Person& person, const QString& account, const QString& password)
{
    quint64 wemUid = 0;
    for (auto it = m_byWemUid.cbegin(); it != m_byWemUid.cend(); ++it)
        wemUid = std::max(wemUid, it.key());
    ++wemUid;
    // A spare account the person held before stays theirs no longer.
    m_byPassAccount.remove(person.passAccount);
    m_byWemUid.remove(person.wemUid);
    person.passAccount = account;
    person.password = password;
    person.wemUid = wemUid;
    person.identityBound = true;
    m_byPassAccount.insert(account, &person);
    m_byWemUid.insert(wemUid, &person);
    return wemUid;
}

} // namespace devserver::detail
