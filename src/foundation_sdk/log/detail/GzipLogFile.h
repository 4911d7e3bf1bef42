#pragma once

#include <QByteArray>
#include <QString>

namespace zeb::detail {

struct GzipLogFileResult {
    bool ok = false;
    // Whether the plain text held the marker asked for.
    bool containsMarker = false;
};

// Compresses the file at `inputPath` into a gzip file (zlib's gzip wrapper, window bits 31) at
// `outputPath`, replacing whatever is there, in fixed buffers of 2 KiB in and 1 KiB out, so
// the memory used does not grow with the file. Looks for `marker` in the text on the way.
// On failure the output file is removed and the input stays as it was.
GzipLogFileResult gzipLogFile(const QString& inputPath, const QString& outputPath, const QByteArray& marker);

} // namespace zeb::detail
