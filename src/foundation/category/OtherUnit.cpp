#include "foundation/category/OtherUnit.h"

#include "foundation/category/BundleExt.h"
#include "foundation/category/PubFunction.h"
#include "foundation/category/StringExt.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace {

constexpr std::int64_t kLeastVersionNumber = 1000000;

const QString kSexUndisclosed = QStringLiteral("保密");

QString localized(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

const QStringList& bloodGroups()
{
    static const QStringList groups{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"),
                                    QStringLiteral("O")};
    return groups;
}

} // namespace

QString OtherUnit::getLocAppVersion()
{
    return shortVersionString();
}

std::int64_t OtherUnit::getLocAppVersionInt()
{
    return versionNumber(getLocAppVersion());
}

std::int64_t OtherUnit::versionNumber(const QString& version)
{
    std::int64_t number = 0;
    for (const QString& text : version.split(QLatin1Char('.'))) {
        const auto part = static_cast<std::int64_t>(unsignedLongLongValue(text));
        // A long version text goes past the integer's range: it saturates at the largest
        // number (or at 0, below, where a run of negative parts ends up).
        std::int64_t widened = 0;
        if (__builtin_mul_overflow(number, 100, &widened))
            return number > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
        if (__builtin_add_overflow(widened, part, &number))
            return part > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    // Widening a 0 would never end: a version without any non-zero part stays 0.
    if (number <= 0)
        return 0;
    while (number < kLeastVersionNumber)
        number *= 100;
    return number;
}

QString OtherUnit::ipFromInt(std::uint32_t address)
{
    return platform::format("%@.%@.%@.%@", (address >> 24) & 0xff, (address >> 16) & 0xff, (address >> 8) & 0xff,
                            address & 0xff);
}

QString OtherUnit::sexFromIntToStr(std::int64_t sex)
{
    switch (sex) {
    case 0:
        return kSexUndisclosed;
    case 1:
        return localized("SelfInfoViewController_edit_info_SexType_male");
    case 2:
        return localized("SelfInfoViewController_edit_info_SexType_woman");
    default:
        return localized("SelfInfoViewController_edit_info_SexType_Unknow");
    }
}

std::int64_t OtherUnit::sexFromStrToInt(const QString& text)
{
    if (text == sexFromIntToStr(1))
        return 1;
    if (text == sexFromIntToStr(2))
        return 2;
    return 0;
}

QString OtherUnit::bloodFromIntToStr(std::int64_t blood)
{
    return blood >= 1 && blood <= bloodGroups().size() ? bloodGroups().at(blood - 1) : QStringLiteral("");
}

std::int64_t OtherUnit::bloodFromStrToInt(const QString& text)
{
    return bloodGroups().indexOf(text) + 1; // 0 when not found
}

QString OtherUnit::roleFromIntToStr(std::int64_t role)
{
    switch (role) {
    case 1:
        return localized("DetailUserInfo_duty_Teacher");
    case 2:
        return localized("DetailUserInfo_duty_Student");
    case 3:
        return localized("DetailUserInfo_duty_Parents");
    default:
        return localized("DetailUserInfo_duty_Staff_Other");
    }
}

QString OtherUnit::modifyBirthdayDisplay(const QString& date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() <= 2)
        return date;
    const auto integer = [](const QString& part) { return static_cast<std::int64_t>(unsignedLongLongValue(part)); };
    return platform::format("%02td-%02td", integer(parts.at(1)), integer(parts.at(2)));
}

QString OtherUnit::getAppIconFileExt(std::uint64_t, const QString&)
{
    return QStringLiteral("png");
}

QString OtherUnit::createGUIDStr()
{
    return PubFunction::createUUID();
}

QString OtherUnit::getCurrentTimeString()
{
    return platform::Clock::shared().now().toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

std::int64_t OtherUnit::getCurrentDateString()
{
    const QDate today = platform::Clock::shared().now().toLocalTime().date();
    return std::int64_t(today.year()) * 10000 + today.month() * 100 + today.day();
}

bool OtherUnit::isPureInt(const QString& text)
{
    static const QRegularExpression integer(QRegularExpression::anchoredPattern(QStringLiteral("\\s*[+-]?[0-9]+\\s*")));
    return integer.match(text).hasMatch();
}
