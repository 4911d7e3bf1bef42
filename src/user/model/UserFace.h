#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// The avatar information of one user as the user service answers it ("/face/url"): whose, the
// change times and the address.
struct UserFace {
    // The "uid" entry as it came (a number from the server).
    QVariant avatarUid;
    std::uint64_t avatarUpdatetime = 0;
    std::uint64_t avatarUpdatetime1 = 0;
    QString avatarUrl;

    // Each field whose key is present; a missing dictionary gives a new, empty record.
    static UserFace initWithDictionary(const std::optional<QVariantMap>& dictionary);
};
