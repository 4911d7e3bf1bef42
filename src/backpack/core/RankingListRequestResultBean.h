#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// One row of a ranking: who, at which place, with how many flowers or secret lovers.
struct RankingListRankBean {
    std::uint64_t uid = 0;
    std::uint64_t rank = 0;
    std::uint64_t total = 0;
    // The nickname (flower rankings only); null when the reply had none.
    QString name = QStringLiteral("");
    // Nothing in the rankings fills it.
    QString imageUrl = QStringLiteral("");

    friend bool operator==(const RankingListRankBean&, const RankingListRankBean&) = default;
};

// Readers of the rankings' replies. In each row "uid", "rank" and "total" are numbers; a
// missing or null one reads as 0. Any thread.
struct RankingListRequestResultBean {
    // The rows of the "data" list of a flower ranking reply, in list order, with "nickname" as
    // the name. A missing or null list gives no rows; a reply that is no object, a "data" that
    // is no list of objects or a count that is no number gives nothing: the reply is malformed.
    static std::optional<QList<RankingListRankBean>> decodeGetFlowerRankingList(const QVariant& reply);
    // The rows of the "data" list of a secret-love ranking reply's "result" object, in list
    // order; an element that is no object or whose counts are no numbers is skipped, and
    // anything but an object with a list gives no rows.
    static QList<RankingListRankBean> decodeGetSecretLoveRankingList(const QVariant& result);
};
