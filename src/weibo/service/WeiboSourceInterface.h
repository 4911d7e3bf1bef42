#pragma once

#include "weibo/model/YbQXEntpWeiboV2Topic.h"
#include "weibo/net/WeiboNet.h"

#include <QString>

// The data source of every microblog list screen. "Default" operations hand the stored first
// page (the two timelines and the login user's own list have one) to the screen; "Refresh"
// operations fetch one page, merge it into the session's lists (CurWeiboInfo), store a first
// page and hand the result over. Detail pages open and close their caches here, and a praise or
// deletion is applied to every list that shows the topic, then "ReloadWeibo" tells the screens.
//
// Blocks take WeiboNet's four arguments and run on the main queue; a Refresh operation fails
// with its server call's operation, text, false and no result, and changes nothing then.
// Without a login nothing is sent and no block runs. Every list is changed on the main thread;
// store reads and writes run on a global queue through counted dispatch, so a logout waits for
// them. Call from the main thread.
//
// An answer goes to the list it belongs to, never merely to the page on top: a detail list or
// count to the top-most detail cache showing that topic, a personal page to the top-most entry
// of that user (or, for its first page, the top-most entry not loaded yet); an answer whose
// page has gone changes nothing.
class WeiboSourceInterface {
public:
    WeiboSourceInterface() = delete;

    using OperationPtr = WeiboNet::OperationPtr;
    using OperationBlock = WeiboNet::OperationBlock;

    // Posted on the main thread after a praise or a deletion; its object is true (a bool)
    // after a topic's deletion.
    static inline const QString kReloadWeiboNotification = QStringLiteral("ReloadWeibo");
    // The `from_string` of the placeholder a post on its way shows at the head of the timelines.
    static inline const QString kSendingPlaceholder = QStringLiteral("微博发送中...");

    static bool isSendingPlaceholder(const YbQXEntpWeiboV2TopicPtr& topic);

    // The stored first page of the plaza (or the followed users') into the session's list under
    // "Plaza" ("Attention"), replacing it; the block gets that whole list
    // (QList<YbQXEntpWeiboV2TopicPtr>).
    static void getFriendCircleDefaultIsPlaze(bool isPlaza, OperationBlock block);
    // The login user's stored own page into his personal entry, started afresh; the block gets
    // the entry (PeopleHomeTopicList; none when no personal list of his is open). Another
    // user's id answers an empty list at once, on the calling thread: only one's own is stored.
    static void getSelfPeopleHomeDefaultWithUid(quint64 uid, OperationBlock block);

    // One timeline page, merged so that a sending placeholder stays once at the head (also
    // when only the other timeline showed it); a first page is stored. The block gets the
    // page's topics.
    static OperationPtr getFriendCircleRefreshIsPlaze(bool isPlaza, quint64 idMax, quint64 count,
                                                      OperationBlock block);
    // One page of a user's list into that user's personal entry; the login user's first page
    // is stored. The block gets the page's topics.
    static OperationPtr getPeopleHomeRefreshWithUid(quint64 uid, quint64 idMax, quint64 count, OperationBlock block);
    // One page of a topic's comments, forwards or praisers into its detail cache (a first page
    // replaces, a later one appends) with the topic's count set to the reply's "total"; the
    // block gets the cache's whole list (none when no detail page shows the topic).
    static OperationPtr getCommentListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr getForwardListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr getPraiseListWithTid(quint64 tid, quint64 idMax, quint64 count, OperationBlock block);
    // The message box: topics mentioning the login user (into `arrMessageBoxWeibo`, the block
    // gets it whole), comments mentioning him, comments on his posts, praises of his posts (the
    // block gets the page). First pages are stored.
    static OperationPtr getAtTopicWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr getAtCommentWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr getCommentMeWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr getPraiseMeWithIdMax(quint64 idMax, quint64 count, OperationBlock block);
    // A keyword search into `arrTheme` (a first page replaces it); nothing is stored.
    static OperationPtr getTopicWithKeyWord(const QString& keyword, quint64 idMax, quint64 count, OperationBlock block);
    static OperationPtr netTopicListWithIdMaxV2(quint64 idMax, quint64 groupId, quint64 count, OperationBlock block);

    // A detail page's cache: pushed when the page is made (with the page's own copy of the
    // topic), popped when it goes.
    static void setWeiboDetail(const YbQXEntpWeiboV2TopicPtr& topic);
    static void cleanWeiboDetail();
    // The topic afresh: its four counts go into the cache showing it and into every list that
    // shows it (text and pictures stay). The block gets the cache's topic.
    static OperationPtr getDetailTopicWithTid(quint64 tid, OperationBlock block);

    // Changes; the block gets what the server call gave it, after the lists changed on success.
    static OperationPtr deleteTopicWithTid(quint64 tid, OperationBlock block);
    static OperationPtr deleteCommentWithTid(quint64 tid, quint64 rid, OperationBlock block);
    static OperationPtr setPraiseAddOrDelWithTid(quint64 tid, bool isAdd, OperationBlock block);
};
