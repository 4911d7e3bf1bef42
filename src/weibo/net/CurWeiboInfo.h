#pragma once

#include "weibo/net/TopicDetailCache.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Error.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <mutex>
#include <optional>

// One entry of the personal-list stack: the user whose microblogs it lists (none until it has
// loaded) and that user's topics in server order.
struct PeopleHomeTopicList {
    std::optional<quint64> uid;
    QList<YbQXEntpWeiboV2TopicPtr> topics;
};

// The microblog session: the request manager of the microblog API and the lists the microblog
// screens show. Every change of a topic looks it up here and changes it wherever it is shown.
//
// `instance()` is safe from any thread; the lists are read and changed on the main thread only
// (the manager completes there). The lists and the manager exist from `createAllCache()` (after
// a login) to `clearAllCache()` (before a logout); without a manager no request is sent.
class CurWeiboInfo {
public:
    static inline const QString kPlaza = QStringLiteral("Plaza");
    static inline const QString kAttention = QStringLiteral("Attention");

    static CurWeiboInfo& instance();

    // Creates what is absent: the lists, empty, then a manager on `baseURL()`.
    void createAllCache();
    // Empties the lists and drops the friend-circle, search and mention lists and the manager
    // (which cancels its requests: none of their blocks is called); the timelines and the two
    // stacks stay, empty.
    void clearAllCache();
    // Applies the configured time-out to the manager (when it is made); nothing without a
    // manager. The identity header fields are read afresh for every request
    // (`identityHeaderFields`), so nothing on the shared manager changes while requests run.
    void setWeiboAFOperationManager();
    // "https://" and "main_url_v2" of "WEIBO_API_URL" ("https://" only where it names no
    // scheme); read afresh on every call.
    static QUrl baseURL();
    // "WEIBO-API-KEY", "WEIBO-API-SECRET", "WEM-SID", "CLOUD-ID" and "Content-Type" over the
    // request's fields; a field whose source has no value is left out.
    static HTTPHeaderFields identityHeaderFields(const HTTPHeaderFields& fields);

    // The manager; none before login and after logout. Any thread.
    std::shared_ptr<BaseHTTPRequestOperationManager> afOperationManager() const;

    // The lists; absent before the first login (and some after a logout).
    std::optional<QList<YbQXEntpWeiboV2TopicPtr>> arrFriendCircle;
    std::optional<QList<YbQXEntpWeiboV2TopicPtr>> arrTheme;
    std::optional<QList<YbQXEntpWeiboV2TopicPtr>> arrMessageBoxWeibo;
    // "Plaza": every user's timeline; "Attention": the followed users'.
    std::optional<QHash<QString, QList<YbQXEntpWeiboV2TopicPtr>>> dicAllFriendCircle;
    // The last entry belongs to the personal list on top.
    std::optional<QList<PeopleHomeTopicList>> arrAllPeopleHome;
    // The last entry belongs to the detail page on top.
    std::optional<QList<TopicDetailCachePtr>> arrAllTopicDetail;

    // Look-ups: the first match from the front, or none.
    YbQXEntpWeiboV2TopicPtr getFriendCircleTopicPlaza(quint64 tid) const;
    YbQXEntpWeiboV2TopicPtr getFriendCircleTopicAttention(quint64 tid) const;
    YbQXEntpWeiboV2TopicPtr getPepopleHomeTopic(quint64 tid) const;
    YbQXEntpWeiboV2TopicPtr getThemeTopic(quint64 tid) const;
    YbQXEntpWeiboV2TopicPtr getMessageBoxWeibo(quint64 tid) const;
    // In the detail page on top.
    YbQXEntpWeiboV2ReplyPtr getWeiboReply(quint64 rid) const;
    YbQXEntpWeiboV2UserPtr getWeiboUser(quint64 uid) const;
    // Every match, in stack order.
    QList<YbQXEntpWeiboV2TopicPtr> getAllWeiboDetailTopic(quint64 tid) const;
    QList<YbQXEntpWeiboV2TopicPtr> getAllPeopleHomeTopic(quint64 tid) const;

    // Where an answer belongs. The top-most detail cache showing the topic; none when no open
    // detail page shows it.
    TopicDetailCachePtr detailCacheWithTid(quint64 tid) const;
    // The top-most personal entry of the user; for a first page, else the top-most entry that
    // has not loaded yet. None when neither is open.
    PeopleHomeTopicList* peopleHomeEntryWithUid(quint64 uid, bool firstPage);
    // Every list topic with the id, each object once (a topic may sit in two lists): both
    // timelines, every personal entry, the search and the mention lists; not the detail caches.
    QList<YbQXEntpWeiboV2TopicPtr> shownTopicsWithTid(quint64 tid) const;
    // Removes the topic from the lists `shownTopicsWithTid` searches.
    void removeShownTopicsWithTid(quint64 tid);

private:
    CurWeiboInfo() = default;
    YbQXEntpWeiboV2TopicPtr timelineTopic(const QString& key, quint64 tid) const;
    void assertMainThread() const;

    // Guarded: requests may start on any thread while a logout drops the manager.
    mutable std::mutex m_managerMutex;
    std::shared_ptr<BaseHTTPRequestOperationManager> m_manager;
};

// The short text a microblog screen shows for a network error: "" for none, for another
// domain and for a cancellation; "服务器返回未知信息" (303), "请求发生错误" (bad URL), "连接超时"
// (timed out), "网络错误" for any other URL-loading error.
QString weiboNetErrorMessage(const std::optional<platform::Error>& error);
