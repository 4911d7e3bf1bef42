#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// A microblog user as the relation service names one: id, nickname, gender and the number of
// the built-in avatar. The microblog module fills in the rest of the record.
struct YbQXEntpWeiboV2User {
    std::uint64_t uid = 0;
    QString nickname;
    std::int32_t gender = 0;
    std::uint32_t sysavatar = 0;

    // From the keys "uid", "nickname", "gender" and "sysavatar"; a missing or null value leaves
    // its field as it is. Any thread.
    static std::shared_ptr<YbQXEntpWeiboV2User> initWithDictionary(const QVariantMap& dictionary);
};

using YbQXEntpWeiboV2UserPtr = std::shared_ptr<YbQXEntpWeiboV2User>;
