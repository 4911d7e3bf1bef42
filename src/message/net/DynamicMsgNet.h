#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "richtext/STElement.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The friend-dynamics request of the office platform: a friend's latest signature or microblog
// post since a time, for the chat screen to show between the messages. One shared manager with
// no base address (every request carries its full address, on the portal host); it keeps no
// state between requests, so several callers may use it at once.
class DynamicMsgNet : public BaseHTTPRequestOperationManager {
public:
    static std::shared_ptr<DynamicMsgNet> instance();

    // GET "<portal>/api/dynamic_msgs/<uid>/friends?time=<seconds, six decimals>" with only the
    // session cookie ("KIVSID"), waiting for the answer: background threads only. On 200:
    // "time", "uid" and "business" of the reply, with, for a "SIGNATURE", its "detail" (the
    // body's "content"), for a "MICROBLOG" its "detail" (the text with its mention marks
    // reduced to what they show) and "images" (the body's "imagepre" joined to each picture's
    // "path"); nothing for a "PHOTO", another status or a failure.
    std::optional<QVariantMap> getFriendDynamicMsgWithUid(const QString& uid, double time);

    // The text with every mention mark "<M id>@name</M>" replaced by what it shows ("@name");
    // a null text for an empty one.
    static QString separateAtElements(const QString& text);
    static QList<STElementPtr> separateFaceElements(const QString& text);

    DynamicMsgNet() = default;
};
