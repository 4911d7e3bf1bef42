#pragma once

#include "platform/Error.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace lottery_model {

// What a record that catches its own reading fault does with it: logs the reason, fills the
// caller's error slot (when given) with RequestResponsSerializationErrorDomain 0 naming the
// dictionary, and tells the analytics service "<file>_<operation>_<reason>". `file` is the
// record's source file name.
void reportRecordFault(const QString& file, const QString& operation, const QString& reason,
                       const QVariant& dictionary, std::optional<platform::Error>* error);

// The base name of a source file path (__FILE__).
QString sourceFileName(const char* path);

} // namespace lottery_model
