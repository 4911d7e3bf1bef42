#include "weibo/net/CurWeiboInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"
#include "user/core/UserInterface.h"

#include "platform/SoftAssert.h"

#include <QCoreApplication>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

template<typename Record, typename Id>
std::shared_ptr<Record> firstWithId(const QList<std::shared_ptr<Record>>& list, Id Record::*field, quint64 id)
{
    for (const auto& record : list) {
        if (record && quint64(record.get()->*field) == id)
            return record;
    }
    return nullptr;
}

void setField(HTTPHeaderFields& fields, const QString& name, const QString& value)
{
    if (value.isEmpty())
        fields.remove(name);
    else
        fields.insert(name, value);
}

double configuredTimeout()
{
    const auto& config = ZqBaseFileConfigManager::shareManager();
    return double(zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes()));
}

} // namespace

CurWeiboInfo& CurWeiboInfo::instance()
{
    static CurWeiboInfo session;
    return session;
}

void CurWeiboInfo::createAllCache()
{
    assertMainThread();
    if (!arrFriendCircle)
        arrFriendCircle.emplace();
    if (!arrTheme)
        arrTheme.emplace();
    if (!arrMessageBoxWeibo)
        arrMessageBoxWeibo.emplace();
    if (!dicAllFriendCircle)
        dicAllFriendCircle.emplace();
    if (!arrAllPeopleHome)
        arrAllPeopleHome.emplace();
    if (!arrAllTopicDetail)
        arrAllTopicDetail.emplace();
    std::lock_guard lock(m_managerMutex);
    if (!m_manager) {
        m_manager = std::make_shared<BaseHTTPRequestOperationManager>(baseURL());
        m_manager->requestSerializer().setTimeoutInterval(configuredTimeout());
    }
}

void CurWeiboInfo::clearAllCache()
{
    assertMainThread();
    arrFriendCircle.reset();
    arrTheme.reset();
    arrMessageBoxWeibo.reset();
    if (dicAllFriendCircle)
        dicAllFriendCircle->clear();
    if (arrAllPeopleHome)
        arrAllPeopleHome->clear();
    if (arrAllTopicDetail)
        arrAllTopicDetail->clear();
    std::shared_ptr<BaseHTTPRequestOperationManager> dropped;
    {
        std::lock_guard lock(m_managerMutex);
        dropped = std::move(m_manager);
    }
    // Destroyed outside the lock: it cancels its requests.
    dropped.reset();
}

void CurWeiboInfo::setWeiboAFOperationManager()
{
    std::lock_guard lock(m_managerMutex);
    if (m_manager)
        m_manager->requestSerializer().setTimeoutInterval(configuredTimeout());
}

std::shared_ptr<BaseHTTPRequestOperationManager> CurWeiboInfo::afOperationManager() const
{
    std::lock_guard lock(m_managerMutex);
    return m_manager;
}

QUrl CurWeiboInfo::baseURL()
{
    const auto& config = ZqBaseFileConfigManager::shareManager();
    return BaseHTTPRequestOperationManager::baseURLFromHost(
        zq_fileConfigWeiboMainUrlV2(config.weiboApiAttributes()).toString());
}

HTTPHeaderFields CurWeiboInfo::identityHeaderFields(const HTTPHeaderFields& current)
{
    const auto& config = ZqBaseFileConfigManager::shareManager();
    HTTPHeaderFields fields = current;
    setField(fields, u"WEIBO-API-KEY"_s, zq_fileConfigWeiboAppKeyV2(config.weiboApiAttributes()).toString());
    setField(fields, u"WEIBO-API-SECRET"_s, zq_fileConfigWeiboAppSecretV2(config.weiboApiAttributes()).toString());
    setField(fields, u"WEM-SID"_s, UserInterface::curUserSession());
    setField(fields, u"CLOUD-ID"_s, zq_fileConfigProductCloudID(config.productConfigAttributes()).toString());
    // A multipart body keeps its own type, with its boundary.
    if (!fields.value(u"Content-Type"_s).startsWith(u"multipart/"_s))
        fields.insert(u"Content-Type"_s, u"application/json"_s);
    return fields;
}

YbQXEntpWeiboV2TopicPtr CurWeiboInfo::timelineTopic(const QString& key, quint64 tid) const
{
    assertMainThread();
    if (!dicAllFriendCircle)
        return nullptr;
    return firstWithId(dicAllFriendCircle->value(key), &YbQXEntpWeiboV2Topic::tid, tid);
}

YbQXEntpWeiboV2TopicPtr CurWeiboInfo::getFriendCircleTopicPlaza(quint64 tid) const
{
    return timelineTopic(kPlaza, tid);
}

YbQXEntpWeiboV2TopicPtr CurWeiboInfo::getFriendCircleTopicAttention(quint64 tid) const
{
    return timelineTopic(kAttention, tid);
}

YbQXEntpWeiboV2TopicPtr CurWeiboInfo::getPepopleHomeTopic(quint64 tid) const
{
    assertMainThread();
    if (!arrAllPeopleHome || arrAllPeopleHome->isEmpty())
        return nullptr;
    return firstWithId(arrAllPeopleHome->last().topics, &YbQXEntpWeiboV2Topic::tid, tid);
}

YbQXEntpWeiboV2TopicPtr CurWeiboInfo::getThemeTopic(quint64 tid) const
{
    assertMainThread();
    return arrTheme ? firstWithId(*arrTheme, &YbQXEntpWeiboV2Topic::tid, tid) : nullptr;
}

YbQXEntpWeiboV2TopicPtr CurWeiboInfo::getMessageBoxWeibo(quint64 tid) const
{
    assertMainThread();
    return arrMessageBoxWeibo ? firstWithId(*arrMessageBoxWeibo, &YbQXEntpWeiboV2Topic::tid, tid) : nullptr;
}

YbQXEntpWeiboV2ReplyPtr CurWeiboInfo::getWeiboReply(quint64 rid) const
{
    assertMainThread();
    if (!arrAllTopicDetail || arrAllTopicDetail->isEmpty() || !arrAllTopicDetail->last())
        return nullptr;
    return firstWithId(arrAllTopicDetail->last()->arrWeiboReply, &YbQXEntpWeiboV2Reply::rid, rid);
}

YbQXEntpWeiboV2UserPtr CurWeiboInfo::getWeiboUser(quint64 uid) const
{
    assertMainThread();
    if (!arrAllTopicDetail || arrAllTopicDetail->isEmpty() || !arrAllTopicDetail->last())
        return nullptr;
    return firstWithId(arrAllTopicDetail->last()->arrWeiboUser, &YbQXEntpWeiboV2User::uid, uid);
}

QList<YbQXEntpWeiboV2TopicPtr> CurWeiboInfo::getAllWeiboDetailTopic(quint64 tid) const
{
    assertMainThread();
    QList<YbQXEntpWeiboV2TopicPtr> found;
    for (const TopicDetailCachePtr& detail : arrAllTopicDetail.value_or(QList<TopicDetailCachePtr>())) {
        if (detail && detail->topicDetail && detail->topicDetail->tid == tid)
            found.append(detail->topicDetail);
    }
    return found;
}

QList<YbQXEntpWeiboV2TopicPtr> CurWeiboInfo::getAllPeopleHomeTopic(quint64 tid) const
{
    assertMainThread();
    QList<YbQXEntpWeiboV2TopicPtr> found;
    for (const PeopleHomeTopicList& entry : arrAllPeopleHome.value_or(QList<PeopleHomeTopicList>())) {
        for (const YbQXEntpWeiboV2TopicPtr& topic : entry.topics) {
            if (topic && topic->tid == tid)
                found.append(topic);
        }
    }
    return found;
}

TopicDetailCachePtr CurWeiboInfo::detailCacheWithTid(quint64 tid) const
{
    assertMainThread();
    const QList<TopicDetailCachePtr> stack = arrAllTopicDetail.value_or(QList<TopicDetailCachePtr>());
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (*it && (*it)->topicDetail && (*it)->topicDetail->tid == tid)
            return *it;
    }
    return nullptr;
}

PeopleHomeTopicList* CurWeiboInfo::peopleHomeEntryWithUid(quint64 uid, bool firstPage)
{
    assertMainThread();
    if (!arrAllPeopleHome)
        return nullptr;
    PeopleHomeTopicList* unloaded = nullptr;
    for (auto it = arrAllPeopleHome->rbegin(); it != arrAllPeopleHome->rend(); ++it) {
        if (it->uid == uid)
            return &*it;
        if (!it->uid && !unloaded)
            unloaded = &*it;
    }
    return firstPage ? unloaded : nullptr;
}

QList<YbQXEntpWeiboV2TopicPtr> CurWeiboInfo::shownTopicsWithTid(quint64 tid) const
{
    assertMainThread();
    QList<YbQXEntpWeiboV2TopicPtr> found;
    const auto collect = [&](const QList<YbQXEntpWeiboV2TopicPtr>& list) {
        for (const YbQXEntpWeiboV2TopicPtr& topic : list) {
            if (topic && topic->tid == tid && !found.contains(topic))
                found.append(topic);
        }
    };
    if (dicAllFriendCircle) {
        collect(dicAllFriendCircle->value(kPlaza));
        collect(dicAllFriendCircle->value(kAttention));
    }
    for (const PeopleHomeTopicList& entry : arrAllPeopleHome.value_or(QList<PeopleHomeTopicList>()))
        collect(entry.topics);
    collect(arrTheme.value_or(QList<YbQXEntpWeiboV2TopicPtr>()));
    collect(arrMessageBoxWeibo.value_or(QList<YbQXEntpWeiboV2TopicPtr>()));
    return found;
}

void CurWeiboInfo::removeShownTopicsWithTid(quint64 tid)
{
    assertMainThread();
    const auto remove = [tid](QList<YbQXEntpWeiboV2TopicPtr>& list) {
        list.removeIf([tid](const YbQXEntpWeiboV2TopicPtr& topic) { return topic && topic->tid == tid; });
    };
    if (dicAllFriendCircle) {
        for (const QString& key : {kPlaza, kAttention}) {
            if (dicAllFriendCircle->contains(key))
                remove((*dicAllFriendCircle)[key]);
        }
    }
    if (arrAllPeopleHome) {
        for (PeopleHomeTopicList& entry : *arrAllPeopleHome)
            remove(entry.topics);
    }
    if (arrTheme)
        remove(*arrTheme);
    if (arrMessageBoxWeibo)
        remove(*arrMessageBoxWeibo);
}

void CurWeiboInfo::assertMainThread() const
{
    const QCoreApplication* application = QCoreApplication::instance();
    TV_ASSERT(!application || QThread::currentThread() == application->thread());
}

QString weiboNetErrorMessage(const std::optional<platform::Error>& error)
{
    if (!error || error->domain != URLErrors::kDomain)
        return u""_s;
    switch (error->code) {
    case URLErrors::Cancelled:
        return u""_s;
    case 303:
        return u"服务器返回未知信息"_s;
    case URLErrors::BadURL:
        return u"请求发生错误"_s;
    case URLErrors::TimedOut:
        return u"连接超时"_s;
    default:
        return u"网络错误"_s;
    }
}
