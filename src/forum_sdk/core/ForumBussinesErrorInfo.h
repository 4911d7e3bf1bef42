#pragma once

#include <QMetaType>
#include <QString>

// The business error that a server reply carries ("error_code" and "err_msg"), kept in the
// information of an error of ForumNetErrorDomain with code 1, under ForumNetErrorResponseKey.
struct ForumBussinesErrorInfo {
    QString code; // the reply's "error_code" as received
    QString msg;  // the reply's "err_msg"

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
