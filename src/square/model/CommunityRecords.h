#pragma once

// The community records that travel between the square server's community requests, the
// community and team services and the community screens: categories and tags, a community's
// detail, the create and edit form, and one block of an avatar upload with its answer.

#include "square/model/CommunityInfo.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include <memory>
#include <optional>

// One category of communities; the team service fills it by hand for team categories.
struct CategoryInfo : ZqBaseModel {
    quint64 categoryId = 0; // "id"
    QString name;
    QString intro;
    QString avatar; // as the server gives it (a thumbnail address for team categories)

    FORUM_KEY_TABLE(CategoryInfo)
};

// One tag of communities; the team service fills it by hand for team tags.
struct TagInfo : ZqBaseModel {
    quint64 tagId = 0; // "id"
    QString name;

    FORUM_KEY_TABLE(TagInfo)
};

// A community with its categories ("category") and tags ("tags").
struct CommunityDetailInfo : CommunityInfo {
    std::optional<QList<std::shared_ptr<CategoryInfo>>> categorys;
    std::optional<QList<std::shared_ptr<TagInfo>>> tags;

    FORUM_KEY_TABLE(CommunityDetailInfo)
};

// The form that creates a community (communityId 0) or changes one. Only what is set is sent:
// a null text or an absent list stays out of the body, an empty one goes in.
struct EditCommunityInfo : ZqBaseModel {
    quint64 communityId = 0; // "id"
    QString name;
    QString intro;
    QString avatar; // the file key of an avatar already uploaded
    std::optional<QList<quint64>> categoryIds; // "category"
    std::optional<QList<quint64>> tagIds;      // "tags"

    FORUM_KEY_TABLE(EditCommunityInfo)
    // The body of the create and edit requests, in the order "id", "name", "intro", "avatar",
    // "category", "tags"; "id" only when not 0.
    QVariantMap getJSONDiactionaryWithoutEmptyProperty() const;
};

// One block of a community avatar upload. The uploader makes one per picture and refills it for
// each block; the upload request builds its own form from it.
struct CommunityAvatarInfo : ZqBaseModel {
    quint64 imageId = 0; // carried, never sent
    qint64 flag = 0;     // 1 while more blocks follow, 0 for the last
    QString md5;         // of the whole file, 32 lower-case hex digits
    quint64 offset = 0;  // of this block within the file
    quint64 fileSize = 0;
    QString ticket;      // the previous answer's; none for the first block
    QByteArray imageBlockData;
    QString fileName;    // "<md5>_<bytes>_<width>_<height>.jpg"

    FORUM_KEY_TABLE(CommunityAvatarInfo)
    // The set fields only: "flag" when 1, "md5" and "ticket" when set, "offset" and "filesize"
    // when not 0, "photo" when there are bytes. Never the image id or the file name.
    QVariantMap dictionaryValue() const;
};

// The server's answer to one avatar block.
struct CommunityAvatarResult : ZqBaseModel {
    static constexpr qint32 kCodeNextBlock = 200; // stored; go on with the ticket
    static constexpr qint32 kCodeComplete = 201;  // the whole file is stored: "fkey"

    qint32 respondeCode = 0;  // "code"
    QString respondeString;   // "msg"
    QString ticket;
    QString fileKey;          // "fkey"
    quint64 fSize = 0;        // "post_max_size"; nothing reads it

    FORUM_KEY_TABLE(CommunityAvatarResult)
};
