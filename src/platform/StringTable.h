#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform {

// Reads string tables in the phone platform's format:
//
//   /* A comment */
//   "key" = "value";   // another comment
//   Bare_word = "value";
//   "only the key";    (the value is the key)
//
// Texts are quoted, or bare words of letters, digits and _$+/:.-; escapes inside quotes are
// \" \\ \' \n \t \r, octal \NNN and \UXXXX (UTF-16 code units, so a pair makes an emoji).
// Files are UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order mark. A key
// given twice keeps its last value. A malformed file gives an error naming the line.
class StringTable {
public:
    using Entries = QHash<QString, QString>;

    static Result<Entries> parse(const QByteArray& bytes);
    static Result<Entries> readFile(const QString& path);

    static inline const QString kErrorDomain = QStringLiteral("tovane.platform.strings");
    enum ErrorCode { CannotRead = 1, BadEncoding = 2, Malformed = 3 };
};

} // namespace platform
