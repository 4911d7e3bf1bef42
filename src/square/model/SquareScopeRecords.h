#pragma once

// The small records every square post and home record carries: the banner, the community or
// team a post belongs to, and the post's author.

#include "forum_sdk/model/ForumBaseModel.h"
#include "ui_framework/model/ZqBaseModel.h"

#include <QVariantMap>

namespace square_json {

// An unsigned 64-bit number as JSON writes it, exact beyond 2^53.
inline QVariant unsignedValue(quint64 value)
{
    return QVariant::fromValue<qulonglong>(value);
}

} // namespace square_json

// One banner of the home page's banner row. Read from the reply and the stored copy alike.
struct BannerInfo : ZqBaseModel {
    // The kinds of banner; the pictures of 3 and 4 are image resources.
    enum ScopeType : qint64 {
        ScopeTypeNone = 0,
        ScopeTypeTeam = 1,
        ScopeTypeCommunity = 2,
        ScopeTypeWelcome = 3,
        ScopeTypeDataBundle = 4,
    };

    QString avatar;  // a picture key in the reply, a full address once converted, or a resource name
    // "type": "team" 1, "community" 2, "welcome" 3, any other text (or none) 0.
    qint64 scopeType = ScopeTypeNone;
    quint64 scopeId = 0; // 0 for local banners
    QString name;

    FORUM_KEY_TABLE(BannerInfo)
    static inline const QString kWelcomeTypeText = QStringLiteral("welcome");

    // "type" written back: "team", "community", "welcome", null for every other kind.
    QVariantMap JSONDictionary() const;
    static const forum::ValueTable& scopeTypeTable();
};

// The community or team a square post belongs to.
struct ScopeInfo : ZqBaseModel {
    enum Type : qint64 { TypeNone = 0, TypeTeam = 1, TypeCommunity = 2 };

    quint64 scopeId = 0; // "id"
    qint64 type = TypeNone; // 1 and 2 kept, anything else 0
    QString name;
    QString avatar;
    quint64 role = 0; // the current user's role there

    FORUM_KEY_TABLE(ScopeInfo)
    QVariantMap JSONDictionary() const;
};

// The author of a square post.
struct SquareUserInfo : ZqBaseModel {
    quint64 uid = 0;
    QString nickname;
    quint64 sysavatar = 0; // the number of the system avatar picture

    FORUM_KEY_TABLE(SquareUserInfo)
    QVariantMap JSONDictionary() const;
};
