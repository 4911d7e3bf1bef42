#pragma once

#include <QList>
#include <QVariant>

#include <cstdint>

// One row of a secret-love ranking: who, at which rank, with how many secret lovers.
struct RankingListRankBean {
    std::uint64_t uid = 0;
    std::int64_t rank = 0;
    std::int64_t total = 0;

    friend bool operator==(const RankingListRankBean&, const RankingListRankBean&) = default;
};

// Readers of the rankings' replies.
struct RankingListRequestResultBean {
    // The rows of the "data" list of a secret-love ranking reply's "result" object, in list
    // order ("uid", "rank", "total"); an element that is no object is skipped, and anything but
    // an object with a list gives no rows. Any thread.
    static QList<RankingListRankBean> decodeGetSecretLoveRankingList(const QVariant& result);
};
