#pragma once

#include "weibo/core/WeiboImage.h"
#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "richtext/STDocument.h"
#include "uikit/UIImage.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// One microblog post, possibly forwarding a root topic. Built only from a reply's dictionary;
// its rich-text document is made once, when it is built, so that the lists measure and draw
// from the ready document. Two topics are equal only when they are the same object.
class YbQXEntpWeiboV2Topic {
public:
    // A forward's root topic when the original is gone.
    static inline const QString kGoneContent = QStringLiteral("这条微博内容已经消失不见了～");
    static inline const QString kTypeFirst = QStringLiteral("first");
    static inline const QString kCategoryText = QStringLiteral("text");
    static inline const QString kCategoryRanking = QStringLiteral("u_rank");

    quint64 tid = 0;
    qint64 unit_id = 0;
    qint64 group_id = 0;
    QString content;
    // Present (even empty) for a long article.
    QString article;
    QString location;
    // "first" for an original post; anything else forwards `rootTopic`.
    QString type;
    QString category;
    QString extra_id;
    quint64 root_id = 0;
    // Seconds since 1970.
    quint64 post_time = 0;
    // "来自 " and the name of the client that posted it; absent when the reply names none.
    QString from_string;
    qint64 replys = 0;
    qint64 forwards = 0;
    qint64 glances = 0;
    qint64 praises = 0;
    qint64 praised = 0;
    // The paging cursor of the list entry that carried the topic; 0 elsewhere.
    qint64 sortId = 0;
    YbQXEntpWeiboV2UserPtr user = YbQXEntpWeiboV2User::empty();
    std::optional<QList<YbQXEntpWeiboV2ImagePtr>> arrImage;
    // The pictures of a post still on its way (its placeholder and its failure entry), shown in
    // place of `arrImage`, which such an entry lacks.
    std::optional<QList<UIImage>> localImages;
    std::shared_ptr<YbQXEntpWeiboV2Topic> rootTopic;
    // The measured heights of the topic's cell in a list and on the detail page; 0 = not yet.
    double fTVCellHeight = 0;
    double fTVCellDetailHeight = 0;
    qint64 uiTag = 0;
    std::optional<QVariantMap> specialContent;
    // "content" of a plain post, else "article".
    QString originalContent;
    QString strSendTime;
    std::optional<QList<YbQXEntpWeiboV2UserPtr>> ranking_user;
    // Non-zero when the pictures are 3D pictures (a topic made from a draft).
    qint64 has3dPicture = 0;
    std::shared_ptr<STDocument> document;

    // A topic from its dictionary; with no dictionary, one whose fields are all 0 or absent.
    // A value of an unusable kind stops the building (the topic built so far comes back) and
    // is logged.
    static std::shared_ptr<YbQXEntpWeiboV2Topic> initWithDictionary(const QVariant& dictionary);
    // The stand-in root of a forward whose original is gone: tid 0, the gone text, a document.
    static std::shared_ptr<YbQXEntpWeiboV2Topic> goneRootTopic();

    // A shallow copy: it shares the user, pictures, root topic, special content and document,
    // and leaves the list cursor, the detail height, the send time, the ranked users and the
    // 3D flag unset.
    std::shared_ptr<YbQXEntpWeiboV2Topic> copy() const;

    bool isLongArticle() const { return !article.isNull(); }
};

using YbQXEntpWeiboV2TopicPtr = std::shared_ptr<YbQXEntpWeiboV2Topic>;
