#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QUrl>


// The feedback module's request manager: no base URL (requests name the feedback server's full
// address), JSON bodies, JSON replies also when labelled "text/html", the configured
// networking time-out, certificates verified.
class FeedbackRequestManager : public BaseHTTPRequestOperationManager {
public:
    // The setting in Settings.plist naming the feedback server, http or https.
    static inline const QString kServerURLSetting = QStringLiteral("FeedbackServerURL");
    // The product's own feedback server, used when the setting is absent.
    static inline const QString kBuiltInServerURL = QStringLiteral("http://feedback.tovane.edu.cn");

    FeedbackRequestManager();

    // The address of `path` ("/sendsuggest") on the configured feedback server.
    static QString feedbackServerAddress(const QString& path);
};
