#include "shell/image/UploadImageResult.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

// A number, or a text of digits as services write large ids; none for anything else.
std::optional<qint64> integerOf(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return qint64(0);
    if (value.isDouble())
        return value.toInteger();
    if (value.isString()) {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

} // namespace

std::optional<UploadImageResult> UploadImageResult::fromJSON(const QVariant& object)
{
    if (object.typeId() != QMetaType::QVariantMap && object.typeId() != QMetaType::QJsonObject)
        return std::nullopt;
    const QJsonObject json = object.typeId() == QMetaType::QJsonObject ? object.toJsonObject()
                                                                        : QJsonObject::fromVariantMap(object.toMap());
    const auto size = integerOf(json.value(u"size"));
    const auto fid = integerOf(json.value(u"fid"));
    const auto status = integerOf(json.value(u"status"));
    if (!size || !fid || !status)
        return std::nullopt;
    return UploadImageResult{std::uint64_t(*size), std::uint64_t(*fid), *status};
}
