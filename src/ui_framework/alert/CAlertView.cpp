#include "ui_framework/alert/CAlertView.h"

#include "ui_framework/detail/OverlayWindow.h"
#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

constexpr double kAlertCardWidth = 280;
constexpr double kAlertCardBaseHeight = 140;
const QColor kAlertButtonTitleColor(1, 92, 197);
const QColor kAlertRuleColor(213, 212, 213);

UILabel* makeAlertLabel(const QRectF& frame, const QString& text, const QFont& font, const QColor& color,
                        NSTextAlignment alignment)
{
    auto* label = new UILabel(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

UIButton* makeAlertButton(const QRectF& frame, const QString& titleKey)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(platform::localizedString(titleKey), UIControlStateFlag::Normal);
    button->setTitleColor(kAlertButtonTitleColor, UIControlStateFlag::Normal);
    button->setBackgroundColor(Qt::transparent);
    return button;
}

UIView* makeAlertRule(const QRectF& frame)
{
    auto* rule = new UIView(frame);
    rule->setBackgroundColor(kAlertRuleColor);
    return rule;
}

} // namespace

CAlertView::CAlertView(const QString& title, const QString& label, const QString& value)
    : UIView(gScreenFrame)
    , m_bkgView(new UIImageView())
    , m_txtInput(nullptr)
{
    const double width = gScreenFrame.width();
    const double height = gScreenFrame.height();
    const double extra = label.isEmpty() ? 15 : 50;

    auto* backdrop = new UIView(bounds());
    backdrop->setBackgroundColor(Qt::black);
    backdrop->setAlpha(0.4);
    addSubview(backdrop);

    const double cardHeight = kAlertCardBaseHeight + extra;
    const bool fourInch = UIScreen::mainScreen()->currentModeSize() == QSizeF(640, 1136);
    m_bkgView->setFrame(QRectF((width - kAlertCardWidth) / 2, fourInch ? (height - cardHeight) / 2 : 100,
                               kAlertCardWidth, cardHeight));
    m_bkgView->setImage(ui_framework::detail::skinImageNamed(QStringLiteral("message_alert.png")));
    m_bkgView->setBackgroundColor(Qt::transparent);
    m_bkgView->setUserInteractionEnabled(true);
    addSubview(m_bkgView);

    m_bkgView->addSubview(makeAlertLabel(QRectF(40, 11, 200, 32), title, UIFont::systemFontOfSize(18), Qt::black,
                                         NSTextAlignment::Center));
    if (!label.isEmpty()) {
        m_bkgView->addSubview(makeAlertLabel(QRectF(25, 53, 200, 30), label, UIFont::systemFontOfSize(15),
                                             QColor(34, 89, 133), NSTextAlignment::Left));
    }

    m_txtInput = new GrowingTextView(QRectF(13, extra + 45, 255, 30));
    m_txtInput->setBackgroundColor(Qt::white);
    m_txtInput->setFont(UIFont::systemFontOfSize(13));
    m_txtInput->setTextAlignment(NSTextAlignment::Left);
    m_txtInput->setText(value);
    m_txtInput->setReturnKeyType(UIReturnKeyType::Done);
    m_txtInput->setDelegate(this);
    m_txtInput->setMinNumberOfLines(1);
    m_txtInput->setMaxNumberOfLines(2);
    m_bkgView->addSubview(m_txtInput);

    UIButton* cancel = makeAlertButton(QRectF(0, extra + 102, 139, 41), platform::textKey(QStringLiteral("Common_msg_Cancel")));
    cancel->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBtnCancel(); });
    m_bkgView->addSubview(cancel);
    setBackKeyClose([this] { onBtnCancel(); });
    UIButton* confirm = makeAlertButton(QRectF(141, extra + 102, 139, 41), platform::textKey(QStringLiteral("Common_msg_Confirm")));
    confirm->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBtnOk(); });
    m_bkgView->addSubview(confirm);
    m_bkgView->addSubview(makeAlertRule(QRectF(1, extra + 101, 278, 1)));
    m_bkgView->addSubview(makeAlertRule(QRectF(140, extra + 102, 1, 37)));

    auto* tap = new UITapGestureRecognizer();
    tap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            handleSingleTap();
    });
    tap->setDelegate(this);
    addGestureRecognizer(tap);

    registerForKeyboardNotifications();
}

CAlertView::~CAlertView()
{
    m_txtInput->setDelegate(nullptr);
}

void CAlertView::setPlaceholder(const QString& placeholder)
{
    m_txtInput->setPlaceholder(placeholder);
}

void CAlertView::show()
{
    showWithBecomeFirstResponder(true);
}

void CAlertView::showWithBecomeFirstResponder(bool focus)
{
    UIWindow* window = ui_framework::detail::overlayWindow();
    if (!window)
        return;
    window->addSubview(this);
    if (!focus)
        return;
    QPointer<CAlertView> guard(this);
    platform::DispatchQueue::main()->after(300ms, [guard] {
        if (guard && guard->superview())
            guard->m_txtInput->becomeFirstResponder();
    });
}

void CAlertView::dismissAlertView()
{
    unregisterForKeyboardNotifications();
    m_txtInput->resignFirstResponder();
    removeFromSuperview();
    deleteLater();
}

void CAlertView::onBtnOk()
{
    const QString text = m_txtInput->text();
    if (m_limitedCount != 0 && quint64(text.size()) > m_limitedCount) {
        ProgressHUDEx::instance().showMsg(
            platform::format(platform::localizedString(QStringLiteral("FriendInfoViewController_hub_Msg_InputOverTheLimit")),
                             m_limitedCount),
            1.5);
        dismissAlertView();
        return;
    }
    QVariantMap result;
    if (m_delegate) {
        result.insert(QStringLiteral("tag"), m_viewTag);
        result.insert(QStringLiteral("clickIndex"), 0);
        result.insert(QStringLiteral("strMsg"), text);
        result.insert(QStringLiteral("bIsDismiss"), 0);
        m_delegate->alertCallBack(result);
    }
    if (result.value(QStringLiteral("bIsDismiss")).toInt() != 0)
        m_txtInput->resignFirstResponder();
    else
        dismissAlertView();
}

void CAlertView::onBtnCancel()
{
    if (m_delegate) {
        QVariantMap result{{QStringLiteral("tag"), m_viewTag},
                           {QStringLiteral("clickIndex"), 1},
                           {QStringLiteral("strMsg"), m_txtInput->text()}};
        m_delegate->alertCallBack(result);
    }
    dismissAlertView();
}

void CAlertView::registerForKeyboardNotifications()
{
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    for (const QString& name :
         {UIKeyboardWillShowNotification, UIKeyboardWillHideNotification, UIKeyboardWillChangeFrameNotification}) {
        m_keyboardObservations.push_back(
            centre.addObserver(name, [this](const platform::Notification& note) { keyboardWillChangeFrame(note); }));
    }
}

void CAlertView::unregisterForKeyboardNotifications()
{
    m_keyboardObservations.clear();
}

// The card sits in the middle of the room between the status bar and the keyboard's top (or
// the screen's bottom once the keyboard has gone).
void CAlertView::keyboardWillChangeFrame(const platform::Notification& note)
{
    const QRectF keyboard = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const double duration = note.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    QRectF card = m_bkgView->frame();
    card.moveTop((keyboard.top() - card.height() - 20) / 2 + 20);
    UIView::animate(duration, [this, card] { m_bkgView->setFrame(card); });
}

void CAlertView::handleSingleTap()
{
    if (m_txtInput->isEditing())
        m_txtInput->resignFirstResponder();
}

void CAlertView::growingTextViewWillChangeHeight(GrowingTextView* view, double height)
{
    const float change = float(view->frame().height() - height);
    if (change == 0)
        return;
    QRectF own = frame();
    own.translate(0, change);
    own.setHeight(own.height() - change);
    setFrame(own);
    QRectF input = view->frame();
    input.setHeight(input.height() - change);
    view->setFrame(input);
}

bool CAlertView::growingTextViewShouldReturn(GrowingTextView*)
{
    onBtnOk();
    return true;
}

bool CAlertView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    UIView* touched = touch->view();
    return !dynamic_cast<UIButton*>(touched) && !dynamic_cast<UITableViewCell*>(touched);
}
