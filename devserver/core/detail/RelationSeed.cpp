#include "devserver/core/detail/RelationSeed.h"

#include <QMap>

#include <algorithm>

namespace devserver::detail {

namespace {

constexpr qint64 kDay = 86400;
constexpr quint64 kHighUids = quint64(1) << 32;
constexpr quint32 kStudentClass = 2101;
constexpr quint32 kRelationClass = 2102; // the people of 张磊's relations
constexpr int kClassmatesFollowed = 3;

QList<quint64> range(quint64 first, quint64 last)
{
    QList<quint64> uids;
    for (quint64 uid = first; uid <= last; ++uid)
        uids.append(uid);
    return uids;
}

bool allKnown(const Directory& directory, const QList<quint64>& uids)
{
    return std::all_of(uids.begin(), uids.end(), [&](quint64 uid) { return bool(directory.findUid(uid)); });
}

} // namespace

void RelationSeed::seed(const Directory& directory, RelationModel& relations, FriendGroups& groups)
{
    seedStudent(directory, relations, groups);
    seedClassmates(directory, relations);
    seedBenchmarkUser(directory, relations);
}

void RelationSeed::seedStudent(const Directory& directory, RelationModel& relations, FriendGroups& groups)
{
    const QList<quint64> classmates = range(100002, 100030); // the demo students
    const QList<quint64> teachers = range(200001, 200006);
    const QList<quint64> clubMates = range(100101, 100116);
    const QList<quint64> highUids = range(kHighUids + 101, kHighUids + 110);
    const QList<quint64> newFans = range(100117, 100121);
    const QList<quint64> unfollowed = range(100123, 100124);
    const QList<quint64> blocked = range(100125, 100154);
    const QList<quint64> followed = classmates + teachers + clubMates + highUids;
    if (!allKnown(directory, {kStudent}) || !allKnown(directory, followed + newFans + unfollowed + blocked + QList<quint64>{100122}))
        return;

    // Oldest first: uid 0, the two later unfollowed, then the 61 known ones a day apart; the
    // last ten follows and the two unfollows come after kChangesSince.
    relations.follow(kStudent, 0, kFirstFollowTime);
    for (quint64 uid : unfollowed)
        relations.follow(kStudent, uid, kFirstFollowTime + 3600 * qint64(uid - unfollowed.first() + 1));
    qint64 time = kFirstFollowTime;
    for (quint64 uid : followed)
        relations.follow(kStudent, uid, time += kDay);
    for (quint64 uid : unfollowed)
        relations.unfollow(kStudent, uid, time += 3600);

    const QList<quint64> fans = classmates.mid(0, 20) + newFans;
    for (qsizetype i = 0; i < fans.size(); ++i)
        relations.follow(fans.at(i), kStudent, kFirstFollowTime + 1800 * (i + 1));
    for (quint64 uid : blocked)
        relations.block(kStudent, uid);

    relations.setLoveQuota(kStudent, 3);
    for (quint64 uid : {100003, 100005})
        relations.love(kStudent, uid);
    for (quint64 lover : {100002, 100004, 100006, 100122})
        relations.love(lover, kStudent);

    // 50 + 29 + 6 + 35 = 120 memberships.
    for (quint64 uid : followed.mid(0, 50))
        groups.file(kStudent, uid, FriendGroups::kDefaultGroup);
    const QMap<QString, QList<quint64>> named{{QStringLiteral("同学"), classmates},
                                              {QStringLiteral("老师"), teachers},
                                              {QStringLiteral("社团"), clubMates + highUids + classmates.mid(0, 9)}};
    for (const QString& name : {QStringLiteral("同学"), QStringLiteral("老师"), QStringLiteral("社团")}) {
        const auto tagid = groups.add(kStudent, name);
        for (quint64 uid : named.value(name))
            groups.file(kStudent, uid, *tagid);
    }
}

void RelationSeed::seedClassmates(const Directory& directory, RelationModel& relations)
{
    QMap<quint32, QList<quint64>> byClass;
    for (const Person& person : directory.people())
        for (const Identity& identity : person.identities)
            if (identity.type == Identity::Student && identity.classId != kStudentClass && identity.classId != kRelationClass)
                byClass[identity.classId].append(identity.uid);
    qint64 time = kFirstFollowTime;
    for (const QList<quint64>& members : byClass) {
        for (qsizetype i = 0; i < members.size(); ++i)
            for (int next = 1; next <= kClassmatesFollowed && next < members.size(); ++next)
                relations.follow(members.at(i), members.at((i + next) % members.size()), time += 60);
    }
}

void RelationSeed::seedBenchmarkUser(const Directory& directory, RelationModel& relations)
{
    QList<quint64> students, staff;
    for (const Person& person : directory.people()) {
        for (const Identity& identity : person.identities) {
            // 张磊's fans stay the same on every seed.
            if (identity.uid == kBenchmarkUser || identity.uid == kStudent)
                continue;
            if (identity.type == Identity::Student)
                students.append(identity.uid);
            else if (identity.type == Identity::Staff)
                staff.append(identity.uid);
        }
    }
    // Students first, then staff, to 2,000; the blocked are the last staff, whom none follows.
    const qsizetype followedStaff = std::max<qsizetype>(0, kBenchmarkFollows - students.size());
    if (!directory.findUid(kBenchmarkUser) || staff.size() < followedStaff + kBenchmarkBlocked)
        return;
    const QList<quint64> followed = (students + staff).mid(0, kBenchmarkFollows);
    const QList<quint64> blocked = staff.mid(staff.size() - kBenchmarkBlocked);
    qint64 time = kFirstFollowTime;
    for (quint64 uid : followed)
        relations.follow(kBenchmarkUser, uid, time += 60);
    for (quint64 uid : blocked)
        relations.block(kBenchmarkUser, uid);
}

} // namespace devserver::detail
