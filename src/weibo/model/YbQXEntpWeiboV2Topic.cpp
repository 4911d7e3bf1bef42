#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/model/detail/WeiboModelRead.h"

#include "weibo/core/detail/WeiboJsonRead.h"

#include "platform/Log.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

namespace {

// The parts of a topic whose values may be of an unusable kind; false stops the building.
bool readRootTopic(YbQXEntpWeiboV2Topic& topic, const QVariantMap& dictionary)
{
    const QVariant root = safeObjectForKeyQuietly(dictionary, u"root_topic"_s);
    if (root.isValid() && root.metaType().id() != QMetaType::QVariantMap)
        return false;
    const QVariantMap rootMap = root.toMap();
    if (int32Of(rootMap, u"exists"_s) != 0) {
        const QVariant nested = safeObjectForKeyQuietly(rootMap, u"topic"_s);
        if (nested.isValid() && nested.metaType().id() != QMetaType::QVariantMap)
            return false;
        topic.rootTopic = YbQXEntpWeiboV2Topic::initWithDictionary(nested);
    } else if (topic.type != YbQXEntpWeiboV2Topic::kTypeFirst) {
        topic.rootTopic = YbQXEntpWeiboV2Topic::goneRootTopic();
    }
    return true;
}

bool readImages(YbQXEntpWeiboV2Topic& topic, const QVariantMap& dictionary)
{
    const QVariant images = safeObjectForKeyQuietly(dictionary, u"image"_s);
    if (!images.isValid())
        return true;
    if (images.metaType().id() != QMetaType::QVariantList)
        return false;
    QList<YbQXEntpWeiboV2ImagePtr> list;
    for (const QVariant& image : images.toList()) {
        if (image.metaType().id() != QMetaType::QVariantMap)
            return false;
        list.append(YbQXEntpWeiboV2Image::initWithDictionary(image.toMap()));
    }
    topic.arrImage = std::move(list);
    return true;
}

bool readRankingUsers(YbQXEntpWeiboV2Topic& topic, const QVariantMap& dictionary)
{
    if (topic.category != YbQXEntpWeiboV2Topic::kCategoryRanking)
        return true;
    const QVariant users = safeObjectForKeyQuietly(dictionary, u"ranking_user"_s);
    if (users.isValid() && users.metaType().id() != QMetaType::QVariantList)
        return false;
    QList<YbQXEntpWeiboV2UserPtr> list;
    for (const QVariant& user : users.toList())
        list.append(userOf(user));
    topic.ranking_user = std::move(list);
    return true;
}

} // namespace

std::shared_ptr<YbQXEntpWeiboV2Topic> YbQXEntpWeiboV2Topic::initWithDictionary(const QVariant& value)
{
    auto topic = std::make_shared<YbQXEntpWeiboV2Topic>();
    if (value.metaType().id() != QMetaType::QVariantMap)
        return topic;
    const QVariantMap dictionary = value.toMap();
    topic->tid = unsignedOf(dictionary, u"tid"_s);
    topic->unit_id = integerOf(dictionary, u"unit_id"_s);
    topic->group_id = integerOf(dictionary, u"group_id"_s);
    topic->content = textOf(dictionary, u"content"_s);
    topic->article = textOf(dictionary, u"article"_s);
    topic->location = textOf(dictionary, u"location"_s);
    topic->type = textOf(dictionary, u"type"_s);
    topic->category = textOf(dictionary, u"category"_s);
    topic->extra_id = textOf(dictionary, u"extra_id"_s);
    topic->root_id = quint64(int32Of(dictionary, u"root_id"_s));
    topic->post_time = quint64(int32Of(dictionary, u"post_time"_s));
    topic->from_string = sourceLine(dictionary);
    topic->replys = int32Of(dictionary, u"replys"_s);
    topic->forwards = int32Of(dictionary, u"forwards"_s);
    topic->glances = int32Of(dictionary, u"glances"_s);
    topic->praises = int32Of(dictionary, u"praises"_s);
    topic->praised = int32Of(dictionary, u"praised"_s);
    topic->content = withBookTitleMarks(topic->content);
    topic->article = withBookTitleMarks(topic->article);
    topic->originalContent = withBookTitleMarks(
        textOf(dictionary, topic->category == kCategoryText ? u"content"_s : u"article"_s));
    topic->user = userOf(safeObjectForKeyQuietly(dictionary, u"user"_s));
    if (!readRootTopic(*topic, dictionary) || !readImages(*topic, dictionary)
        || !readRankingUsers(*topic, dictionary)) {
        LOG_ERROR("try catch YbQXEntpWeiboV2Friends -> YbQXEntpWeiboV2Topic error");
        return topic;
    }
    topic->document = documentOf(topic->content, topic->isLongArticle());
    return topic;
}

std::shared_ptr<YbQXEntpWeiboV2Topic> YbQXEntpWeiboV2Topic::goneRootTopic()
{
    auto topic = std::make_shared<YbQXEntpWeiboV2Topic>();
    topic->content = kGoneContent;
    topic->document = documentOf(topic->content, false);
    return topic;
}

std::shared_ptr<YbQXEntpWeiboV2Topic> YbQXEntpWeiboV2Topic::copy() const
{
    auto copy = std::make_shared<YbQXEntpWeiboV2Topic>();
    copy->tid = tid;
    copy->unit_id = unit_id;
    copy->group_id = group_id;
    copy->content = content;
    copy->article = article;
    copy->location = location;
    copy->type = type;
    copy->category = category;
    copy->extra_id = extra_id;
    copy->root_id = root_id;
    copy->post_time = post_time;
    copy->from_string = from_string;
    copy->replys = replys;
    copy->forwards = forwards;
    copy->glances = glances;
    copy->praises = praises;
    copy->praised = praised;
    copy->user = user;
    copy->arrImage = arrImage;
    copy->localImages = localImages;
    copy->rootTopic = rootTopic;
    copy->fTVCellHeight = fTVCellHeight;
    copy->uiTag = uiTag;
    copy->specialContent = specialContent;
    copy->originalContent = originalContent;
    copy->document = document;
    return copy;
}
