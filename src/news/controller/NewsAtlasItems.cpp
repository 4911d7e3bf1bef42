#include "news/controller/NewsAtlasItems.h"

#include "photowall/core/YbQXAblumPicSingle.h"

#include "platform/SaturatingCast.h"

#include <QDateTime>

#include <optional>

using namespace Qt::StringLiterals;

namespace news_atlas {

namespace {

QString captionOf(const QString& description)
{
    return description.isEmpty() ? QString() : u"  "_s + description;
}

// A JSON number that is a whole count; nothing for any other kind.
std::optional<qint64> countOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return platform::saturatingCast<qint64>(value.toDouble());
    default:
        return std::nullopt;
    }
}

} // namespace

QString newsDateText(quint64 timestampMs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(timestampMs / 1000)).toLocalTime().toString(u"yyyy.M.d"_s);
}

QString sourceText(const QString& date, const QString& source)
{
    if (date.isEmpty())
        return source;
    return source.isEmpty() ? date : u"%1  来自：%2"_s.arg(date, source);
}

QList<PhotoItem> newsPhotoItems(const QList<std::shared_ptr<NewsImageInfo>>& pictures)
{
    QList<PhotoItem> items;
    for (const auto& picture : pictures) {
        if (!picture || picture->imageUrl.isEmpty())
            continue;
        items << PhotoItem{picture->imageUrl, captionOf(picture->descinfo),
                           sourceText(newsDateText(picture->timestamp), picture->source)};
    }
    return items;
}

QString albumDateText(quint64 createTime)
{
    const QString digits = QString::number(createTime);
    if (digits.size() < 8)
        return QString();
    return digits.first(4) + u'.' + digits.sliced(4, 2) + u'.' + digits.sliced(6, 2);
}

AlbumPictures albumPhotoItems(const QVariantMap& reply)
{
    const std::optional<qint64> total = countOf(reply.value(u"total"_s));
    if (!total || *total <= 0)
        return {};
    if (!reply.contains(u"data"_s))
        return {AlbumPictures::NoPictureData, {}};
    const QVariant data = reply.value(u"data"_s);
    if (data.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap entries = data.toMap();
    AlbumPictures pictures;
    for (qint64 i = 0; i < *total; ++i) {
        const QVariant entry = entries.value(QString::number(i));
        if (entry.typeId() != QMetaType::QVariantMap)
            break;
        const auto picture = YbQXAblumPicSingle::instanceFromJsonOfPicSingle(entry.toMap());
        pictures.items << PhotoItem{picture->file_url, captionOf(picture->pic_desc),
                                    sourceText(albumDateText(picture->timestamp), picture->source)};
    }
    pictures.outcome = pictures.items.isEmpty() ? AlbumPictures::NoData : AlbumPictures::Pictures;
    return pictures;
}

} // namespace news_atlas
