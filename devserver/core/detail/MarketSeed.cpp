#include "devserver/core/detail/MarketSeed.h"

#include <QStringList>

namespace devserver::detail::MarketSeed {

namespace {

constexpr qint64 kHourMs = 3600LL * 1000;
// The seven other sellers follow 张磊 in uid order.
constexpr quint64 kOtherSellers = 7;
// Which of the deals on sale is 张磊's, which has its price as a text, which has no photo and
// which title needs escaping.
constexpr int kOwnOnSale = 5;
constexpr int kPriceAsText = 3;
constexpr int kWithoutPhoto = 7;
constexpr int kMarkupTitle = 4;

const QStringList kTitles{QStringLiteral("九成新自行车"), QStringLiteral("高数教材（第七版）"), QStringLiteral("蓝牙耳机"),
                          QStringLiteral("宿舍小台灯"),   QStringLiteral("考研英语真题"),     QStringLiteral("篮球一个"),
                          QStringLiteral("电吹风"),       QStringLiteral("二手显示器"),       QStringLiteral("吉他（送琴包）"),
                          QStringLiteral("羽毛球拍一对"), QStringLiteral("电饭煲"),           QStringLiteral("移动硬盘 1TB")};

MarketDeal dealOf(const Directory& directory, quint64 seller, const QString& title, qint64 createdMs)
{
    MarketDeal deal;
    deal.uid = seller;
    const Directory::Member member = directory.findUid(seller);
    deal.wemUid = member ? member.person->wemUid : 0;
    deal.unitId = directory.unit().id;
    deal.title = title;
    deal.description = QStringLiteral("%1，自提或校内送货。").arg(title);
    deal.createdMs = createdMs;
    return deal;
}

quint64 photoOf(MarketModel& model, quint64 owner, quint64 look)
{
    MarketPhoto photo;
    photo.owner = owner;
    photo.look = look;
    photo.width = kPhotoWidth;
    photo.height = kPhotoHeight;
    photo.filename = QStringLiteral("deal%1.jpg").arg(look);
    return model.addPhoto(std::move(photo));
}

// Deal `index` of `count` on sale, older with each index, with a fraction of a second so that
// paging by "created_at" is exercised.
qint64 ageMs(int index, int count)
{
    const qint64 spread = 14 * 24 * kHourMs - kHourMs;
    return kHourMs / 2 + spread * index / count + index * 137 + 250;
}

} // namespace

void seed(MarketModel& model, const Directory& directory, qint64 nowMs)
{
    for (int i = 0; i < kOnSale; ++i) {
        const quint64 seller = i == kOwnOnSale ? kSeller : kSeller + 1 + quint64(i) % kOtherSellers;
        QString title = kTitles.at(i % kTitles.size());
        if (i == kMarkupTitle)
            title = QStringLiteral("台灯 <LED> & \"护眼\" '可调光'");
        MarketDeal deal = dealOf(directory, seller, title, nowMs - ageMs(i, kOnSale));
        deal.price = i == kPriceAsText ? QJsonValue(QStringLiteral("12.5")) : QJsonValue(10 * (i + 1));
        if (i != kWithoutPhoto)
            deal.imgid = photoOf(model, seller, 5000 + quint64(i));
        model.addDeal(std::move(deal));
    }
    for (int status : {MarketDeal::kDone, MarketDeal::kWithdrawn}) {
        MarketDeal deal = dealOf(directory, kSeller, status == MarketDeal::kDone ? QStringLiteral("旧课本一套") : QStringLiteral("台式机箱"),
                                 nowMs - (status == MarketDeal::kDone ? 3 : 8) * 24 * kHourMs);
        deal.price = 20 * status;
        deal.status = status;
        deal.imgid = photoOf(model, kSeller, 5100 + quint64(status));
        model.addDeal(std::move(deal));
    }
}

void seedBenchmark(MarketModel& model, const Directory& directory, qint64 nowMs)
{
    constexpr int kBenchmarkDeals = 500;
    for (int i = 0; i < kBenchmarkDeals; ++i) {
        const quint64 seller = kSeller + quint64(i) % (kOtherSellers + 1);
        MarketDeal deal = dealOf(directory, seller, kTitles.at(i % kTitles.size()), nowMs - ageMs(i, kBenchmarkDeals));
        deal.price = i + 1;
        deal.imgid = photoOf(model, seller, 6000 + quint64(i));
        model.addDeal(std::move(deal));
    }
}

} // namespace devserver::detail::MarketSeed
