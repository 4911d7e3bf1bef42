#include "shell/image/UploadImageResult.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

// A whole number, or a text of digits as services write large ids; none for anything else (a
// fraction or a number past the 64 bits too: it names no size, picture or state).
std::optional<qint64> integerOf(const QJsonValue& value)
{
    if (value.isUndefined() || value.isNull())
        return qint64(0);
    if (value.isDouble()) {
        // toInteger() gives 0 for a number it cannot hold whole.
        const qint64 whole = value.toInteger();
        if (whole == 0 && value.toDouble() != 0)
            return std::nullopt;
        return whole;
    }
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
