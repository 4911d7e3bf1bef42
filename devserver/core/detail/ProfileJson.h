#pragma once

#include "devserver/core/detail/Directory.h"

#include <QJsonObject>

namespace devserver::detail {

// The JSON forms of a person in one identity, with the member names the platform's clients
// read: the profile ("/user/info"), its extension ("/user/infoext"), the identity-list entry
// ("bind_users") and the ids every login reply carries.
class ProfileJson {
public:
    static QJsonObject profile(const Directory& directory, const Person& person, const Identity& identity);
    static QJsonObject profileExtension(const Directory& directory, const Person& person, const Identity& identity);
    static QJsonObject role(const Directory& directory, const Person& person, const Identity& identity);
    // "uid", "unitid" and "type" of the identity.
    static QJsonObject ids(const Directory& directory, const Identity& identity);
    // "joindate" as every reply gives it, the profile and the directory's lists alike: the
    // client reads it as seconds since 1970 in decimal text, so the seed's day becomes its
    // midnight in China, where the school is; no day stays empty.
    static QString joinDateText(const Identity& identity);

    // The keys "/user/modi" may change, and applies one; answers false for a key it does not
    // take or a value of the wrong kind.
    static bool isChangeable(const QString& key);
    static bool change(Person& person, const QString& key, const QJsonValue& value);
};

} // namespace devserver::detail
