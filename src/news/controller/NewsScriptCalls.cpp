#include "news/controller/NewsScriptCalls.h"

#include <QUrl>
#include <QVariantList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

// A JSON number that is a whole number; JSON numbers arrive as double or as integers.
std::optional<qint64> integerOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        // A page may send any number: only whole ones inside the 64-bit range convert.
        const double number = value.toDouble();
        if (!(number >= -0x1p63 && number < 0x1p63) || number != std::trunc(number))
            return std::nullopt;
        return qint64(number);
    }
    default:
        return std::nullopt;
    }
}

bool isDecimal(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isWebUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

} // namespace

std::optional<NewsScriptCalls::ImagesOpen> NewsScriptCalls::imagesOpen(const QVariantMap& parameters)
{
    const QVariant list = parameters.value(u"param1"_s);
    if (list.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    ImagesOpen call;
    for (const QVariant& item : list.toList()) {
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap picture = item.toMap();
        const QVariant image = picture.value(u"image"_s);
        if (!isText(image) || !isWebUrl(image.toString()))
            continue;
        const QVariant desc = picture.value(u"desc"_s);
        call.pictures << Picture{image.toString(), isText(desc) ? std::optional<QString>(desc.toString()) : std::nullopt};
    }
    if (call.pictures.isEmpty())
        return std::nullopt;
    const QVariant position = parameters.value(u"param2"_s);
    std::optional<qint64> oneBased = integerOf(position);
    if (!oneBased && isText(position) && isDecimal(position.toString().trimmed()))
        oneBased = position.toString().trimmed().toLongLong();
    call.photoIndex = std::clamp<qint64>(oneBased.value_or(1), 1, call.pictures.size()) - 1;
    return call;
}

std::optional<NewsScriptCalls::ArticleOpen> NewsScriptCalls::articleOpen(const QVariantMap& parameters)
{
    const QVariant param = parameters.value(u"param1"_s);
    if (param.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap article = param.toMap();
    const QVariant title = article.value(u"title"_s);
    const QVariant aid = article.value(u"aid"_s);
    const std::optional<qint64> cate = integerOf(article.value(u"cate"_s));
    if (!isText(title) || !cate)
        return std::nullopt;
    QString id;
    if (isText(aid))
        id = aid.toString();
    else if (const std::optional<qint64> number = integerOf(aid); number && *number >= 0)
        id = QString::number(*number);
    if (!isDecimal(id))
        return std::nullopt;
    return ArticleOpen{title.toString(), id, *cate};
}
