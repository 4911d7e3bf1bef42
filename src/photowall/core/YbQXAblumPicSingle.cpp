#include "photowall/core/YbQXAblumPicSingle.h"

#include "photowall/core/AlbumQuery.h"

#include "platform/SaturatingCast.h"

#include <QUrl>

namespace {

QString textOf(const QVariantMap& json, const QString& key)
{
    const QVariant value = json.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A number, or its decimal text; 0 for anything else.
quint64 unsignedOf(const QVariantMap& json, const QString& key)
{
    const QVariant value = json.value(key);
    bool ok = false;
    quint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().toULongLong(&ok);
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        ok = value.toLongLong() >= 0;
        number = value.toULongLong();
        break;
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        ok = true;
        number = value.toULongLong();
        break;
    case QMetaType::Double:
        ok = value.toDouble() >= 0;
        number = platform::saturatingCast<quint64>(value.toDouble());
        break;
    default:
        break;
    }
    return ok ? number : 0;
}

} // namespace

QString YbQXAblumPicSingle::fullPictureURL(const QString& fileURL)
{
    if (fileURL.isEmpty())
        return QString();
    QString url = fileURL;
    QChar separator = url.contains(u'?') ? u'&' : u'?';
    for (const auto& [key, value] : album_query::identity()) {
        url += separator + key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = u'&';
    }
    return url;
}

std::shared_ptr<YbQXAblumPicSingle> YbQXAblumPicSingle::instanceFromJsonOfPicSingle(const QVariantMap& json)
{
    auto picture = std::make_shared<YbQXAblumPicSingle>();
    picture->_id = unsignedOf(json, QStringLiteral("pic_id"));
    picture->file_url = fullPictureURL(textOf(json, QStringLiteral("file_url")));
    picture->pic_desc = textOf(json, QStringLiteral("pic_desc"));
    picture->pic_title = textOf(json, QStringLiteral("pic_title"));
    picture->source = textOf(json, QStringLiteral("user_name"));
    picture->timestamp = unsignedOf(json, QStringLiteral("create_time"));
    picture->watchCount = qint64(unsignedOf(json, QStringLiteral("nav_cnt")));
    picture->albumName = textOf(json, QStringLiteral("album_name"));
    return picture;
}
