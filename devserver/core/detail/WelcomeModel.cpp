#include "devserver/core/detail/WelcomeModel.h"

#include <QTimeZone>

#include <algorithm>

namespace devserver::detail {

namespace {

template<typename Pairs, typename Predicate>
QList<quint64> collectWelcomeUids(const Pairs& pairs, Predicate pick)
{
    QList<quint64> uids;
    for (const auto& pair : pairs)
        if (const quint64 uid = pick(pair); uid != 0)
            uids.append(uid);
    return uids;
}

} // namespace

QDateTime WelcomeModel::chinaMidnight(QDate date)
{
    return date.startOfDay(QTimeZone(8 * 3600));
}

bool WelcomeModel::isJunior(quint64 uid) const
{
    const Directory::Member member = m_directory.findUid(uid);
    if (!member || member.identity->type != Identity::Student)
        return false;
    const QDate joined = QDate::fromString(member.identity->joinDate, Qt::ISODate);
    return joined.isValid() && joined >= m_enrolDate;
}

bool WelcomeModel::takesPart(quint64 uid) const
{
    const Directory::Member member = m_directory.findUid(uid);
    return member && member.identity->type == Identity::Student;
}

WelcomeModel::Outcome WelcomeModel::signUp(const Tutor& tutor)
{
    if (!takesPart(tutor.uid))
        return Outcome::NotStudent;
    if (isJunior(tutor.uid))
        return Outcome::NotIntake;
    if (this->tutor(tutor.uid))
        return Outcome::Twice;
    m_tutors.push_back(tutor);
    return Outcome::Done;
}

WelcomeModel::Outcome WelcomeModel::update(const Tutor& tutor)
{
    const auto it = std::find_if(m_tutors.begin(), m_tutors.end(), [&](const Tutor& t) { return t.uid == tutor.uid; });
    if (it == m_tutors.end())
        return Outcome::NoTutor;
    *it = tutor;
    return Outcome::Done;
}

const WelcomeModel::Tutor* WelcomeModel::tutor(quint64 uid) const
{
    const auto it = std::find_if(m_tutors.begin(), m_tutors.end(), [&](const Tutor& t) { return t.uid == uid; });
    return it == m_tutors.end() ? nullptr : &*it;
}

WelcomeModel::Outcome WelcomeModel::apply(quint64 junior, quint64 senior)
{
    if (!isJunior(junior))
        return Outcome::NotIntake;
    if (!tutor(senior))
        return Outcome::NoTutor;
    const auto same = [&](const Pair& pair) { return pair.junior == junior && pair.senior == senior; };
    if (std::any_of(m_requests.begin(), m_requests.end(), same) || std::any_of(m_coached.begin(), m_coached.end(), same))
        return Outcome::Twice;
    m_requests.push_back({junior, senior});
    return Outcome::Done;
}

WelcomeModel::Outcome WelcomeModel::agree(quint64 senior, quint64 junior)
{
    const auto it = std::find_if(m_requests.begin(), m_requests.end(),
                                 [&](const Pair& pair) { return pair.junior == junior && pair.senior == senior; });
    if (it == m_requests.end())
        return Outcome::NoRequest;
    m_requests.erase(it);
    m_coached.push_back({junior, senior});
    return Outcome::Done;
}

int WelcomeModel::clearRequests(quint64 senior)
{
    const auto removed = std::erase_if(m_requests, [&](const Pair& pair) { return pair.senior == senior; });
    return int(removed);
}

bool WelcomeModel::hasApplied(quint64 junior, quint64 senior) const
{
    return std::any_of(m_requests.begin(), m_requests.end(),
                       [&](const Pair& pair) { return pair.junior == junior && pair.senior == senior; });
}

QList<quint64> WelcomeModel::seniorsOf(quint64 junior) const
{
    return collectWelcomeUids(m_coached, [&](const Pair& pair) { return pair.junior == junior ? pair.senior : 0; });
}

QList<quint64> WelcomeModel::seniorsOpenTo(quint64 junior) const
{
    const QList<quint64> coaching = seniorsOf(junior);
    return collectWelcomeUids(m_tutors, [&](const Tutor& tutor) { return coaching.contains(tutor.uid) ? 0 : tutor.uid; });
}

QList<quint64> WelcomeModel::juniorsOf(quint64 senior) const
{
    return collectWelcomeUids(m_coached, [&](const Pair& pair) { return pair.senior == senior ? pair.junior : 0; });
}

QList<quint64> WelcomeModel::requestsTo(quint64 senior) const
{
    return collectWelcomeUids(m_requests, [&](const Pair& pair) { return pair.senior == senior ? pair.junior : 0; });
}

QJsonObject WelcomeModel::record(quint64 uid, int status) const
{
    const Directory::Member member = m_directory.findUid(uid);
    const Identity& identity = *member.identity;
    const Tutor* signedUp = tutor(uid);
    QString major;
    for (const Department& department : m_directory.departments())
        if (department.id == identity.department)
            major = department.name;
    const QDate joined = QDate::fromString(identity.joinDate, Qt::ISODate);
    const qint64 joinedSeconds = joined.isValid() ? chinaMidnight(joined).toSecsSinceEpoch() : 0;
    return QJsonObject{
        {QStringLiteral("uuid"), QString::number(uid)},
        {QStringLiteral("username"), member.person->name},
        // The home town and high school are the profile's as they are now: the sign-up form
        // changes them in the profile, and so does the personal page after the sign-up.
        {QStringLiteral("birthPlace"), identity.nativeCode},
        {QStringLiteral("grade"), identity.highSchoolCode},
        {QStringLiteral("declares"), signedUp ? signedUp->declaration : QString::fromLatin1(member.person->signature.toUtf8().toBase64())},
        {QStringLiteral("majorname"), major},
        {QStringLiteral("joindate"), joinedSeconds},
        {QStringLiteral("gender"), member.person->gender},
        {QStringLiteral("status"), status}};
}

} // namespace devserver::detail
