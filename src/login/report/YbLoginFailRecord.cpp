#include "login/report/YbLoginFailRecord.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The text fields with their keys, in the order of the record.
template<typename Record, typename Visit>
void forEachTextField(Record& record, Visit visit)
{
    visit(QStringLiteral("product"), record.product);
    visit(QStringLiteral("vername"), record.vername);
    visit(QStringLiteral("account"), record.account);
    visit(QStringLiteral("platform"), record.platform);
    visit(QStringLiteral("devicename"), record.devicename);
    visit(QStringLiteral("device_imei"), record.device_imei);
    visit(QStringLiteral("clientiplist"), record.clientiplist);
    visit(QStringLiteral("clientdnslist"), record.clientdnslist);
    visit(QStringLiteral("nettype"), record.nettype);
    visit(QStringLiteral("osinfo"), record.osinfo);
    visit(QStringLiteral("local_time"), record.local_time);
    visit(QStringLiteral("host"), record.host);
    visit(QStringLiteral("host_ip"), record.host_ip);
    visit(QStringLiteral("opcode"), record.opcode);
    visit(QStringLiteral("errorinfo"), record.errorinfo);
}

const QString kAppIdKey = QStringLiteral("appid");
const QString kProductVersionKey = QStringLiteral("productver");

} // namespace

QVariantMap YbLoginFailRecord::dictionary() const
{
    QVariantMap map{{kAppIdKey, QVariant::fromValue(appid)}, {kProductVersionKey, QVariant::fromValue(productver)}};
    forEachTextField(*this, [&map](const QString& key, const QString& value) {
        map.insert(key, value.isNull() ? QStringLiteral("") : value);
    });
    return map;
}

QString YbLoginFailRecord::JSONRepresentationExt() const
{
    QJsonObject object = QJsonObject::fromVariantMap(dictionary());
    // 64-bit numbers exactly, not through double.
    object.insert(kAppIdKey, qint64(appid));
    object.insert(kProductVersionKey, qint64(productver));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

YbLoginFailRecord YbLoginFailRecord::initWithSerializationString(const QString& json)
{
    YbLoginFailRecord record;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return record;
    const QJsonObject object = document.object();
    record.appid = std::uint64_t(object.value(kAppIdKey).toInteger());
    record.productver = std::uint64_t(object.value(kProductVersionKey).toInteger());
    forEachTextField(record, [&object](const QString& key, QString& field) {
        const QJsonValue value = object.value(key);
        field = value.isString() ? value.toString() : QStringLiteral("");
    });
    return record;
}
