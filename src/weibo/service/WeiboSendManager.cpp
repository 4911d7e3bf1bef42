// A new microblog: its placeholder, its pictures uploaded one at a time, the post, and what
// replaces the placeholder; the draft kept in step.
#include "weibo/service/WeiboSendManager.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboDraftManager.h"
#include "weibo/service/WeiboSourceInterface.h"

#include "foundation/category/SafeDictionary.h"
#include "ui_framework/image/UIImage_Compress.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

using namespace Qt::StringLiterals;

namespace {

void post(const QString& name)
{
    platform::NotificationCenter::defaultCenter().post(name);
}

} // namespace

std::shared_ptr<WeiboSendManager> WeiboSendManager::create()
{
    return std::shared_ptr<WeiboSendManager>(new WeiboSendManager());
}

void WeiboSendManager::sendWeiboWithEditorState(qint64 state, const QVariantMap& atUser, const QString& content,
                                                const QList<PickAssetPtr>& images, bool isBothSend,
                                                const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                                const YbQXEntpWeiboV2ReplyPtr& reply, const DraftObjectPtr& draftObject)
{
    if (state < NewWeibo || state > Reply)
        return;
    m_topic = std::make_shared<YbQXEntpWeiboV2Topic>();
    dicAtUser = atUser;
    m_images = images;
    m_topic->content = content;
    m_draftObject = draftObject;
    m_rootWbTopic = rootTopic;
    m_rootReply = reply;
    bothSend = isBothSend;
    arrUploadImageId.clear();
    switch (state) {
    case NewWeibo:
        if (content.size() > kShownLength) {
            m_topic->content = u"%1......"_s.arg(content.left(kShownLength));
            m_topic->article = content;
        }
        addNewWeiboWithContent();
        break;
    case Forward:
        addForwardWithContent();
        break;
    case Comment:
        addCommentWithContent();
        break;
    case Reply:
        addReplyWithContent();
        break;
    }
}

void WeiboSendManager::reportResult(bool success, const QString& message) const
{
    if (m_sendResult)
        m_sendResult(success, message);
}

void WeiboSendManager::addNewWeiboWithContent()
{
    // The editor closes at once; the send goes on behind it.
    reportResult(true, QString());
    addWeibo_SendingTopic();
    if (m_images.isEmpty())
        createMicroBlog();
    else
        uploadNextPicture();
}

void WeiboSendManager::uploadNextPicture()
{
    const PickAssetPtr& picture = m_images.at(sendSuccessCount);
    PicSend(picture->fullScreenImg, QString::number(picture->is3dPicture));
}

void WeiboSendManager::PicSend(const UIImage& image, const QString& imageType)
{
    const QByteArray data = dataWithScaledImageForScenes(image, ImageCompressSceneBlogAndIMOrigin);
    auto self = shared_from_this();
    const auto operation = WeiboNet::netUploadImageWithImageData(
        data, true,
        [self](const WeiboNet::OperationPtr&, const QString&, bool success, const QVariant& result) {
            // A reply without an id would post the microblog without that picture: it fails
            // the send like a refused upload, so the draft keeps every picture.
            const QString imageId = safeObjectForKey(result.toMap(), u"image_id"_s).toString().split(u',').value(0);
            if (!success || imageId.isEmpty()) {
                self->addWeibo_SendFailedOriginal(self->m_obj);
                return;
            }
            ++self->sendSuccessCount;
            self->arrUploadImageId.append(imageId);
            if (self->sendSuccessCount < self->m_images.size())
                self->uploadNextPicture();
            else
                self->createMicroBlog();
        },
        imageType);
    if (!operation)
        addWeibo_SendFailedOriginal(m_obj);
}

void WeiboSendManager::createMicroBlog()
{
    QString extraId;
    for (const QString& id : std::as_const(arrUploadImageId))
        extraId += id + u',';
    const QString text = m_topic->article.isEmpty() ? m_topic->content : m_topic->article;
    auto self = shared_from_this();
    const auto operation = WeiboNet::netTopicAddWithContent(
        text, extraId, 0, [self](const WeiboNet::OperationPtr&, const QString&, bool success, const QVariant& result) {
            if (success)
                self->addWeibo_SendSuccess(YbQXEntpWeiboV2Friends::getTopicFormDic(result), self->m_obj);
            else
                self->addWeibo_SendFailedOriginal(self->m_obj);
        });
    if (!operation)
        addWeibo_SendFailedOriginal(m_obj);
}

YbQXEntpWeiboV2TopicPtr WeiboSendManager::entryWithFromString(const QString& fromString, bool withDocument) const
{
    auto entry = std::make_shared<YbQXEntpWeiboV2Topic>();
    entry->content = m_topic->content;
    entry->post_time = quint64(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    if (!m_images.isEmpty())
        entry->localImages = getThumbImage();
    entry->type = YbQXEntpWeiboV2Topic::kTypeFirst;
    entry->from_string = fromString;
    auto user = std::make_shared<YbQXEntpWeiboV2User>();
    if (const DetailUserInfoPtr profile = CurUserInfo::instance().detailUserInfo()) {
        user->nickname = profile->name();
        if (withDocument)
            user->uid = profile->uid();
    }
    entry->user = std::move(user);
    if (withDocument) {
        entry->document = std::make_shared<STDocument>(
            YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(entry->content, false).value_or(QList<STElementPtr>()));
    }
    return entry;
}

YbQXEntpWeiboV2TopicPtr WeiboSendManager::addWeibo_SendingTopic()
{
    m_obj = entryWithFromString(kSendingText, true);
    auto& timelines = CurWeiboInfo::instance().dicAllFriendCircle;
    if (!timelines)
        timelines.emplace();
    (*timelines)[CurWeiboInfo::kPlaza].prepend(m_obj);
    (*timelines)[CurWeiboInfo::kAttention].prepend(m_obj);
    post(WeiboSourceInterface::kReloadWeiboNotification);
    hideDrafts();
    return m_obj;
}

void WeiboSendManager::replaceFriendOriginalObj(const YbQXEntpWeiboV2TopicPtr& original,
                                                const YbQXEntpWeiboV2TopicPtr& replacement)
{
    auto& timelines = CurWeiboInfo::instance().dicAllFriendCircle;
    if (!timelines)
        timelines.emplace();
    for (const QString& key : {CurWeiboInfo::kPlaza, CurWeiboInfo::kAttention}) {
        QList<YbQXEntpWeiboV2TopicPtr>& list = (*timelines)[key];
        // By identity: two sends in one second share a time, never an object.
        const qsizetype at = original ? list.indexOf(original) : -1;
        if (at >= 0)
            list[at] = replacement;
        else
            list.prepend(replacement);
    }
}

void WeiboSendManager::addWeibo_SendSuccess(const YbQXEntpWeiboV2TopicPtr& posted,
                                            const YbQXEntpWeiboV2TopicPtr& original)
{
    replaceFriendOriginalObj(original, posted);
    auto& homes = CurWeiboInfo::instance().arrAllPeopleHome;
    if (homes && posted && posted->user) {
        for (PeopleHomeTopicList& entry : *homes) {
            if (entry.uid == posted->user->uid)
                entry.topics.prepend(posted->copy());
        }
    }
    post(WeiboSourceInterface::kReloadWeiboNotification);
    deleteDrafts();
}

void WeiboSendManager::addWeibo_SendFailedOriginal(const YbQXEntpWeiboV2TopicPtr& original)
{
    const YbQXEntpWeiboV2TopicPtr failed = entryWithFromString(kFailedText, false);
    replaceFriendOriginalObj(original, failed);
    post(WeiboSourceInterface::kReloadWeiboNotification);
    deleteDrafts();
    if (!m_rootWbTopic)
        addTopicToDraft(QString::number(failed->post_time));
}

QList<UIImage> WeiboSendManager::getThumbImage() const
{
    QList<UIImage> thumbnails;
    for (const PickAssetPtr& picture : m_images)
        thumbnails.append(picture->thumbImg);
    return thumbnails;
}

QList<UIImage> WeiboSendManager::getFullImage() const
{
    QList<UIImage> full;
    for (const PickAssetPtr& picture : m_images) {
        if (!picture->fullScreenImg.isNull())
            full.append(picture->fullScreenImg);
    }
    return full;
}

void WeiboSendManager::addTopicToDraft(const QString& time)
{
    QString text = m_topic->article.isEmpty() ? m_topic->content : m_topic->article;
    for (auto it = dicAtUser.cbegin(); it != dicAtUser.cend(); ++it)
        text.replace(it.value().toString(), it.key());
    QList<QImage> images;
    for (const UIImage& image : getFullImage())
        images.append(image.image());
    const qint64 has3d = m_images.isEmpty() ? 0 : m_images.first()->is3dPicture;
    WeiboDraftManager::shareInstance().addWeiboDraft(text, dicAtUser, images, time, has3d);
    post(kReloadHeadNotification);
}

void WeiboSendManager::hideDrafts()
{
    if (!m_draftObject)
        return;
    WeiboDraftManager::shareInstance().hideWeiboDraft(m_draftObject->time);
    post(kReloadHeadNotification);
}

void WeiboSendManager::deleteDrafts()
{
    if (m_draftObject)
        WeiboDraftManager::shareInstance().deleteWeiboDraft(m_draftObject);
}
