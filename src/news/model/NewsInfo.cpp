#include "news/model/NewsInfo.h"

#include "forum_sdk/model/ForumNewsModels.h"

#include <cmath>
#include <limits>

namespace {

QString decimal(quint64 id)
{
    return QString::number(id);
}

QString coverUrl(const ForumNewsInfo& model)
{
    return model.coverImg ? ZqBaseModel::fileId2Url(model.coverImg->fileId) : QString();
}

const QList<std::shared_ptr<ForumFileInfo>>& filesOf(const ForumNewsInfo& model)
{
    static const QList<std::shared_ptr<ForumFileInfo>> none;
    return model.fileArr ? *model.fileArr : none;
}

// Cut toward zero. A heat outside the integer range (or not a number) would make the cut
// undefined: it is clamped, and not-a-number counts as 0.
qint64 heatToHot(double heat)
{
    if (std::isnan(heat))
        return 0;
    if (heat >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (heat <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(heat);
}

} // namespace

std::shared_ptr<NewsInfo> NewsInfo::initWithFourmSdkModel(const ForumNewsInfo& model)
{
    auto info = std::make_shared<NewsInfo>();
    info->newsId = decimal(model.newsId);
    info->title = model.title;
    info->summary = model.summary;
    info->type = parseForumNewsType(model.newsType);
    info->hot = heatToHot(model.heat);
    info->tag = model.relateId;
    info->imageUrlArray = fileId2ImageArrayUrl(filesOf(model));
    info->praises = qint64(model.praiseNum);
    info->isPraises = model.isPraised;
    info->replys = qint64(model.replyNum);
    info->isFavorited = model.isFavorited;
    info->coverImage = coverUrl(model);
    if (model.relateTopicArr && !model.relateTopicArr->isEmpty() && model.relateTopicArr->first())
        info->topicId = decimal(model.relateTopicArr->first()->newsId);
    return info;
}

qint64 NewsInfo::parseForumNewsType(qint64 forumNewsType)
{
    switch (forumNewsType) {
    case ForumNewsTypeNews:
        return TypeArticle;
    case ForumNewsTypeGallery:
        return TypePictureSet;
    case ForumNewsTypeTopic:
        return TypeTopic;
    default:
        return TypeOther;
    }
}

QStringList NewsInfo::fileId2ImageArrayUrl(const QList<std::shared_ptr<ForumFileInfo>>& files)
{
    QStringList urls;
    for (const auto& file : files) {
        if (file && file->fileId != 0)
            urls << fileId2Url(file->fileId);
    }
    return urls;
}

std::shared_ptr<NewsImageInfo> NewsImageInfo::initWithFourmSdkModel(const ForumFileInfo& model)
{
    auto info = std::make_shared<NewsImageInfo>();
    info->source = model.source;
    info->descinfo = model.descr;
    info->timestamp = model.createTime;
    info->imageUrl = fileId2Url(model.fileId);
    info->width = model.width;
    info->height = model.height;
    return info;
}

std::shared_ptr<TopicInfo> TopicInfo::initWithFourmSdkModel(const ForumNewsInfo& model)
{
    auto info = std::make_shared<TopicInfo>();
    info->topicId = decimal(model.newsId);
    info->title = model.title;
    info->summary = model.summary;
    info->imageUrl = coverUrl(model);
    return info;
}

std::shared_ptr<NewsDetailInfo> NewsDetailInfo::initWithFourmSdkModel(const ForumNewsInfo& model)
{
    auto info = std::make_shared<NewsDetailInfo>();
    info->title = model.title;
    info->source = model.source;
    info->time = model.time;
    info->content = model.content;
    info->imageInfoArray = NewsAtlasDetail::fileId2ImageArrayUrl(filesOf(model));
    return info;
}

std::shared_ptr<NewsAtlasDetail> NewsAtlasDetail::initWithFourmSdkModel(const ForumNewsInfo& model)
{
    auto info = std::make_shared<NewsAtlasDetail>();
    info->title = model.title;
    info->totalImages = filesOf(model).size();
    info->praiseNum = qint64(model.praiseNum);
    info->replyNum = qint64(model.replyNum);
    info->imageInfoArray = fileId2ImageArrayUrl(filesOf(model));
    return info;
}

QList<std::shared_ptr<NewsImageInfo>> NewsAtlasDetail::fileId2ImageArrayUrl(const QList<std::shared_ptr<ForumFileInfo>>& files)
{
    QList<std::shared_ptr<NewsImageInfo>> images;
    for (const auto& file : files) {
        if (file)
            images << NewsImageInfo::initWithFourmSdkModel(*file);
    }
    return images;
}
