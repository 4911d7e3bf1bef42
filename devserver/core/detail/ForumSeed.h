#pragma once

#include "devserver/core/detail/ForumModel.h"

#include <functional>

namespace devserver::detail {

// The forum's seed, made at every start the same way, with times from minutes to weeks
// before the start (devserver/README.md lists what the client tests lean on). Pictures are
// drawn at start and handed to `keepPicture`, which answers their file ids in the image
// service.
class ForumSeed {
public:
    using KeepPicture = std::function<quint64(QByteArray png)>;

    // Seed members the tests name.
    static constexpr quint64 kStudent = 100001;       // 张磊
    static constexpr quint64 kBigTeam = 1;            // 25 posts
    static constexpr quint64 kAmpersandTeam = 3;      // "R&D/机器人协会"
    static constexpr quint64 kPendingTeam = 41;       // waits for approval
    static constexpr quint64 kFullCategory = 1;       // exactly 15 teams
    static constexpr quint64 kBigCommunity = 101;     // 25 posts, 张磊 not in it
    static constexpr quint64 kFirstPost = 10001;      // posts are 10001 to 10150
    static constexpr quint64 kFloorPost = 10063;      // 12 floors, 25 praisers
    static constexpr quint64 kBenchmarkCommunity = 2001;

    // The demo forum.
    static void seed(ForumModel& model, const KeepPicture& keepPicture);
    // The benchmark's size: 500 teams (50 followed by 张磊), 200 communities 张磊 joined and
    // 1,000 posts; the first community's first 100 posts have 2 floors of 2 comments each.
    static void seedBenchmark(ForumModel& model, const KeepPicture& keepPicture);
};

} // namespace devserver::detail
