#include "photowall/controller/PhotoWallRankingStrip.h"

namespace photowall_ranking {

namespace {

constexpr int kPhotosPerPage = 4;
// The copies of the first and last real pages.
constexpr int kSecretCopyPage = 0;
constexpr int kWomenCopyPage = 4;

QVariantList listOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

QVariant dataOf(const QVariant& reply)
{
    return reply.typeId() == QMetaType::QVariantMap ? reply.toMap().value(QStringLiteral("data")) : QVariant();
}

} // namespace

QList<StripPhoto> stripPhotos(const QVariant& flowerReply, const QVariant& secretReply,
                              const std::function<QString(std::uint64_t uid)>& faceUrl)
{
    QVariantList lists = listOf(dataOf(flowerReply));
    lists.append(QVariant(listOf(dataOf(secretReply))));
    QList<StripPhoto> photos;
    if (lists.size() != 3)
        return photos;
    for (int i = 0; i < 3; ++i) {
        const QVariantList ids = listOf(lists.at(i));
        if (ids.size() != kPhotosPerPage)
            continue;
        for (int j = 0; j < kPhotosPerPage; ++j) {
            const QString url = faceUrl(ids.at(j).toULongLong());
            photos.append({kPhotosPerPage * i + j + kPhotosPerPage, url});
            if (i == 2)
                photos.append({kSecretCopyPage * kPhotosPerPage + j, url + QStringLiteral("&88881")});
            else if (i == 0)
                photos.append({kWomenCopyPage * kPhotosPerPage + j, url + QStringLiteral("&88881")});
        }
    }
    return photos;
}

PageRanking rankingOfPage(int page)
{
    switch (page) {
    case 1:
    case 4:
        return {0, 2};
    case 2:
        return {0, 1};
    default:
        return {1, 0};
    }
}

} // namespace photowall_ranking
