#pragma once

#include <QString>

#include <cstdint>

// Builds login-failure records: the caller names account, host, op code and error text; the
// device and application fields are filled here, and the record goes to the login-failure
// reporter, which saves it at once. Class operations only; any thread.
class YbLoginFailReport {
public:
    // Logs the failure (the account and texts it is given, never a secret) and hands a complete
    // record to the reporter; without a reporter the record is logged and dropped.
    static void addLoginFailRecordWithAccount(const QString& account, const QString& host, const QString& opCode,
                                              const QString& errorInfo);

    // URL-loading error codes: whether a code has no name (-1002 and every code outside -1011
    // to -1001 except -1), its name, and its text ("未知错误" for codes without a name).
    static bool unknownfHttpOperationError(std::int64_t code);
    static QString opCodeOfHttpOperationError(std::int64_t code);
    static QString errorInfoOfHttpOperationError(std::int64_t code);

    static QString clientIpAddress();
    static QString clientDNSServers();

    static inline const QString kPlatform = QStringLiteral("40");
};
