#include "weibo/db/WeiboDataTopic.h"

#include "weibo/model/detail/WeiboModelRead.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

namespace {

// The pictures of an "image" list; none when the key holds no list.
std::optional<QList<std::shared_ptr<WeiboImage>>> imagesOf(const QVariantMap& dictionary)
{
    const QVariant images = safeObjectForKeyQuietly(dictionary, u"image"_s);
    if (images.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QList<std::shared_ptr<WeiboImage>> list;
    for (const QVariant& image : images.toList())
        list.append(WeiboImage::initWithDictionary(image.toMap()));
    return list;
}

} // namespace

std::shared_ptr<WeiboDataTopic> WeiboDataTopic::initWithDictionary(const QVariantMap& dictionary)
{
    auto topic = std::make_shared<WeiboDataTopic>();
    topic->tid = quint64(integerOf(dictionary, u"tid"_s));
    topic->unit_id = quint64(integerOf(dictionary, u"unit_id"_s));
    topic->group_id = quint64(integerOf(dictionary, u"group_id"_s));
    topic->content = textOf(dictionary, u"content"_s);
    topic->article = textOf(dictionary, u"article"_s);
    topic->location = textOf(dictionary, u"location"_s);
    topic->type = textOf(dictionary, u"type"_s);
    topic->category = textOf(dictionary, u"category"_s);
    topic->extra_id = textOf(dictionary, u"extra_id"_s);
    topic->root_id = quint64(int32Of(dictionary, u"root_id"_s));
    topic->post_time = quint64(int32Of(dictionary, u"post_time"_s));
    topic->from_string = sourceLine(dictionary);
    topic->replys = quint64(int32Of(dictionary, u"replys"_s));
    topic->forwards = quint64(int32Of(dictionary, u"forwards"_s));
    topic->glances = quint64(int32Of(dictionary, u"glances"_s));
    topic->praised = quint64(int32Of(dictionary, u"praised"_s));
    topic->praises = int32Of(dictionary, u"praises"_s);
    topic->user = WeiboDataUser::initWithDictionary(mapOf(dictionary, u"user"_s));
    topic->arrImage = imagesOf(dictionary);
    return topic;
}
