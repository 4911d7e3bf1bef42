#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QString>

#include <optional>

// Turns request errors into the texts shown to the user, and failed replies that carry a
// business error ("error_code", "err_msg") into business errors. Stateless; any thread.
class ZqHTTPErrorManager {
public:
    // The user text of an error, by its code alone: a business error (1) by its record, an
    // unparsable reply (2) as "数据解析异常", anything else as requestErrorDisplayMessage().
    // A null text when a business error has no text to show.
    static QString parseHttpError(const std::optional<platform::Error>& error);

    // When `error` already holds an error and the reply (with a status) parsed to an object that
    // has "error_code", replaces the error by a business error with that code and "err_msg".
    // The HTTP status does not matter: a 400 or 500 with "error_code" is a business error too.
    static void decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation);

    // A new error for a reply that could not be parsed.
    static platform::Error httpResponseDataPraseError();

    static int getHttpErrorType(const std::optional<platform::Error>& error);
};
