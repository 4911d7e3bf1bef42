#include "experience/HqCalendarViewController.h"

#include "experience/HqCalendarMonth.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

namespace {

constexpr QSizeF kMonthSize(297, 242);
constexpr qreal kSlideDistance = 320;

} // namespace

HqCalendarViewController::HqCalendarViewController(const QRectF& frame, const QString& userID,
                                                   const QStringList& signInIndex, const QDate& joinDate,
                                                   const QDate& birthDate, bool isSignInHistory, bool isTouchHidden)
    : m_frame(frame)
    , m_userID(userID)
    , m_signInIndex(signInIndex)
    , m_joinDate(joinDate)
    , m_birthDate(birthDate)
    , m_isSignInHistory(isSignInHistory)
    , m_isTouchHidden(isTouchHidden)
{
}

HqCalendarViewController::~HqCalendarViewController()
{
    // The grids share the logic and go with the view after this object; nothing may call back.
    if (m_calendarLogic)
        m_calendarLogic->setCalendarLogicDelegate(nullptr);
}

HqCalendarMonth* HqCalendarViewController::makeMonth(const QRectF& frame, const QStringList& signInIndex) const
{
    return HqCalendarMonth::initWithBigFrame(frame, m_calendarLogic, signInIndex, m_joinDate, m_birthDate,
                                             m_isSignInHistory);
}

UIButton* HqCalendarViewController::makePagingButton(const QRectF& frame, const QString& imagePrefix,
                                                     void (HqCalendarLogic::*page)())
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setImage(UIImage::imageNamed(imagePrefix + QStringLiteral("_a.png")), UIControlStateFlag::Normal);
    button->setImage(UIImage::imageNamed(imagePrefix + QStringLiteral("_b.png")), UIControlStateFlag::Highlighted);
    const std::weak_ptr<HqCalendarLogic> logic = m_calendarLogic;
    button->addAction(UIControlEvent::TouchUpInside, [logic, page](UIControl*, UIEvent*) {
        if (const auto calendar = logic.lock())
            ((*calendar).*page)();
    });
    view()->addSubview(button);
    return button;
}

void HqCalendarViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView* root = view();
    root->setFrame(m_frame);
    const QDate reference = m_selectedDate.isValid() ? m_selectedDate : HqCalendarLogic::dateForToday();
    m_calendarLogic = std::make_shared<HqCalendarLogic>(this, reference, m_userID, m_isSignInHistory);

    m_calendarView = makeMonth(QRectF(QPointF(0, 0), kMonthSize), m_signInIndex);
    m_calendarView->selectButtonForDate(m_selectedDate);
    m_calendarView->setCenter(QPointF(m_frame.width() / 2, m_frame.height() / 2));
    root->addSubview(m_calendarView);

    const qreal top = m_calendarView->frame().top();
    m_leftButton = makePagingButton(QRectF(5, top - 15, 60, 60), QStringLiteral("btn_pre_month"),
                                    &HqCalendarLogic::selectPreviousMonth);
    m_rightButton = makePagingButton(QRectF(255, top - 15, 60, 60), QStringLiteral("btn_next_month"),
                                     &HqCalendarLogic::selectNextMonth);
    root->bringSubviewToFront(m_leftButton);
    root->bringSubviewToFront(m_rightButton);

    if (m_isTouchHidden) {
        QPointer<UIView> hidden(root);
        auto* tap = new UITapGestureRecognizer([hidden](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Ended && hidden && hidden->superview())
                hidden->superview()->setHidden(true);
        });
        tap->setNumberOfTapsRequired(1);
        tap->setNumberOfTouchesRequired(1);
        tap->setDelegate(this);
        root->addGestureRecognizer(tap);
    }
}

void HqCalendarViewController::setSelectedDate(const QDate& date)
{
    m_selectedDate = date;
    if (m_calendarLogic)
        m_calendarLogic->setReferenceDate(date);
    if (m_calendarView)
        m_calendarView->selectButtonForDate(date);
}

void HqCalendarViewController::dateSelected(HqCalendarLogic& logic, const QDate& date)
{
    m_selectedDate = date;
    if (logic.distanceOfDateFromCurrentMonth(date) == 0 && m_calendarView)
        m_calendarView->selectButtonForDate(date);
    if (m_delegate)
        m_delegate->dateDidChange(*this, date);
}

void HqCalendarViewController::monthChangeDirection(HqCalendarLogic&, int direction)
{
    slideToMonth(direction, QStringList());
}

void HqCalendarViewController::monthChangeDirection(HqCalendarLogic&, int direction, const QStringList& signInData)
{
    slideToMonth(direction, signInData);
}

void HqCalendarViewController::slideToMonth(int direction, const QStringList& signInIndex)
{
    if (m_calendarViewNew) // a month that came in while another slides: that one lands first
        finishSlide(m_calendarViewNew);
    const qreal offset = direction < 0 ? -kSlideDistance : kSlideDistance;
    setPagingEnabled(false);
    HqCalendarMonth* incoming = makeMonth(QRectF(QPointF(offset, 0), kMonthSize), signInIndex);
    incoming->setUserInteractionEnabled(false);
    if (m_calendarLogic->distanceOfDateFromCurrentMonth(m_selectedDate) == 0)
        incoming->selectButtonForDate(m_selectedDate);
    HqCalendarMonth* outgoing = m_calendarView;
    view()->insertSubviewBelow(incoming, outgoing);
    QRectF frame = incoming->frame();
    frame.moveTop(outgoing->frame().top());
    incoming->setFrame(frame);
    m_calendarViewNew = incoming;

    const QPointF centre(m_frame.width() / 2, m_frame.height() / 2);
    const auto move = [outgoing, incoming, offset, centre] {
        outgoing->setFrame(outgoing->frame().translated(-offset, 0));
        incoming->setCenter(centre);
    };
    if (!isViewLoaded()) {
        move();
        finishSlide(incoming);
        return;
    }
    QPointer<HqCalendarViewController> self(this);
    QPointer<HqCalendarMonth> landing(incoming);
    UIView::animate(kSlideSeconds, 0, UIViewAnimationOption::CurveEaseInOut, move, [self, landing](bool) {
        if (self && landing)
            self->finishSlide(landing);
    });
}

void HqCalendarViewController::finishSlide(HqCalendarMonth* incoming)
{
    if (incoming != m_calendarViewNew)
        return; // landed already
    if (HqCalendarMonth* outgoing = m_calendarView) {
        outgoing->removeFromSuperview();
        outgoing->deleteLater(); // the animation that moved it may still be unwinding
    }
    m_calendarView = incoming;
    m_calendarViewNew = nullptr;
    incoming->setUserInteractionEnabled(true);
    setPagingEnabled(true);
}

void HqCalendarViewController::setPagingEnabled(bool enabled)
{
    if (m_leftButton)
        m_leftButton->setUserInteractionEnabled(enabled);
    if (m_rightButton)
        m_rightButton->setUserInteractionEnabled(enabled);
}

bool HqCalendarViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    return !dynamic_cast<UIButton*>(touch->view());
}
