#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

// A user of the microblog: the author of a topic or comment, a praiser, a ranked user.
struct YbQXEntpWeiboV2User {
    quint64 uid = 0;
    QString nickname;
    qint64 gender = 0;
    // The paging cursor of a praiser list's entry; 0 elsewhere.
    qint64 sortId = 0;
    // The user's built-in avatar; -1 when the reply names none.
    qint64 sysavatar = 0;

    // From a reply's user dictionary ("uid", "nickname", "gender", "sysavatar").
    static std::shared_ptr<YbQXEntpWeiboV2User> initWithDictionary(const QVariantMap& dictionary);
    // A user whose fields are all 0 or absent (`sysavatar` too): what a value that is no
    // dictionary gives.
    static std::shared_ptr<YbQXEntpWeiboV2User> empty();
};

using YbQXEntpWeiboV2UserPtr = std::shared_ptr<YbQXEntpWeiboV2User>;
