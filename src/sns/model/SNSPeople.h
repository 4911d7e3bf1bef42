#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// The people records built from the relation and black-list services' list entries. Each
// parser reads one JSON object: a null value counts as absent, an absent number as 0, an absent
// text leaves no text at all (a null QString). Any thread.

// The common base of the people records.
struct SNSPeople {
    virtual ~SNSPeople();
};

// One user in a follow or fans list.
struct YbQXPeopleFans : SNSPeople {
    std::uint64_t _id = 0;
    QString name = QStringLiteral("");
    std::int32_t sex = 0; // 0 unknown, 1 male, 2 female
    std::uint64_t followCount = 0;
    std::uint64_t fansCount = 0;
    bool followIt = false; // the login user follows this user
    bool followMe = false; // this user follows the login user
    QString avatar = QStringLiteral("");
    QString portrait = QStringLiteral("");
    QString slogan = QStringLiteral("");
    std::uint64_t age = 0;
    std::uint64_t topicCount = 0;

    // "idols", "fans", "is_following", "follow_me", and "uid", "nickname", "gender" of "user".
    static std::shared_ptr<YbQXPeopleFans> instanceFromJsonOfFansList(const QVariantMap& entry);

protected:
    void readFansEntry(const QVariantMap& entry);
};

// One user of a follow list, with the time the follow was made (seconds, as the server says).
struct YbQXPeopleFollow : YbQXPeopleFans {
    double followTime = 0;

    // As the fans entry, plus the entry's own "ts".
    static std::shared_ptr<YbQXPeopleFollow> instanceFromJsonOfFollowList(const QVariantMap& entry);
};

// One black-listed user: only the id and the name are filled.
struct YbQXPeopleBlack : YbQXPeopleFans {
    // "uid" and "username".
    static std::shared_ptr<YbQXPeopleBlack> instanceFromJsonOfBlacklist(const QVariantMap& entry);
};

using YbQXPeopleFansPtr = std::shared_ptr<YbQXPeopleFans>;
using YbQXPeopleFollowPtr = std::shared_ptr<YbQXPeopleFollow>;
using YbQXPeopleBlackPtr = std::shared_ptr<YbQXPeopleBlack>;
