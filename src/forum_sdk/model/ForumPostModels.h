#pragma once

// The records of posts, floors and comments, their shared codes, and the bodies they are
// published with. Time stamps are milliseconds since 1970.

#include "forum_sdk/model/ForumBaseModel.h"
#include "forum_sdk/model/ForumCoreRecords.h"

#include <QVariantList>
#include <QVariantMap>

// Where a post, floor or comment lives ("region_type").
enum ForumRegionType : qint64 {
    ForumRegionNewsHome = 1,
    ForumRegionTeam = 8,
    ForumRegionCommunity = 16,
    ForumRegionNewsTopic = 32,
    ForumRegionPostReply = 128,
    ForumRegionReplyComment = 256,
    ForumRegionNewsComment = 512,
};

// What a path or body addresses ("post_type").
enum ForumPostType : qint64 {
    ForumPostTypePost = 2,
    ForumPostTypeReply = 7,   // a floor
    ForumPostTypeComment = 8, // on a floor or a news item
};

// Post categories; on the wire as texts ("text", "audio", ...). There is no 1.
enum ForumPostCategory : qint64 {
    ForumPostCategoryText = 0,
    ForumPostCategoryAudio = 2,
    ForumPostCategoryMusic = 3,
    ForumPostCategoryVideo = 4,
    ForumPostCategorySchedule = 5,
    ForumPostCategoryFilm = 6,
    ForumPostCategoryPhoto = 7,
};

enum ForumFileType : qint64 {
    ForumFileTypeImage = 0,
    ForumFileTypeAudio = 1,
    ForumFileTypeVideo = 2,
};

namespace forum {
const ValueTable& postCategoryTable();
const ValueTable& fileTypeTable();
} // namespace forum

// One attached file.
struct ForumFileInfo : ForumBaseModel {
    quint64 fileId = 0;
    qint64 type = ForumFileTypeImage;
    QString group = QStringLiteral("");
    QString name = QStringLiteral("");
    QString source = QStringLiteral("");
    QString descr = QStringLiteral("");
    quint64 fileSize = 0;
    QString ext = QStringLiteral("");
    quint64 createTime = 0;
    quint64 length = 0;
    quint64 width = 0;
    quint64 height = 0;
    quint64 gridNum = 1;

    FORUM_KEY_TABLE(ForumFileInfo)
    // Every key present; the type as its text (null outside the table).
    QVariantMap JSONDictionary() const;
};

// The community or team of a post.
struct ForumScopeInfo : ForumBaseModel {
    quint64 scopeId = 0;
    qint64 type = 0; // 8 team, 16 community; anything else stays 0
    QString name;
    quint64 avatarId = 0;
    quint64 role = 0;

    FORUM_KEY_TABLE(ForumScopeInfo)
};

// The time-line kinds of a star post ("tl_type").
enum ForumTimeLineType : qint64 {
    ForumTimeLineStar = 0,
    ForumTimeLineSchedule = 1,
    ForumTimeLineTask = 2,
    ForumTimeLineForum = 3,
    ForumTimeLineGroup = 4,
    ForumTimeLineBulletin = 5,
};

// The star-post block of a post's extra data.
struct ForumStarPostInfo : ForumBaseModel {
    bool isPicked = false;
    quint64 stampNum = 0;
    bool isStamped = false;
    std::shared_ptr<ForumFileInfo> bgImage;
    qint64 timeLineType = ForumTimeLineStar;
    QVariantList label; // as sent
    QString relateId;

    FORUM_KEY_TABLE(ForumStarPostInfo)
};

struct ForumPostExtData : ForumBaseModel {
    std::shared_ptr<ForumStarPostInfo> starPostInfo;

    FORUM_KEY_TABLE(ForumPostExtData)
};

// One comment (post type 8).
struct ForumReplyInfo : ForumBaseModel {
    quint64 replyId = 0;
    QString content;
    quint64 time = 0;
    quint64 floorId = 0;
    quint64 uid = 0;
    quint64 toObjectId = 0; // the floor or news item answered
    std::optional<ForumUserInfo> user;
    quint64 toFloorId = 0;
    std::optional<ForumUserInfo> toUser;

    FORUM_KEY_TABLE(ForumReplyInfo)
};

// One post, or one floor of a post.
struct ForumPostInfo : ForumBaseModel {
    quint64 postId = 0;
    quint64 rootId = 0; // the post a floor belongs to
    quint64 unitId = 0;
    QString content; // an excerpt of `article` when isMoreContent
    QString article;
    QString title;
    qint64 category = ForumPostCategoryText;
    bool isMoreContent = false;
    std::optional<QList<std::shared_ptr<ForumFileInfo>>> files;
    quint64 time = 0;
    QString location;
    QString city;
    double latitude = 0;
    double longitude = 0;
    QString fromDeviceType;
    std::optional<ForumUserInfo> user;
    QString atUserIds;
    quint64 floorNum = 0;
    quint64 praiseNum = 0;
    bool isPraised = false;
    quint64 replyNum = 0;
    bool isFavorited = false;
    std::shared_ptr<ForumScopeInfo> scope;
    std::optional<QList<std::shared_ptr<ForumReplyInfo>>> replyArr; // recent comments of a floor
    std::optional<QList<std::shared_ptr<ForumPostInfo>>> postArr;   // recent floors of a post
    double heat = 0;
    quint64 glanceNum = 0;
    std::optional<QList<ForumUserInfo>> praiseUserArr;
    std::shared_ptr<ForumPostExtData> otherData;

    FORUM_KEY_TABLE(ForumPostInfo)
};

using ForumPostInfoPtr = std::shared_ptr<ForumPostInfo>;

// The body of a new post.
struct ForumPublishPostInfo : ForumBaseModel {
    qint64 postType = ForumPostTypePost;
    qint64 category = ForumPostCategoryText;
    qint64 regionType = 0; // only 4, 8 and 16 are sent; anything else goes as null
    quint64 regionId = 0;
    QString article = QStringLiteral("");
    QString atUserIds = QStringLiteral(""); // joined by ","
    QString location = QStringLiteral("");
    QString city = QStringLiteral("");
    double latitude = 0;
    double longitude = 0;
    QString title = QStringLiteral("");
    QList<std::shared_ptr<ForumFileInfo>> fileArr;

    QVariantMap JSONDictionary() const;
};

// The body of a new comment (post type 8).
struct ForumPublishReplyParam : ForumBaseModel {
    qint64 postType = ForumPostTypeComment;
    qint64 regionType = ForumRegionReplyComment; // 512 for a news comment
    quint64 regionId = 0;
    QString article = QStringLiteral("");
    QString atUserIds = QStringLiteral("");
    QString from = QStringLiteral("");
    QString location = QStringLiteral("");
    QString birthplace = QStringLiteral("");
    quint64 toReplyId = 0;

    QVariantMap JSONDictionary() const;
};

// The body of a new floor (post type 7).
struct ForumPublishReplyPostParam : ForumBaseModel {
    qint64 postType = ForumPostTypeReply;
    qint64 category = ForumPostCategoryText;
    qint64 regionType = 0; // 128 and 512 are sent; anything else goes as null
    quint64 regionId = 0;
    QString article = QStringLiteral("");
    QString atUserIds = QStringLiteral("");
    QList<std::shared_ptr<ForumFileInfo>> fileArr;

    QVariantMap JSONDictionary() const;
};

// A page of a region's posts: { total, count, max_ts, min_ts, data }.
struct ForumPostList : ForumBaseModel {
    quint64 total = 0;
    quint64 count = 0;
    quint64 maxTimestamp = 0;
    quint64 minTimestamp = 0; // the next older page's "max_ts"
    std::optional<QList<ForumPostInfoPtr>> postArr;

    FORUM_KEY_TABLE(ForumPostList)
};

// A page of hot posts, cut from ranking version `ghostVersion`; later pages send it back.
struct ForumHotPostList : ForumBaseModel {
    quint64 total = 0;
    quint64 count = 0;
    std::optional<QList<ForumPostInfoPtr>> posts;
    quint64 ghostVersion = 0;
    quint64 latestVersion = 0;

    FORUM_KEY_TABLE(ForumHotPostList)
};
