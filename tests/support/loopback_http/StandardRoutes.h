#pragma once

#include "loopback_http/HttpHandler.h"

#include <QByteArray>

// Handlers that tests and the stand-in backend register where they want them (nothing is
// routed by default): server.route("GET", "/file", loopback_http::fileWithRanges(bytes)).
namespace loopback_http {

// Serves the bytes as a file that answers "Range: bytes=a-", "bytes=a-b" and "bytes=-n": 206
// with "Content-Range: bytes a-b/total", 416 with "Content-Range: bytes */total" for a start
// past the end; a request without a Range (or with one it cannot read, as a server ignores
// it) gets 200 and the whole file.
HttpHandler fileWithRanges(QByteArray content, QByteArray contentType = "application/octet-stream");

// Answers the request's body, decompressed when it came with "Content-Encoding: gzip", with
// the encoding it came in as "X-Received-Content-Encoding"; a gzip body that does not
// decompress gets 400.
HttpHandler gzipEcho();

} // namespace loopback_http
