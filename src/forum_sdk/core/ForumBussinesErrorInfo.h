#pragma once

#include <QMetaType>
#include <QString>

// The business error that a server reply carries, kept in the information of an error of
// ForumNetErrorDomain with code 1, under ForumNetErrorResponseKey. One record for both roads:
// the forum SDK fills it from a status-200 reply's "code" and "msg", the application's error
// layer from a failed reply's "error_code" and "err_msg". Readers compare the code as text.
struct ForumBussinesErrorInfo {
    QString code; // "code" (or "error_code") as received, numbers in decimal
    QString msg;  // "msg" (or "err_msg")

    friend bool operator==(const ForumBussinesErrorInfo&, const ForumBussinesErrorInfo&) = default;
};

Q_DECLARE_METATYPE(ForumBussinesErrorInfo)

// The domain of the forum requests' errors: code 1 is a business error, code 2 a reply that
// could not be parsed.
extern const QString ForumNetErrorDomain;
inline constexpr qint64 ForumNetErrorBusiness = 1;
inline constexpr qint64 ForumNetErrorUnparsableReply = 2;

// The key of an error's information under which a business error's record is stored.
extern const QString ForumNetErrorResponseKey;
