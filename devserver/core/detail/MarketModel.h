#pragma once

#include "devserver/core/detail/ModelOutcome.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace devserver::detail {

// One deal of the second-hand market. Its times are milliseconds, which "created_at" carries as
// seconds with a fraction that a double holds exactly enough to page by.
struct MarketDeal {
    static constexpr int kOnSale = 0;
    static constexpr int kDone = 1;
    static constexpr int kWithdrawn = 2;

    quint64 id = 0;
    quint64 uid = 0;
    quint64 wemUid = 0;
    quint32 unitId = 0;
    QString title;
    QJsonValue price; // as the seller sent it: a number or a text of one
    QString description;
    int status = kOnSale;
    QString remark;
    double longitude = 0;
    double latitude = 0;
    qint64 createdMs = 0;
    quint64 imgid = 0; // 0: no photo
};

// One deal photo: the JPEG bytes as they were uploaded, or for a seeded one none until it is
// first fetched, drawn then from its look (so a start draws no photo nobody asks for).
struct MarketPhoto {
    quint64 id = 0;
    quint64 owner = 0;
    QByteArray jpeg;
    quint64 look = 0;
    int width = 0;
    int height = 0;
    QString filename;
};

// The market's deals and photos. Nothing here reads a request.
//
// Not thread-safe: it lives on the backend's state queue.
class MarketModel {
public:
    using Failure = ModelFailure;

    // Which deals a list asks for, newest first.
    struct Filter {
        quint32 unitId = 0;
        quint64 seller = 0;            // 0: any seller
        std::optional<int> status;     // none: every status
        qint64 olderThanMs = 0;        // 0: from the newest
        int pageSize = 10;
    };

    quint64 addPhoto(MarketPhoto photo);
    const MarketPhoto* photo(quint64 id) const;
    // The photo's JPEG bytes, a seeded one drawn at its first fetch; nothing when unknown.
    std::optional<QByteArray> photoBytes(quint64 id);

    // Keeps the deal as it stands (the seed, the routes have checked it); answers its id.
    quint64 addDeal(MarketDeal deal);
    const MarketDeal* deal(quint64 id) const;
    std::vector<const MarketDeal*> deals(const Filter& filter) const;
    // All the seller's deals and those done, for the seller's summary.
    std::pair<int, int> countsOf(quint64 seller) const;

    // The fields a seller changes; those not set stay.
    struct Change {
        std::optional<QString> title;
        std::optional<QJsonValue> price;
        std::optional<QString> description;
        std::optional<quint64> imgid;
    };
    // The seller's change of a deal on sale: 404 unknown, 403 another's, 409 closed.
    ModelOutcome<quint64> update(quint64 asker, quint64 dealId, const Change& change);
    // The seller closes a deal on sale as done or withdrawn: 404, 403, 409 as update().
    ModelOutcome<quint64> close(quint64 asker, quint64 dealId, int status, const QString& remark);

private:
    std::optional<Failure> refuseChange(quint64 asker, const MarketDeal* deal) const;

    std::map<quint64, MarketDeal> m_deals;
    std::map<quint64, MarketPhoto> m_photos;
    quint64 m_nextDeal = 1;
    quint64 m_nextPhoto = 1;
};

} // namespace devserver::detail
