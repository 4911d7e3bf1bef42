#include "square/view/form/CreateCommunityScrollView.h"

#include "square/view/CommunityTagsView.h"
#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"

#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

#include <cmath>

namespace {

QString formTitle(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

CreateCommunityScrollView::CreateCommunityScrollView(const QRectF& frame)
    : UIView(frame)
{
    build(true,
          {formTitle("CreateCommunityViewController_lb_Name_Normal"), formTitle("CreateCommunityViewController_lb_Type_Normal"),
           formTitle("CreateCommunityViewController_lb_Intro_Normal")},
          kCommunityTypeHeight);
}

CreateCommunityScrollView::CreateCommunityScrollView(const QRectF& frame, bool isCommunity, const Titles& titles,
                                                     double typeHeight)
    : UIView(frame)
{
    build(isCommunity, titles, typeHeight);
}

CreateTeamScrollView::CreateTeamScrollView(const QRectF& frame)
    : CreateCommunityScrollView(frame, false,
                                {formTitle("TeamCreateViewController_lb_Name_Normal"), formTitle("TeamCreateViewController_lb_Type_Normal"),
                                 formTitle("TeamCreateViewController_lb_Intro_Normal")},
                                kTeamTypeHeight)
{
}

void CreateCommunityScrollView::build(bool isCommunity, const Titles& titles, double typeHeight)
{
    const double width = bounds().width();
    m_scrollBaseView = new UIScrollView(bounds());
    m_scrollBaseView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_scrollBaseView->setBackgroundColor(QColor(QStringLiteral("#efefef")));
    addSubview(m_scrollBaseView);

    m_avatarView = new CreateCommunityAndTeamAvatarView(QRectF(0, kAvatarTop, width, kAvatarHeight), isCommunity);
    m_avatarView->setTapdelegate(this);
    m_scrollBaseView->addSubview(m_avatarView);

    m_nameView = new CreateCommunityAndTeamNameView(QRectF(0, m_avatarView->frame().bottom(), width, kNameHeight), titles.name);
    m_nameView->setDelegate(this);
    m_scrollBaseView->addSubview(m_nameView);

    m_typeView = new CreateCommunityAndTeamTypeView(QRectF(0, m_nameView->frame().bottom(), width, typeHeight), titles.type,
                                                    isCommunity);
    m_typeView->setDelegate(this);
    m_scrollBaseView->addSubview(m_typeView);

    if (isCommunity) {
        m_tagLineView = new CreateCommunityAndTeamSeperatorLineView(QRectF(0, 0, width, kTagLineHeight),
                                                                    formTitle("CreateCommunityViewController_lb_Tags_Normal"));
        m_scrollBaseView->addSubview(m_tagLineView);
        m_tagsView = new CommunityTagsView(QRectF(0, 0, width, kTagsHeight), {});
        m_scrollBaseView->addSubview(m_tagsView);
    }

    m_introView = new CreateCommunityAndTeamIntroTextView(QRectF(0, 0, width, kIntroHeight), titles.intro);
    m_introView->setDelegate(this);
    m_scrollBaseView->addSubview(m_introView);
    layoutBelowType();

    m_tap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            tapOnScrollView();
    });
    m_tap->setNumberOfTapsRequired(1);
    m_tap->setNumberOfTouchesRequired(1);
    m_tap->setDelegate(this);
    m_scrollBaseView->addGestureRecognizer(m_tap);

    m_keyboardObservation = platform::NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillChangeFrameNotification, [this](const platform::Notification& note) { keyboardWillChangeFrame(note); });
}

CreateCommunityScrollView::~CreateCommunityScrollView()
{
    m_keyboardObservation = {};
    m_tap->setDelegate(nullptr);
    m_nameView->setDelegate(nullptr);
    m_introView->setDelegate(nullptr);
    m_avatarView->setTapdelegate(nullptr);
    m_typeView->setDelegate(nullptr);
    m_delegate = nullptr;
}

void CreateCommunityScrollView::layoutBelowType()
{
    const double width = bounds().width();
    double top = m_typeView->frame().bottom();
    if (m_tagLineView) {
        m_tagLineView->setFrame(QRectF(0, top, width, kTagLineHeight));
        m_tagsView->setFrame(QRectF(0, m_tagLineView->frame().bottom(), width, kTagsHeight));
        top = m_tagsView->frame().bottom();
    }
    m_introView->setFrame(QRectF(0, top, width, kIntroHeight));
    m_scrollBaseView->setContentSize(QSizeF(width, m_introView->frame().top() + kIntroHeight + kBottomMargin));
}

void CreateCommunityScrollView::resetScrollViewFrame(qint64 count)
{
    QRectF type = m_typeView->frame();
    type.setHeight(double(float(count) * 42.0f + 32.0f));
    m_typeView->setFrame(type);
    m_typeView->resetFrame();
    layoutBelowType();
    if (m_delegate)
        m_delegate->resetTipTextViewFrame();
}

// MARK: field callbacks

void CreateCommunityScrollView::onclickAvatar(CircleAvatarView*)
{
    if (m_delegate)
        m_delegate->onclickAvatar(m_scrollBaseView);
}

void CreateCommunityScrollView::showNameLimitMessage(const std::optional<QString>& message)
{
    if (m_delegate)
        m_delegate->showLimitMessage(message);
}

void CreateCommunityScrollView::showIntroLimitMessage(const std::optional<QString>& message)
{
    if (m_delegate)
        m_delegate->showIntrosLimitMessage(message);
}

void CreateCommunityScrollView::gotoNextEvent()
{
    hideKeyboard();
    const double top = m_typeView->frame().top();
    UIView::animate(kScrollSeconds, [this, top] { m_scrollBaseView->setContentOffset(QPointF(0, top)); });
}

// MARK: keyboard

void CreateCommunityScrollView::keyboardWillChangeFrame(const platform::Notification& note)
{
    const QRectF begin = note.userInfo.value(UIKeyboardFrameBeginUserInfoKey).toRectF();
    const QRectF end = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const double delta = end.top() - begin.top();
    if (delta < 0 && !m_isScroll)
        offsetScrollView(delta);
}

void CreateCommunityScrollView::offsetScrollView(double delta)
{
    QRectF focused;
    if (m_nameView->nameTextField()->isFirstResponder())
        focused = m_nameView->frame();
    else if (m_introView->introTextView()->isFirstResponder())
        focused = m_introView->frame();
    const double room = m_scrollBaseView->frame().height() + gNavigationHeaderHeight - focused.bottom();
    // The client runs on one configured system of version 8 or later, whose keyboard rule this is.
    const double target = focused.top() + delta + focused.height();
    const double rise = std::abs(delta);
    if (room >= rise)
        return;
    m_isScroll = true;
    UIEdgeInsets content = m_scrollBaseView->contentInset();
    content.bottom = rise;
    m_scrollBaseView->setContentInset(content);
    UIEdgeInsets indicator = m_scrollBaseView->scrollIndicatorInsets();
    indicator.bottom = rise;
    m_scrollBaseView->setScrollIndicatorInsets(indicator);
    UIView::animate(kScrollSeconds, [this, target] { m_scrollBaseView->setContentOffset(QPointF(0, target), true); });
}

void CreateCommunityScrollView::hideKeyboard()
{
    m_isScroll = false;
    if (m_nameView->nameTextField()->isFirstResponder())
        m_nameView->nameTextField()->resignFirstResponder();
    if (m_introView->introTextView()->isFirstResponder())
        m_introView->introTextView()->resignFirstResponder();
    UIView::animate(kScrollSeconds, [this] {
        m_scrollBaseView->setContentInset({});
        m_scrollBaseView->setScrollIndicatorInsets({});
    });
}

// MARK: taps

bool CreateCommunityScrollView::isTypingArea(const UIView* view) const
{
    return view && (view == m_nameView->nameTextField() || view == m_introView->introTextView());
}

bool CreateCommunityScrollView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    UIView* touched = touch->view();
    if (dynamic_cast<UITextView*>(touched) || dynamic_cast<UITextField*>(touched)) {
        m_touchArea = touched;
        return false;
    }
    // A touch away from the input the user was typing in closes the keyboard and is taken.
    const bool wasTyping = isTypingArea(m_touchArea);
    if (wasTyping)
        hideKeyboard();
    m_touchArea = touched;
    return wasTyping;
}

void CreateCommunityScrollView::tapOnScrollView()
{
    if (isTypingArea(m_touchArea) || m_touchArea == m_typeView)
        return;
    hideKeyboard();
}
