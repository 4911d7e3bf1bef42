#include "weibo/service/detail/WeiboSourceStore.h"

#include "weibo/db/WeiboDao.h"
#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/CurUserInfo.h"

#include "platform/Log.h"

namespace weibo_source_detail {

void storeFirstPage(quint64 type, const QVariant& reply)
{
    const quint64 uid = CurUserInfo::instance().qwUid();
    const WeiboDao::QueuePtr queue = WeiboDao::dbQueue();
    const QString text = JSONRepresentationExt(reply);
    if (!queue || text.isEmpty())
        return;
    dispatch_async_counted(platform::DispatchQueue::global(), [uid, type, queue, text] {
        if (!WeiboDao::updateCacheWithUid(uid, type, {text}, queue))
            LOG_WARN(u"microblog first page %llu not stored", type);
    });
}

void readStoredTopics(quint64 type, std::function<void(QList<YbQXEntpWeiboV2TopicPtr> topics)> done)
{
    const quint64 uid = CurUserInfo::instance().qwUid();
    const WeiboDao::QueuePtr queue = WeiboDao::dbQueue();
    dispatch_async_counted(platform::DispatchQueue::global(), [uid, type, queue, done = std::move(done)]() mutable {
        const QStringList rows = queue ? WeiboDao::getCacheWithUid(uid, type, queue).value_or(QStringList()) : QStringList();
        dispatch_async_counted(platform::DispatchQueue::main(), [rows, done = std::move(done)] {
            QList<YbQXEntpWeiboV2TopicPtr> topics;
            for (const QString& row : rows)
                topics += YbQXEntpWeiboV2Friends::getTopicArrayFormDic(JSONValueExt(row).toMap());
            done(std::move(topics));
        });
    });
}

} // namespace weibo_source_detail
