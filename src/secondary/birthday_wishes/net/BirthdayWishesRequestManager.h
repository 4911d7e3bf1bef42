#pragma once

#include "secondary/birthday_wishes/model/BirthRemindList.h"
#include "secondary/birthday_wishes/model/BirthUserListModel.h"
#include "secondary/birthday_wishes/model/BirthdayUserInfo.h"
#include "secondary/birthday_wishes/model/BirthdayWishInfo.h"
#include "secondary/birthday_wishes/model/MyBlessListModel.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The birthday service of the office platform, under the "oa" host's "/ajax": the birthday
// users of the window, one user's birthday record, a wish, the wishes received and the daily
// remind list. Every call blocks until its reply is mapped (background threads only) and carries
// the session cookie current when it is sent; certificates are verified and the networking
// section's time-out applies.
//
// A call answers its record when the request succeeded with HTTP 200 and a JSON object of at
// least one entry; nothing for an empty object, another status without an error, or a failed
// request, except that getUserListInBirth() turns a failed request into a list record with the
// error's code and display text. The records carry refusals ("code" other than 200, "msg")
// unchanged.
class BirthdayWishesRequestManager : public BaseHTTPRequestOperationManager {
public:
    explicit BirthdayWishesRequestManager(const QUrl& baseURL);

    // The shared manager, made from the configuration then in force on first use. Any thread.
    static std::shared_ptr<BirthdayWishesRequestManager> sharedManager();
    // The base URL text: the configured "oa" host, "/ajax", and "https://" in front when it
    // starts with neither "http://" nor "https://".
    static QString requestHostString();
    static QString requestHostString(const QString& host);
    // Drops the shared manager (at logout); calls already running hold it and complete.
    void destoryManager();

    // GET birthday/birthuserlist.
    std::optional<BirthUserListModel> getUserListInBirth();
    // GET birthday/birthuser?uid= with {"uid"}.
    std::optional<BirthdayUserInfo> getBirthUserInfo(const QVariantMap& parameters);
    // POST birthday/bless with the JSON body {"uid"}.
    std::optional<BirthdayWishInfo> execBless(const QVariantMap& parameters);
    // POST birthday/myblesslist?page=&size= with {"page", "size"}.
    std::optional<MyBlessListModel> getMyBlessList(const QVariantMap& parameters);
    // POST birthday/birthremindlist, with "?startdate=" and the given text (percent-encoded)
    // when the parameters hold one.
    std::optional<BirthRemindList> getBirthRemindList(const std::optional<QVariantMap>& parameters = std::nullopt);

private:
    struct Reply {
        std::optional<platform::Error> error;
        // The reply's JSON object when the status was 200 and nothing failed; empty otherwise.
        QVariantMap dictionary;
    };
    enum class Verb { Get, Post };
    Reply send(Verb verb, const QString& path, const QVariant& body = QVariant());

    template<typename Record>
    static std::optional<Record> recordOf(const Reply& reply)
    {
        if (reply.error || reply.dictionary.isEmpty())
            return std::nullopt;
        return Record::initFromDictionary(reply.dictionary);
    }
};
