#pragma once

#include "loopback_http/HttpResponse.h"

#include <QByteArray>

namespace loopback_http::detail {

// The bytes of a response on the wire: with a Content-Length, or in chunks for a response
// marked chunked (the client reads it as one without a length). The framing fields (Content-Length, Connection,
// Transfer-Encoding) are the server's own; line breaks in the handler's names and values
// are replaced so that no text a handler echoes can add fields or split the response.
// A peer that reads no chunks (HTTP/1.0) gets a chunked response's body unframed, to be read
// until the connection closes (`closeConnection` must then be set).
QByteArray serializeResponse(const HttpResponse& response, bool forHeadRequest, bool closeConnection,
                             bool peerReadsChunks = true);

} // namespace loopback_http::detail
