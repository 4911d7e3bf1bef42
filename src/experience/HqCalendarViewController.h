#pragma once

#include "experience/HqCalendarLogic.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIViewController.h"

#include <QDate>
#include <QPointer>
#include <QStringList>

#include <memory>

class HqCalendarMonth;
class HqCalendarViewController;
class UIButton;

class HqCalendarViewControllerDelegate {
public:
    virtual ~HqCalendarViewControllerDelegate() = default;
    virtual void dateDidChange(HqCalendarViewController& controller, const QDate& date) = 0;
};

// One month of the sign-in calendar with a previous- and a next-month button beside it. The
// buttons page the logic, which fetches the month's marks; the new month then slides in over
// 0.3 s (from the right going forward), the buttons off meanwhile. With isTouchHidden a tap
// anywhere but on a button hides the view's superview (the history panel). Its owner adds the
// view to its own. Main thread.
class HqCalendarViewController : public UIViewController,
                                 public HqCalendarLogicDelegate,
                                 public UIGestureRecognizerDelegate {
public:
    static constexpr double kSlideSeconds = 0.3;

    HqCalendarViewController(const QRectF& frame, const QString& userID, const QStringList& signInIndex,
                             const QDate& joinDate, const QDate& birthDate, bool isSignInHistory, bool isTouchHidden);
    ~HqCalendarViewController() override;

    const QDate& selectedDate() const { return m_selectedDate; }
    // Stores the date, moves the logic to it and selects it on the grid shown.
    void setSelectedDate(const QDate& date);

    const std::shared_ptr<HqCalendarLogic>& calendarLogic() const { return m_calendarLogic; }
    HqCalendarMonth* calendarView() const { return m_calendarView; }
    HqCalendarMonth* calendarViewNew() const { return m_calendarViewNew; }
    UIButton* leftButton() const { return m_leftButton; }
    UIButton* rightButton() const { return m_rightButton; }
    void setCalendarViewControllerDelegate(HqCalendarViewControllerDelegate* delegate) { m_delegate = delegate; }

    // HqCalendarLogicDelegate
    void dateSelected(HqCalendarLogic& logic, const QDate& date) override;
    void monthChangeDirection(HqCalendarLogic& logic, int direction) override;
    void monthChangeDirection(HqCalendarLogic& logic, int direction, const QStringList& signInData) override;

    // UIGestureRecognizerDelegate: touches on a button are the button's.
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

protected:
    void viewDidLoad() override;

private:
    HqCalendarMonth* makeMonth(const QRectF& frame, const QStringList& signInIndex) const;
    UIButton* makePagingButton(const QRectF& frame, const QString& imagePrefix, void (HqCalendarLogic::*page)());
    void slideToMonth(int direction, const QStringList& signInIndex);
    void finishSlide(HqCalendarMonth* incoming);
    void setPagingEnabled(bool enabled);

    QDate m_selectedDate;
    QRectF m_frame;
    QString m_userID;
    QStringList m_signInIndex;
    QDate m_joinDate;
    QDate m_birthDate;
    bool m_isSignInHistory;
    bool m_isTouchHidden;
    HqCalendarViewControllerDelegate* m_delegate = nullptr; // not owned
    std::shared_ptr<HqCalendarLogic> m_calendarLogic;
    QPointer<HqCalendarMonth> m_calendarView;    // a subview of view()
    QPointer<HqCalendarMonth> m_calendarViewNew; // a subview of view() while a slide runs
    QPointer<UIButton> m_leftButton;
    QPointer<UIButton> m_rightButton;
};
