#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// One failed login step as the report servers are told of it: the device, the application, the
// account, the server and the failure. Plain value; texts empty and numbers 0 when new.
struct YbLoginFailRecord {
    std::uint64_t appid = 0;
    QString product = QStringLiteral("");
    std::uint64_t productver = 0;
    QString vername = QStringLiteral("");
    QString account = QStringLiteral("");
    QString platform = QStringLiteral("");
    QString devicename = QStringLiteral("");
    QString device_imei = QStringLiteral("");
    QString clientiplist = QStringLiteral("");
    QString clientdnslist = QStringLiteral("");
    QString nettype = QStringLiteral("");
    QString osinfo = QStringLiteral("");
    QString local_time = QStringLiteral("");
    QString host = QStringLiteral("");
    QString host_ip = QStringLiteral("");
    QString opcode = QStringLiteral("");
    QString errorinfo = QStringLiteral("");

    // The seventeen keys and values: "appid" and "productver" numbers, the rest texts. This is
    // also the body of the record's report.
    QVariantMap dictionary() const;
    // The dictionary as pretty-printed UTF-8 JSON.
    QString JSONRepresentationExt() const;
    // A record from such JSON: a missing or null text reads empty, a missing number 0; text that
    // does not parse gives a new record.
    static YbLoginFailRecord initWithSerializationString(const QString& json);

    friend bool operator==(const YbLoginFailRecord&, const YbLoginFailRecord&) = default;
};
