#include "backpack/gift/GiftBoxTime.h"

#include "backpack/gift/BackpackStrings.h"

#include "platform/Format.h"

#include <QDateTime>

#include <cstdlib>

namespace backpack_gift {

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMostDaysCounted = 7;

QString withPeriod(const QString& day, const QDateTime& sent)
{
    return platform::format(u"%@%@", day, periodOfDay(sent.time().hour()));
}

} // namespace

QString periodOfDay(int hour)
{
    const char* key = "GiftBoxViewController_label_title_evening";
    if (hour == 0 || hour == 23)
        key = "GiftBoxViewController_label_title_midnight";
    else if (hour <= 2)
        key = "GiftBoxViewController_label_title_before_dawn";
    else if (hour <= 4)
        key = "GiftBoxViewController_label_title_dawn";
    else if (hour == 5)
        key = "GiftBoxViewController_label_title_early_morning";
    else if (hour <= 7)
        key = "GiftBoxViewController_label_title_morning";
    else if (hour <= 10)
        key = "GiftBoxViewController_label_title_forenoon";
    else if (hour <= 12)
        key = "GiftBoxViewController_label_title_noon";
    else if (hour <= 16)
        key = "GiftBoxViewController_label_title_afternoon";
    else if (hour == 17)
        key = "GiftBoxViewController_label_title_dusk";
    return backpackText(QString::fromLatin1(key));
}

QString decodeSendGiftDate(std::int64_t sent, std::int64_t reference)
{
    const std::int64_t delta = reference - sent;
    if (delta >= 0 && delta < kMinute)
        return platform::format(appText(QStringLiteral("CommonMethods_TimeTran_SecondsAgo")), delta == 0 ? 1 : delta);
    if (delta >= kMinute && delta < kHour)
        return platform::format(appText(QStringLiteral("CommonMethods_TimeTran_MinutesAgo")), delta / kMinute);

    const QDateTime sentAt = QDateTime::fromSecsSinceEpoch(sent);
    const QDateTime referenceAt = QDateTime::fromSecsSinceEpoch(reference);
    if (delta < 0)
        return withPeriod(sentAt.toString(QStringLiteral("M-d")), sentAt);
    const std::int64_t days = referenceAt.date().daysTo(sentAt.date());
    if (days == 0)
        return platform::format(appText(QStringLiteral("CommonMethods_TimeTran_HoursAgo")), delta / kHour);
    if (days == -1)
        return withPeriod(backpackText(QStringLiteral("GiftBoxViewController_label_title_yesterday")), sentAt);
    const std::int64_t shown = days >= -(kMostDaysCounted - 1) && days <= -2 ? std::abs(days) : kMostDaysCounted;
    return withPeriod(platform::format(backpackText(QStringLiteral("GiftBoxViewController_label_title_n_days_ago")), shown),
                      sentAt);
}

} // namespace backpack_gift
