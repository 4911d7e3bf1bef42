#include "devserver/core/detail/MarketModel.h"

#include "devserver/core/detail/PictureMaker.h"


#include <algorithm>

namespace devserver::detail {

quint64 MarketModel::addPhoto(MarketPhoto photo)
{
    photo.id = m_nextPhoto++;
    const quint64 id = photo.id;
    m_photos.emplace(id, std::move(photo));
    return id;
}

const MarketPhoto* MarketModel::photo(quint64 id) const
{
    const auto found = m_photos.find(id);
    return found == m_photos.end() ? nullptr : &found->second;
}

std::optional<QByteArray> MarketModel::photoBytes(quint64 id)
{
    const auto found = m_photos.find(id);
    if (found == m_photos.end())
        return std::nullopt;
    MarketPhoto& photo = found->second;
    if (photo.jpeg.isEmpty())
        photo.jpeg = PictureMaker::photoJpeg(photo.look, photo.width, photo.height);
    return photo.jpeg;
}

quint64 MarketModel::addDeal(MarketDeal deal)
{
    deal.id = m_nextDeal++;
    const quint64 id = deal.id;
    m_deals.emplace(id, std::move(deal));
    return id;
}

const MarketDeal* MarketModel::deal(quint64 id) const
{
    const auto found = m_deals.find(id);
    return found == m_deals.end() ? nullptr : &found->second;
}

std::vector<const MarketDeal*> MarketModel::deals(const Filter& filter) const
{
    std::vector<const MarketDeal*> matching;
    for (const auto& [id, deal] : m_deals) {
        if (deal.unitId != filter.unitId || (filter.seller != 0 && deal.uid != filter.seller)
            || (filter.status && deal.status != *filter.status) || (filter.olderThanMs > 0 && deal.createdMs >= filter.olderThanMs))
            continue;
        matching.push_back(&deal);
    }
    // Newest first; deals made in the same millisecond by their order of making.
    std::sort(matching.begin(), matching.end(), [](const MarketDeal* a, const MarketDeal* b) {
        return a->createdMs != b->createdMs ? a->createdMs > b->createdMs : a->id > b->id;
    });
    if (matching.size() > size_t(filter.pageSize))
        matching.resize(size_t(filter.pageSize));
    return matching;
}

std::pair<int, int> MarketModel::countsOf(quint64 seller) const
{
    int total = 0;
    int done = 0;
    for (const auto& [id, deal] : m_deals) {
        if (deal.uid != seller)
            continue;
        ++total;
        if (deal.status == MarketDeal::kDone)
            ++done;
    }
    return {total, done};
}

std::optional<MarketModel::Failure> MarketModel::refuseChange(quint64 asker, const MarketDeal* deal) const
{
    if (!deal)
        return Failure{404, QStringLiteral("没有这件商品")};
    if (deal->uid != asker)
        return Failure{403, QStringLiteral("只有卖家能修改这件商品")};
    if (deal->status != MarketDeal::kOnSale)
        return Failure{409, QStringLiteral("这件商品已经下架")};
    return std::nullopt;
}

ModelOutcome<quint64> MarketModel::update(quint64 asker, quint64 dealId, const Change& change)
{
    if (auto refused = refuseChange(asker, deal(dealId)))
        return {std::nullopt, *refused};
    MarketDeal& changed = m_deals.at(dealId);
    if (change.title)
        changed.title = *change.title;
    if (change.price)
        changed.price = *change.price;
    if (change.description)
        changed.description = *change.description;
    if (change.imgid)
        changed.imgid = *change.imgid;
    return {dealId, {}};
}

ModelOutcome<quint64> MarketModel::close(quint64 asker, quint64 dealId, int status, const QString& remark)
{
    if (auto refused = refuseChange(asker, deal(dealId)))
        return {std::nullopt, *refused};
    MarketDeal& closed = m_deals.at(dealId);
    closed.status = status;
    closed.remark = remark;
    return {dealId, {}};
}

} // namespace devserver::detail
