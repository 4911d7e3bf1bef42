#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

// A user's microblog home summary, as the personal home page shows it in its header. The page
// adjusts `fans_count`, `follow_count` and `is_following` itself after a follow change.
struct YbQXPeopleHomePageInfo {
    quint64 _id = 0;
    QString nickName;
    quint64 topic_count = 0;
    quint64 latest_tid = 0;
    quint64 top_tid = 0;
    quint64 follow_count = 0;
    quint64 fans_count = 0;
    quint64 favs_count = 0;
    // 1 while the login user follows this user.
    quint64 is_following = 0;

    // From the "user_api/tally" reply: "uid" whole, "nickname" (null gives ""), the counts read
    // as signed 32-bit values and widened (a missing key gives 0).
    static std::shared_ptr<YbQXPeopleHomePageInfo> instanceFromJsonOfHomePageInfo(const QVariantMap& reply);
};

using YbQXPeopleHomePageInfoPtr = std::shared_ptr<YbQXPeopleHomePageInfo>;

// What one sign-in for coins gave: the coins added and the balance after it.
struct YbQXPeopleSignResult {
    double addcoin = 0;
    double alumnus_coin = 0;

    // From the sign-in's "result" dictionary; a missing key gives 0.
    static std::shared_ptr<YbQXPeopleSignResult> instanceFromJsonOfSignResult(const QVariantMap& result);
};

using YbQXPeopleSignResultPtr = std::shared_ptr<YbQXPeopleSignResult>;
