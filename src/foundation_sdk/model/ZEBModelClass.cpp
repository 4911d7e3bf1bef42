#include "foundation_sdk/model/ZEBModelClass.h"

#include "foundation_sdk/model/ZEBJSONAdapter.h"
#include "foundation_sdk/package/ZEBPackage.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <cmath>
#include <limits>

namespace zeb::detail {

QString modelClassName(const std::type_info& type)
{
    return ZEBClassName(type);
}

QVariant valueForKeyPath(const QVariantMap& dictionary, const QString& keyPath)
{
    const QStringList steps = keyPath.split(u'.');
    QVariant value = dictionary;
    for (const QString& step : steps) {
        if (value.metaType().id() != QMetaType::QVariantMap)
            return {};
        const QVariantMap level = value.toMap();
        const auto it = level.constFind(step);
        if (it == level.cend())
            return {};
        value = *it;
    }
    return value;
}

bool isJSONNull(const QVariant& value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

namespace {

bool isWholeNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool assignJSONValue(QString& member, const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QString)
        return false;
    member = value.toString();
    return true;
}

bool assignJSONValue(qint64& member, const QVariant& value)
{
    if (isWholeNumber(value)) {
        member = value.toLongLong();
        return true;
    }
    if (value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::trunc(number) != number || std::abs(number) > 9007199254740992.0)
            return false;
        member = qint64(number);
        return true;
    }
    return false;
}

bool assignJSONValue(quint64& member, const QVariant& value)
{
    if (value.metaType().id() == QMetaType::ULongLong) {
        member = value.toULongLong();
        return true;
    }
    qint64 signedValue = 0;
    if (!assignJSONValue(signedValue, value) || signedValue < 0)
        return false;
    member = quint64(signedValue);
    return true;
}

bool assignJSONValue(int& member, const QVariant& value)
{
    qint64 wide = 0;
    if (!assignJSONValue(wide, value) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    member = int(wide);
    return true;
}

bool assignJSONValue(double& member, const QVariant& value)
{
    if (!isWholeNumber(value) && value.metaType().id() != QMetaType::Double)
        return false;
    member = value.toDouble();
    return true;
}

bool assignJSONValue(bool& member, const QVariant& value)
{
    if (value.metaType().id() == QMetaType::Bool) {
        member = value.toBool();
        return true;
    }
    // Servers write flags as 0 and 1 as often as true and false.
    if (isWholeNumber(value)) {
        member = value.toLongLong() != 0;
        return true;
    }
    return false;
}

bool assignJSONValue(QVariantMap& member, const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return false;
    member = value.toMap();
    return true;
}

bool assignJSONValue(QVariantList& member, const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantList)
        return false;
    member = value.toList();
    return true;
}

bool assignJSONValue(QVariant& member, const QVariant& value)
{
    member = value;
    return true;
}

platform::Error invalidPropertyValueError(const QString& className, const QString& propertyKey, const QVariant& value)
{
    const QString reason = platform::localizedString(QStringLiteral("%@ could not be created because the value of %@ is a %@"));
    return platform::Error::make(ZEBJSONAdapter::kErrorDomain, ZEBJSONAdapter::ErrorInvalidJSONMapping,
                                 platform::localizedString(QStringLiteral("Invalid JSON mapping")),
                                 platform::format(reason, className, propertyKey, QString::fromUtf8(value.typeName())));
}

} // namespace zeb::detail
