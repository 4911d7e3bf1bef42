#include "experience/HqCalendarMonth.h"

#include "experience/HqCalendarLogic.h"
#include "experience/detail/ExperienceText.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

constexpr qreal kSmallViewHeight = 159;
constexpr qreal kBigViewHeight = 237;
constexpr QSizeF kSmallDay(23, 19);
constexpr QSizeF kBigDay(42, 32);
constexpr qreal kGridTop = 44;

const char* const kLongWeekdayKeys[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
const char* const kShortWeekdayKeys[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

using experience_detail::patternColor;
using experience_detail::text;

} // namespace

HqCalendarMonth* HqCalendarMonth::initWithFrame(const QRectF& frame, std::shared_ptr<HqCalendarLogic> logic,
                                                const QStringList& signInIndex, const QDate& joinDate,
                                                const QDate& birthDate, bool isSignInHistory)
{
    auto* month = new HqCalendarMonth(frame, kSmallViewHeight, std::move(logic), signInIndex, joinDate, birthDate,
                                      isSignInHistory);
    month->initializWithCalendarDayWidth(kSmallDay.width(), kSmallDay.height());
    return month;
}

HqCalendarMonth* HqCalendarMonth::initWithBigFrame(const QRectF& frame, std::shared_ptr<HqCalendarLogic> logic,
                                                   const QStringList& signInIndex, const QDate& joinDate,
                                                   const QDate& birthDate, bool isSignInHistory)
{
    auto* month = new HqCalendarMonth(frame, kBigViewHeight, std::move(logic), signInIndex, joinDate, birthDate,
                                      isSignInHistory);
    month->initializWithCalendarDayWidth(kBigDay.width(), kBigDay.height());
    return month;
}

HqCalendarMonth::HqCalendarMonth(const QRectF& frame, qreal viewHeight, std::shared_ptr<HqCalendarLogic> logic,
                                 const QStringList& signInIndex, const QDate& joinDate, const QDate& birthDate,
                                 bool isSignInHistory)
    : UIView(QRectF(frame.x(), frame.y(), frame.width(), viewHeight))
    , m_isSignInHistory(isSignInHistory)
    , m_calendarLogic(std::move(logic))
    , m_joinDate(joinDate)
    , m_birthDate(birthDate)
    , m_signInIndex(signInIndex)
{
}

void HqCalendarMonth::addHeader(qreal dayWidth, qreal dayHeight)
{
    auto* header = new UIImageView(
        UIImage::imageNamed(QStringLiteral("calendar_headert_bg.png")).resizableImageWithCapInsets(UIEdgeInsets{6, 6, 0, 0}));
    header->setFrame(bounds());
    addSubview(header);

    const QColor weekendColor = patternColor(QStringLiteral("week_title_color.png"));
    const QDate& reference = m_calendarLogic->referenceDate();
    auto* title = new UILabel(QRectF(0, -3, bounds().width(), 40));
    title->setBackgroundColor(Qt::transparent);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setFont(UIFont::systemFontOfSize(13));
    title->setTextColor(weekendColor);
    title->setShadowColor(Qt::white);
    title->setShadowOffset(QSizeF(0, 1));
    title->setText(platform::format(text(QStringLiteral("HqCalendarMonth_lab_text_yearMonthTitle")), reference.year(),
                                    reference.month()));
    addSubview(title);

    const bool shortNames = dayHeight == kSmallDay.height();
    for (int column = 0; column < m_numberOfDaysInWeek; ++column) {
        auto* weekday = new UILabel(QRectF(column * dayWidth - 1, 25, dayWidth, 20));
        weekday->setFont(UIFont::systemFontOfSize(10));
        weekday->setTextColor(weekendColor);
        weekday->setShadowColor(Qt::white);
        weekday->setShadowOffset(QSizeF(0, 1));
        weekday->setTextAlignment(NSTextAlignment::Center);
        weekday->setBackgroundColor(Qt::transparent);
        const char* key = shortNames ? kShortWeekdayKeys[column] : kLongWeekdayKeys[column];
        weekday->setText(text(u"HqCalendarMonth_lab_text_week_" + QString::fromLatin1(key)));
        addSubview(weekday);
    }
}

void HqCalendarMonth::initializWithCalendarDayWidth(qreal dayWidth, qreal dayHeight)
{
    setBackgroundColor(Qt::transparent);
    const QDate today = HqCalendarLogic::dateForToday();
    addHeader(dayWidth, dayHeight);

    const UIImage dayBackground = UIImage::imageNamed(QStringLiteral("calendar_day_bg.png"));
    const UIImage todayBackground = UIImage::imageNamed(QStringLiteral("calendar_today_bg.png"));
    const QColor weekendColor = patternColor(QStringLiteral("week_title_color.png"));
    const QColor workdayColor = patternColor(QStringLiteral("work_title_color.png"));
    const HqCalendarLogic& logic = *m_calendarLogic;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < m_numberOfDaysInWeek; ++column) {
            const QDate date =
                HqCalendarLogic::dateForWeekday(column + 1, row, logic.referenceDate(), logic.firstWeekday());
            const bool weekend = column == 0 || column == m_numberOfDaysInWeek - 1;
            auto* cell = new UIButton(UIButtonType::Custom,
                                      QRectF(column * dayWidth + 1, row * dayHeight + kGridTop, dayWidth, dayHeight));
            cell->setClipsToBounds(true);
            cell->titleLabel()->setFont(UIFont::systemFontOfSize(10));
            cell->setTag(row * m_numberOfDaysInWeek + column);
            cell->setUserInteractionEnabled(false);
            cell->setTitle(QString::number(date.day()), UIControlStateFlag::Normal);
            cell->setTitleColor(weekend ? weekendColor : workdayColor, UIControlStateFlag::Normal);
            const bool inMonth = logic.distanceOfDateFromCurrentMonth(date) == 0;
            const UIImage& background = date == today && inMonth ? todayBackground : dayBackground;
            cell->setBackgroundImage(background, UIControlStateFlag::Normal);
            cell->setBackgroundImage(background, UIControlStateFlag::Selected);
            addSubview(cell);
            if (isSigned(date))
                addPicture(cell, signMarkImageName(), kSignMarkTag);
            if (!inMonth) {
                cell->setTitle(QString(), UIControlStateFlag::Normal);
                if (UIView* mark = cell->viewWithTag(kSignMarkTag))
                    delete mark;
            } else if (isBirthday(date)) {
                addPicture(cell, QStringLiteral("icon_birthday.png"), 0);
                cell->setTitle(QString(), UIControlStateFlag::Normal);
            }
            m_datesIndex.append(date);
            m_buttonsIndex.append(cell);
        }
    }
}

void HqCalendarMonth::refreshSignInData(const QStringList& signInIndex)
{
    m_signInIndex = signInIndex;
    const QDate today = HqCalendarLogic::dateForToday();
    const UIImage dayBackground = UIImage::imageNamed(QStringLiteral("calendar_day_bg.png"));
    const UIImage todayBackground = UIImage::imageNamed(QStringLiteral("calendar_today_bg.png"));
    for (qsizetype i = 0; i < m_datesIndex.size(); ++i) {
        const QDate& date = m_datesIndex.at(i);
        UIButton* cell = m_buttonsIndex.at(i);
        cell->setTitle(QString::number(date.day()), UIControlStateFlag::Normal);
        const UIImage& background = date == today ? todayBackground : dayBackground;
        cell->setBackgroundImage(background, UIControlStateFlag::Normal);
        cell->setBackgroundImage(background, UIControlStateFlag::Selected);
        bringSubviewToFront(cell);
        if (m_calendarLogic->distanceOfDateFromCurrentMonth(date) != 0) {
            cell->setTitle(QString(), UIControlStateFlag::Normal);
            continue;
        }
        if (isSigned(date))
            addPicture(cell, signMarkImageName(), 0);
        if (isBirthday(date)) {
            addPicture(cell, QStringLiteral("icon_birthday.png"), 0);
            cell->setTitle(QString(), UIControlStateFlag::Normal);
        }
    }
}

void HqCalendarMonth::selectButtonForDate(const QDate& date)
{
    const QDate today = HqCalendarLogic::dateForToday();
    if (m_selectedButton >= 0 && m_selectedButton < m_buttonsIndex.size()) {
        UIButton* cell = m_buttonsIndex.at(m_selectedButton);
        if (m_selectedDate != today) {
            const QRectF frame = cell->frame();
            cell->setFrame(QRectF(frame.x(), frame.y() + 1, frame.width() - 1, frame.height() - 1));
        }
        cell->setSelected(false);
    }
    m_selectedButton = -1;
    m_selectedDate = QDate();
    if (!date.isValid())
        return;
    const int index = m_calendarLogic->indexOfCalendarDate(date);
    if (index < 0 || index >= m_buttonsIndex.size())
        return;
    m_selectedButton = index;
    m_selectedDate = date;
    UIButton* cell = m_buttonsIndex.at(index);
    cell->setSelected(true);
    if (date != today) {
        const QRectF frame = cell->frame();
        cell->setFrame(QRectF(frame.x(), frame.y() - 1, frame.width() + 1, frame.height() + 1));
    }
    bringSubviewToFront(cell);
}

void HqCalendarMonth::addPicture(UIButton* cell, const QString& imageName, int tag)
{
    const QSizeF size = cell->bounds().size() / 2;
    auto* picture = new UIImageView(UIImage::imageNamed(imageName));
    picture->setFrame(QRectF(QPointF(size.width() / 2, size.height() / 2), size));
    picture->setTag(tag);
    // Under the day's number, which the sign-in mark rings: a mark over it would cross it out.
    cell->insertSubviewBelow(picture, cell->titleLabel());
}

QString HqCalendarMonth::signMarkImageName() const
{
    return m_isSignInHistory ? QStringLiteral("icon_sign_in.png") : QStringLiteral("icon_sign_out.png");
}

bool HqCalendarMonth::isSigned(const QDate& date) const
{
    return !m_signInIndex.isEmpty() && date.day() < m_signInIndex.size() && m_signInIndex.at(date.day()) == u"1";
}

bool HqCalendarMonth::isBirthday(const QDate& date) const
{
    return m_birthDate.isValid() && m_birthDate.month() == date.month() && m_birthDate.day() == date.day();
}
