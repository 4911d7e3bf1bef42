#include "foundation/fileconfig/FileConfigAccessors.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/DeviceModel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <mutex>

namespace fileconfig {

QVariant value(const QVariantMap& section, const QString& key)
{
    return section.value(key);
}

std::uint64_t unsignedValue(const QVariantMap& section, const QString& key)
{
    return section.value(key).toULongLong();
}

std::int64_t integerValue(const QVariantMap& section, const QString& key)
{
    const QVariant stored = section.value(key);
    if (stored.typeId() == QMetaType::QString)
        return stored.toString().trimmed().toLongLong();
    return stored.toLongLong();
}

bool booleanValue(const QVariantMap& section, const QString& key)
{
    const QVariant stored = section.value(key);
    if (stored.typeId() != QMetaType::QString)
        return stored.toBool();
    // As the platform reads a text as a Boolean: Y, y, T, t or a digit 1-9 after optional
    // blanks, sign and zeros.
    const QString text = stored.toString().trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text[i] == QLatin1Char('0'))
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text[i];
    return QStringView(u"YyTt").contains(c) || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

} // namespace fileconfig

QVariantMap productInfomation(const QVariantMap& productSection)
{
    static std::once_flag built;
    static QVariantMap information;
    std::call_once(built, [&] {
        information.insert(QStringLiteral("APP_MUTIPOINT_DESC"),
                           platform::format(u"%tu|%@|%@|%@|%@", zq_fileConfigProductAppID(productSection),
                                            deviceModelShortName(), QString(), QString(),
                                            platform::format(u"V%@", OtherUnit::getLocAppVersion())));
        const QString key = QStringLiteral("APP_ABOUT_INTRODUCTION");
        const QString introduction = platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("General"));
        if (!introduction.isEmpty() && introduction != key)
            information.insert(key, introduction);
    });
    return information;
}

QString zq_fileConfigProductMutiPointDescription(const QVariantMap& productSection)
{
    return productInfomation(productSection).value(QStringLiteral("APP_MUTIPOINT_DESC")).toString();
}

QString zq_fileConfigProductAboutIntroduction(const QVariantMap& productSection)
{
    return productInfomation(productSection).value(QStringLiteral("APP_ABOUT_INTRODUCTION")).toString();
}
