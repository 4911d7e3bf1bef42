#include "user/core/BaseDetailInfo.h"

#include "user/core/detail/VariantKinds.h"

#include "platform/NumberObject.h"

QVariant BaseDetailInfo::numberFromatWithObject(const QVariant& object)
{
    if (platform::isNumberObject(object))
        return object;
    if (!user_core_detail::isText(object))
        return {};
    bool ok = false;
    const QString text = object.toString().trimmed();
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return QVariant::fromValue(whole);
    const double real = text.toDouble(&ok);
    return ok ? QVariant::fromValue(real) : QVariant();
}
