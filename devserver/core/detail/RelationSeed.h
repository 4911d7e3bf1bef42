#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FriendGroups.h"
#include "devserver/core/detail/RelationModel.h"

namespace devserver::detail {

// The seeded relations (devserver/README.md lists them), each only when the directory knows
// its people:
//
// - 张磊 (uid 100001) follows 62 (the oldest of uid 0, ten above 2^32), has 30 blocked and 25
//   fans, made 12 follow changes after kChangesSince, loves 2 in secret with a quota of 3 and
//   is loved by 4; four friend groups hold 120 memberships;
// - the students of every other class but his and class 2102 follow their next three
//   classmates;
// - the benchmark user (uid 200100 of the generated university) follows 2,000 people (every
//   student but 张磊, then staff) and has the last 300 staff blocked.
class RelationSeed {
public:
    static constexpr quint64 kStudent = 100001;
    static constexpr qint64 kFirstFollowTime = 1704067200; // 2024-01-01, the uid-0 follow
    static constexpr qint64 kChangesSince = kFirstFollowTime + 51 * 86400;
    static constexpr quint64 kBenchmarkUser = 200100;
    static constexpr int kBenchmarkFollows = 2000;
    static constexpr int kBenchmarkBlocked = 300;

    static void seed(const Directory& directory, RelationModel& relations, FriendGroups& groups);

private:
    static void seedStudent(const Directory& directory, RelationModel& relations, FriendGroups& groups);
    static void seedClassmates(const Directory& directory, RelationModel& relations);
    static void seedBenchmarkUser(const Directory& directory, RelationModel& relations);
};

} // namespace devserver::detail
