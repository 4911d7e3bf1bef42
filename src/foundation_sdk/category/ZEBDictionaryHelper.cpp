#include "foundation_sdk/category/ZEBDictionaryHelper.h"

#include "foundation_sdk/category/ZEBCallSite.h"
#include "foundation_sdk/category/detail/LocaleNumber.h"
#include "foundation_sdk/log/ZEBLog.h"

#include "platform/NumberObject.h"

namespace {

bool isNullObject(const QVariant& value)
{
    return value.metaType().id() == QMetaType::Nullptr;
}

} // namespace

bool zeb_containObject(const QVariantMap& map, const QString& key)
{
    return !key.isNull() && map.contains(key);
}

QVariant zeb_safeObjectForKey(const QVariantMap& map, const QString& key, foundation::SourceLocation caller)
{
    const QVariant value = map.value(key);
    if (!isNullObject(value))
        return value;
    const QString callerText = zeb_stringByCallstackSymbols(zeb_parentCallerSymbolArray(caller));
    ZEB_LOG_ERROR(u"<:%p %@%@> call:%@ occur NSNull object", quintptr(&map), "zeb_safeObjectForKey:", key, callerText);
    return {};
}

QVariant zeb_safeObjectForKey(const QVariantMap& map, const QString& key, const QVariant& defaultValue,
                              foundation::SourceLocation caller)
{
    const QVariant value = zeb_safeObjectForKey(map, key, caller);
    return value.isValid() ? value : defaultValue;
}

QVariant zeb_safeNumberObjectForKey(const QVariantMap& map, const QString& key, foundation::SourceLocation caller)
{
    const QVariant value = zeb_safeObjectForKey(map, key, caller);
    if (platform::isNumberObject(value))
        return value;
    if (value.metaType().id() == QMetaType::QString)
        return zeb::detail::parseLocaleNumber(value.toString());
    return {};
}

QString zeb_safeStringObjectForKey(const QVariantMap& map, const QString& key, foundation::SourceLocation caller)
{
    const QVariant value = zeb_safeObjectForKey(map, key, caller);
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    if (platform::isNumberObject(value))
        return zeb::detail::numberText(value);
    return {};
}
