#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace platform {

enum class PropertyListFormat { Xml, Binary };

// Property lists (XML and binary) as QVariant values:
//
//   dict -> QVariantMap        array -> QVariantList     string -> QString
//   integer -> qlonglong, or qulonglong above the signed 64-bit range
//   real -> double             true/false -> bool        date -> QDateTime (UTC)
//   data -> QByteArray
//
// Writing also takes QVariantHash, QStringList, every integer and floating-point type and
// local QDateTimes. Anything else (a null, a URL, an invalid value) has no property-list form
// and gives an error, as does a file that is missing, truncated or malformed. Nothing here
// logs: the caller knows what the file was for.
class PropertyList {
public:
    static Result<QVariant> fromData(const QByteArray& data); // XML or binary, told by content
    static Result<QByteArray> toData(const QVariant& value, PropertyListFormat format);

    static Result<QVariant> readFile(const QString& path);
    // Writes through a temporary file, so a failed write leaves the old file whole.
    static Status writeFile(const QString& path, const QVariant& value, PropertyListFormat format);

    // Whether the value can be written at all (every value inside it has a plist form).
    static Status checkStorable(const QVariant& value);

    static inline const QString kErrorDomain = QStringLiteral("tovane.platform.plist");
    enum ErrorCode { CannotRead = 1, Malformed = 2, UnsupportedValue = 3, CannotWrite = 4 };
};

} // namespace platform
