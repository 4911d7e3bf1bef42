#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// Gzip compression of bytes in memory with zlib, in one pass with a geometrically growing
// output buffer. Empty data stays empty (no gzip header). Failures are errors of
// kZEBZlibErrorDomain with zlib's return code. Any thread.
inline const QString kZEBZlibErrorDomain = QStringLiteral("tovane.sdk.ZEBZlibErrorDomain");

// Level -1 (zlib's default), window bits 31 (gzip header and trailer), memory level 8, the
// default strategy.
platform::Result<QByteArray> zeb_dataByGZipCompressing(const QByteArray& data);
platform::Result<QByteArray> zeb_dataByGZipCompressing(const QByteArray& data, int level, int windowSize,
                                                       int memoryLevel, int strategy);

// Window bits 31: gzip streams only. Truncated input fails with "Error inflating payload".
platform::Result<QByteArray> zeb_dataByGZipDecompressingData(const QByteArray& data);
platform::Result<QByteArray> zeb_dataByGZipDecompressingData(const QByteArray& data, int windowSize);
