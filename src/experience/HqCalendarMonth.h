#pragma once

#include "uikit/UIView.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <memory>

class HqCalendarLogic;
class UIButton;

// One month of the sign-in calendar: a title with year and month, the weekday names from
// Sunday to Saturday and a 6 × 7 grid of day cells (buttons tagged by their index, not
// touchable). A signed day carries the sign-in mark (tag kSignMarkTag), today's cell its own
// background, the birthday a picture in place of the number; the neighbouring months' days in
// the first and last rows show no number. A grid shows one month for its whole life. Main
// thread.
class HqCalendarMonth : public UIView {
public:
    static constexpr int kSignMarkTag = 111111;
    static constexpr int kCellCount = 42;

    // The small grid (159 high, 23 × 19 cells, short weekday names) and the big one (237 high,
    // 42 × 32 cells, long names); both keep the frame's origin and width.
    static HqCalendarMonth* initWithFrame(const QRectF& frame, std::shared_ptr<HqCalendarLogic> logic,
                                          const QStringList& signInIndex, const QDate& joinDate, const QDate& birthDate,
                                          bool isSignInHistory);
    static HqCalendarMonth* initWithBigFrame(const QRectF& frame, std::shared_ptr<HqCalendarLogic> logic,
                                             const QStringList& signInIndex, const QDate& joinDate,
                                             const QDate& birthDate, bool isSignInHistory);

    // Takes a new sign-in index and redraws every cell's number, background and marks.
    void refreshSignInData(const QStringList& signInIndex);
    // Clears the selection, then selects the date's cell (a date of the month shown), which
    // grows by a point each way unless it is today's.
    void selectButtonForDate(const QDate& date);

    bool isSignInHistory() const { return m_isSignInHistory; }
    const std::shared_ptr<HqCalendarLogic>& calendarLogic() const { return m_calendarLogic; }
    const QList<QDate>& datesIndex() const { return m_datesIndex; }
    const QList<UIButton*>& buttonsIndex() const { return m_buttonsIndex; }
    int numberOfDaysInWeek() const { return m_numberOfDaysInWeek; }
    int selectedButton() const { return m_selectedButton; }
    const QDate& selectedDate() const { return m_selectedDate; }
    const QDate& joinDate() const { return m_joinDate; }
    const QDate& birthDate() const { return m_birthDate; }
    const QStringList& signInIndex() const { return m_signInIndex; }

private:
    HqCalendarMonth(const QRectF& frame, qreal viewHeight, std::shared_ptr<HqCalendarLogic> logic,
                    const QStringList& signInIndex, const QDate& joinDate, const QDate& birthDate, bool isSignInHistory);

    void initializWithCalendarDayWidth(qreal dayWidth, qreal dayHeight);
    void addHeader(qreal dayWidth, qreal dayHeight);
    // A picture on the cell at half its size, centred, under the cell's number.
    void addPicture(UIButton* cell, const QString& imageName, int tag);
    QString signMarkImageName() const;
    bool isSigned(const QDate& date) const;
    bool isBirthday(const QDate& date) const;

    bool m_isSignInHistory;
    std::shared_ptr<HqCalendarLogic> m_calendarLogic;
    QList<QDate> m_datesIndex;
    QList<UIButton*> m_buttonsIndex; // subviews of this view
    int m_numberOfDaysInWeek = 7;
    int m_selectedButton = -1;
    QDate m_selectedDate;
    QDate m_joinDate;
    QDate m_birthDate;
    QStringList m_signInIndex;
};
