#pragma once

#include "foundation/foundation_framework/RequestResult.h"
#include "ui_framework/hud/HUDPanelView.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class HqCalendarLogic;
class HqSiginInHistoryCache;

// What a calendar's logic tells the screen that shows it. Main thread.
class HqCalendarLogicDelegate {
public:
    virtual ~HqCalendarLogicDelegate() = default;
    // setReferenceDate() was called with the date (a null date for none).
    virtual void dateSelected(HqCalendarLogic& logic, const QDate& date) = 0;
    // setReferenceDate() moved outside the month shown, by that many days (negative: before).
    virtual void monthChangeDirection(HqCalendarLogic& logic, int direction) = 0;
    // A month's sign-ins came in (all "0" when they could not be had): the direction of the
    // last move (-1 or 1) and the month's 33-entry sign-in index.
    virtual void monthChangeDirection(HqCalendarLogic& logic, int direction, const QStringList& signInData) = 0;
};

// The month a sign-in calendar shows, the date arithmetic of its 6 × 7 grid, the moves between
// months and the request of a month's sign-ins, whose answer becomes the month's sign-in index,
// stored in the user's history and handed to the delegate. Weeks start on the first weekday
// given (Sunday unless told); months go back to 2013. Owned through a shared pointer (the month
// request's answer comes back only while the logic lives). Main thread.
class HqCalendarLogic : public std::enable_shared_from_this<HqCalendarLogic> {
public:
    // The delegate is not owned and is cleared by its owner before it goes; it also supplies
    // the view that the loading overlay covers, when it is a view controller.
    HqCalendarLogic(HqCalendarLogicDelegate* delegate, const QDate& referenceDate, const QString& userID = QString(),
                    bool isSignInHistory = false, Qt::DayOfWeek firstWeekday = Qt::Sunday);
    ~HqCalendarLogic();
    HqCalendarLogic(const HqCalendarLogic&) = delete;
    HqCalendarLogic& operator=(const HqCalendarLogic&) = delete;

    static constexpr qsizetype kSignInIndexSize = 33;
    // The text of entries 0 and 32 of a sign-in index: neither a mark nor a day.
    static inline const QString kSignInIndexFiller = QStringLiteral("\"");
    // A month's index with no day signed.
    static QStringList emptySignInIndex();

    // Today in the local time zone, on the shared clock.
    static QDate dateForToday();
    // The date of grid cell (column from 1, row from 0) of the month: the grid starts on the
    // month's 1st when that is the first weekday, otherwise on the last first weekday before.
    static QDate dateForWeekday(int weekday, int week, int month, int year, Qt::DayOfWeek firstWeekday = Qt::Sunday);
    static QDate dateForWeekday(int weekday, int week, const QDate& referenceDate, Qt::DayOfWeek firstWeekday = Qt::Sunday);

    const QDate& referenceDate() const { return m_referenceDate; }
    Qt::DayOfWeek firstWeekday() const { return m_firstWeekday; }
    HqCalendarLogicDelegate* calendarLogicDelegate() const { return m_delegate; }
    void setCalendarLogicDelegate(HqCalendarLogicDelegate* delegate) { m_delegate = delegate; }
    const QString& userID() const { return m_userID; }
    bool isSignInHistory() const { return m_isSignInHistory; }
    int direction() const { return m_direction; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    // The cell (row × 7 + column) of the date in its own month's grid.
    int indexOfCalendarDate(const QDate& date) const;
    // Days after the end (positive) or before the start (negative) of the month shown; 0
    // inside it; -1 for a null date.
    int distanceOfDateFromCurrentMonth(const QDate& date) const;
    // Moves to the date and tells the delegate (dateSelected, then monthChangeDirection with
    // the distance when the month changes); a null date only tells dateSelected.
    void setReferenceDate(const QDate& date);
    void selectPreviousMonth();
    void selectNextMonth();
    // Moves to the date (direction -1 for an earlier or the same month) and loads its month.
    void selectDate(const QDate& date);
    // Loads the sign-ins of the month shown, with the loading overlay up meanwhile.
    void getSignInData();
    // Runs the month request ({"signmonth": "yyyy-MM"}) on a low-priority global queue; its
    // answer comes back on the main queue.
    void getSignInList(const QVariantMap& parameters);
    // Whether sign-ins of the month shown can exist: from 2013 up to this month.
    bool canGetSiginInData() const;

    void showMaskViewForModal(const QString& text);
    void hideMaskViewForModal();

    // The sign-in index of a month's list: "1" at the day of each entry whose "signday" is a
    // "yyyy-MM-dd" date (other entries are skipped).
    static QStringList signInIndexOfDays(const RequestResult& result);

private:
    void handleSignInList(const std::shared_ptr<RequestResult>& result, const QString& monthKey);
    HqSiginInHistoryCache& siginCache();

    HqCalendarLogicDelegate* m_delegate; // not owned, outlives this
    QDate m_referenceDate;
    QString m_userID;
    bool m_isSignInHistory;
    Qt::DayOfWeek m_firstWeekday;
    int m_direction = 1;
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view it covers
    std::unique_ptr<HqSiginInHistoryCache> m_siginCache;
};
