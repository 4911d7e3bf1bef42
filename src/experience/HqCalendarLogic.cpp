#include "experience/HqCalendarLogic.h"

#include "experience/HqSiginInHistoryCache.h"
#include "experience/core/ExperienceCache.h"
#include "experience/core/SignInInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "uikit/UIViewController.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/DispatchQueue.h"

#include <QRegularExpression>

namespace {

constexpr int kDaysInWeek = 7;
constexpr int kFirstAvailableYear = 2013;

QString monthKeyOf(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM"));
}

// The day of month of a "yyyy-MM-dd" text; nothing for any other text or a day outside 1 to 31.
std::optional<int> dayOfSignDay(const QString& signDay)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(signDay);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    if (day < 1 || day > 31)
        return std::nullopt;
    return day;
}

} // namespace

HqCalendarLogic::HqCalendarLogic(HqCalendarLogicDelegate* delegate, const QDate& referenceDate, const QString& userID,
                                 bool isSignInHistory, Qt::DayOfWeek firstWeekday)
    : m_delegate(delegate)
    , m_referenceDate(referenceDate)
    , m_userID(userID)
    , m_isSignInHistory(isSignInHistory)
    , m_firstWeekday(firstWeekday)
{
}

HqCalendarLogic::~HqCalendarLogic()
{
    hideMaskViewForModal();
}

QStringList HqCalendarLogic::emptySignInIndex()
{
    QStringList index(kSignInIndexSize, QStringLiteral("0"));
    index.first() = kSignInIndexFiller;
    index.last() = kSignInIndexFiller;
    return index;
}

QDate HqCalendarLogic::dateForToday()
{
    return platform::Clock::shared().now().toLocalTime().date();
}

QDate HqCalendarLogic::dateForWeekday(int weekday, int week, int month, int year, Qt::DayOfWeek firstWeekday)
{
    const QDate first(year, month, 1);
    // The month's first day that falls on the first weekday, from 1 to 7.
    const int firstWeekStart = 1 + (firstWeekday - first.dayOfWeek() + kDaysInWeek) % kDaysInWeek;
    const int day = weekday + kDaysInWeek * week + (firstWeekStart == 1 ? 1 : firstWeekStart - kDaysInWeek) - 1;
    return first.addDays(day - 1);
}

QDate HqCalendarLogic::dateForWeekday(int weekday, int week, const QDate& referenceDate, Qt::DayOfWeek firstWeekday)
{
    return dateForWeekday(weekday, week, referenceDate.month(), referenceDate.year(), firstWeekday);
}

int HqCalendarLogic::indexOfCalendarDate(const QDate& date) const
{
    const QDate gridStart = dateForWeekday(1, 0, date, m_firstWeekday);
    return static_cast<int>(gridStart.daysTo(date));
}

int HqCalendarLogic::distanceOfDateFromCurrentMonth(const QDate& date) const
{
    if (!date.isValid())
        return -1;
    const QDate first(m_referenceDate.year(), m_referenceDate.month(), 1);
    const QDate last = first.addDays(first.daysInMonth() - 1);
    if (const qint64 afterEnd = last.daysTo(date); afterEnd > 0)
        return static_cast<int>(afterEnd);
    if (const qint64 beforeStart = first.daysTo(date); beforeStart < 0)
        return static_cast<int>(beforeStart);
    return 0;
}

void HqCalendarLogic::setReferenceDate(const QDate& date)
{
    if (!date.isValid()) {
        if (m_delegate)
            m_delegate->dateSelected(*this, QDate());
        return;
    }
    const int distance = distanceOfDateFromCurrentMonth(date);
    m_referenceDate = date;
    if (m_delegate)
        m_delegate->dateSelected(*this, date);
    if (distance != 0 && m_delegate)
        m_delegate->monthChangeDirection(*this, distance);
}

void HqCalendarLogic::selectPreviousMonth()
{
    m_referenceDate = m_referenceDate.addMonths(-1);
    m_direction = -1;
    getSignInData();
}

void HqCalendarLogic::selectNextMonth()
{
    m_referenceDate = m_referenceDate.addMonths(1);
    m_direction = 1;
    getSignInData();
}

void HqCalendarLogic::selectDate(const QDate& date)
{
    const bool notLater = date.year() < m_referenceDate.year()
                          || (date.year() == m_referenceDate.year() && date.month() <= m_referenceDate.month());
    m_direction = notLater ? -1 : 1;
    m_referenceDate = date;
    getSignInData();
}

void HqCalendarLogic::getSignInData()
{
    const QString monthKey = monthKeyOf(m_referenceDate);
    showMaskViewForModal(platform::localizedString(QStringLiteral("HqCalendarLogic_hub_msg_getSiginInData"), QStringLiteral("Experience")));
    getSignInList({{QStringLiteral("signmonth"), monthKey}});
}

void HqCalendarLogic::getSignInList(const QVariantMap& parameters)
{
    const std::weak_ptr<HqCalendarLogic> weakSelf = weak_from_this();
    const QString monthKey = parameters.value(QStringLiteral("signmonth")).toString();
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [weakSelf, parameters, monthKey] {
        std::shared_ptr<RequestResult> result = ExperienceCache::sharedExperienceCache().manager().getSignInList(parameters);
        dispatch_async_counted(platform::DispatchQueue::main(), [weakSelf, result = std::move(result), monthKey] {
            if (const auto self = weakSelf.lock())
                self->handleSignInList(result, monthKey);
        });
    });
}

QStringList HqCalendarLogic::signInIndexOfDays(const RequestResult& result)
{
    QStringList index = emptySignInIndex();
    for (const SignInInfo& day : result.extendObject().value<QList<SignInInfo>>()) {
        if (const auto dayOfMonth = dayOfSignDay(day.strDate))
            index[*dayOfMonth] = QStringLiteral("1");
    }
    return index;
}

void HqCalendarLogic::handleSignInList(const std::shared_ptr<RequestResult>& result, const QString& monthKey)
{
    hideMaskViewForModal();
    QStringList index = emptySignInIndex();
    if (result && result->dwRetCode() == 200) {
        index = signInIndexOfDays(*result);
        if (const platform::Status saved = siginCache().saveCache(index, monthKey); !saved)
            LOG_WARN("the sign-ins of %@ are not kept: %@", monthKey, saved.error().localizedDescription());
    }
    if (m_delegate)
        m_delegate->monthChangeDirection(*this, m_direction, index);
}

bool HqCalendarLogic::canGetSiginInData() const
{
    const QDate today = dateForToday();
    const int year = m_referenceDate.year();
    if (year >= kFirstAvailableYear && year < today.year())
        return true;
    return year == today.year() && m_referenceDate.month() <= today.month();
}

void HqCalendarLogic::showMaskViewForModal(const QString& text)
{
    if (m_maskViewLoad)
        return;
    auto* owner = dynamic_cast<UIViewController*>(m_delegate);
    if (!owner)
        return;
    UIView* view = owner->view();
    auto* overlay = new HUDPanelView(view);
    overlay->setLabelText(text);
    overlay->setRemoveFromSuperViewOnHide(true);
    view->addSubview(overlay);
    overlay->show(true);
    m_maskViewLoad = overlay;
}

void HqCalendarLogic::hideMaskViewForModal()
{
    if (m_maskViewLoad)
        m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

HqSiginInHistoryCache& HqCalendarLogic::siginCache()
{
    if (!m_siginCache)
        m_siginCache = std::make_unique<HqSiginInHistoryCache>(CurUserInfo::instance().getCurUid());
    return *m_siginCache;
}
