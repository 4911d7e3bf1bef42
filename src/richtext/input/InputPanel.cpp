#include "richtext/input/InputPanel.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/detail/KeyboardObservers.h"
#include "richtext/input/InputMainPanel.h"

#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <QPointer>

namespace {

constexpr double kBoardAnimation = 0.3;

} // namespace

InputPanel::InputPanel(const QRectF& frame, InputToolPanel* toolPanel)
    : UIView(QRectF(frame.x(), frame.y(), frame.width(), toolPanel->frame().height() + kBoardHeight))
{
    setToolPanel(toolPanel);
}

InputPanel::~InputPanel()
{
    removeObserverForUIKeyboard();
    // A board that shows goes with the panel; its node must not delete it again.
    if (m_toolPanel)
        m_toolPanel->setInputToolPanelDelegate(nullptr);
}

void InputPanel::setToolPanel(InputToolPanel* toolPanel)
{
    if (toolPanel == m_toolPanel)
        return;
    ChatInputViewDelegate* delegate = m_delegate;
    if (m_toolPanel) {
        delegate = m_toolPanel->delegate();
        m_toolPanel->setInputToolPanelDelegate(nullptr);
        InputToolPanel* old = m_toolPanel;
        old->removeFromSuperview();
        old->deleteLater();
    }
    m_toolPanel = toolPanel;
    if (!toolPanel)
        return;
    toolPanel->setDelegate(delegate);
    toolPanel->setInputToolPanelDelegate(this);
    addSubview(toolPanel);
}

void InputPanel::setDelegate(ChatInputViewDelegate* delegate)
{
    if (delegate == m_delegate)
        return;
    m_delegate = delegate;
    if (m_toolPanel)
        m_toolPanel->setDelegate(delegate);
}

void InputPanel::reportTopChange(double offset)
{
    if (m_delegate)
        m_delegate->chatInputViewTopChange(offset);
}

void InputPanel::setTop(qreal top)
{
    QRectF rect = frame();
    rect.moveTop(top);
    setFrame(rect);
}

void InputPanel::dropBoard()
{
    if (!m_mainPanel)
        return;
    // The board belongs to its tool node again.
    setBackKeyClose({});
    m_mainPanel->removeFromSuperview();
    m_mainPanel = nullptr;
}

void InputPanel::changeMainPanel(UIView* board)
{
    auto* next = dynamic_cast<InputMainPanel*>(board);
    if (!next) {
        hideMainPanel();
        return;
    }
    const bool boardShowed = m_mainPanel != nullptr;
    if (m_mainPanel != next)
        dropBoard();
    const qreal toolHeight = m_toolPanel ? m_toolPanel->frame().height() : 0;
    QRectF place = next->frame();
    place.moveTop(toolHeight);
    place.moveBottom(bounds().height());
    next->setFrame(place);
    if (next->superview() != this)
        addSubview(next);
    m_mainPanel = next;
    // A board over a composer that stays (a chat's) is a layer the back key puts away first,
    // leaving the tool bar. A composer that goes with its board (a comment input's) is closed
    // by its owner, which has more to put away.
    if (!m_needHideToolPanel)
        setBackKeyClose([this] { hideMainPanel(); });
    if (!boardShowed)
        showMainPanel();
}

void InputPanel::showMainPanel()
{
    if (!superview())
        return;
    const qreal parentHeight = superview()->bounds().height();
    const qreal toolHeight = m_toolPanel ? m_toolPanel->frame().height() : 0;
    const qreal boardHeight = m_mainPanel ? m_mainPanel->frame().height() : 0;
    UIView::animate(kBoardAnimation, [this, parentHeight, toolHeight, boardHeight] {
        const qreal top = parentHeight - (toolHeight + boardHeight);
        reportTopChange(top - frame().top());
        setTop(top);
    });
}

void InputPanel::hideMainPanel()
{
    if (!superview())
        return;
    const qreal parentHeight = superview()->bounds().height();
    const qreal toolHeight = m_toolPanel ? m_toolPanel->frame().height() : 0;
    setBackKeyClose({});
    QPointer<InputPanel> guard(this);
    UIView::animate(
        kBoardAnimation,
        [this, parentHeight, toolHeight] {
            const qreal top = m_needHideToolPanel ? parentHeight : parentHeight - toolHeight;
            reportTopChange(top - frame().top());
            setTop(top);
        },
        [guard](bool) {
            if (guard)
                guard->dropBoard();
        });
}

void InputPanel::addObserverForUIKeyboard()
{
    richtext_input::detail::observeKeyboard(this, m_keyboardWillShow, m_keyboardWillHide, m_keyboardWillChangeFrame);
}

void InputPanel::removeObserverForUIKeyboard()
{
    m_keyboardWillShow.reset();
    m_keyboardWillHide.reset();
    m_keyboardWillChangeFrame.reset();
}

namespace {

bool keyboardHasNoHeight(const QVariantMap& info)
{
    return info.value(UIKeyboardFrameBeginUserInfoKey).toRectF().height() == 0
        && info.value(UIKeyboardFrameEndUserInfoKey).toRectF().height() == 0;
}

UIViewAnimationOptions keyboardCurve(const QVariantMap& info)
{
    return UIViewAnimationOptions::fromInt(info.value(UIKeyboardAnimationCurveUserInfoKey).toUInt() << 16);
}

} // namespace

void InputPanel::keybordWillShow(const platform::Notification& notification)
{
    if (keyboardHasNoHeight(notification.userInfo))
        followKeyboardOfNoHeight(notification.userInfo, true);
}

void InputPanel::keybordWillHide(const platform::Notification& notification)
{
    if (keyboardHasNoHeight(notification.userInfo))
        followKeyboardOfNoHeight(notification.userInfo, false);
}

// A keyboard of no height covers nothing. Showing, it takes a board's place and leaves the tool
// bar at the parent's bottom edge; hiding, it lets the panel rest (below that edge when the bar
// hides) unless a board shows. As from a drawn keyboard, the delegate hears the keyboard's move
// (here none) plus the height of a board it replaces.
void InputPanel::followKeyboardOfNoHeight(const QVariantMap& info, bool showing)
{
    if (!superview())
        return;
    const qreal parentHeight = superview()->bounds().height();
    const qreal toolHeight = m_toolPanel ? m_toolPanel->frame().height() : 0;
    qreal reported = 0;
    if (m_mainPanel) {
        if (!showing)
            return;
        reported = m_mainPanel->frame().height();
        dropBoard();
    }
    const qreal top = showing || !m_needHideToolPanel ? parentHeight - toolHeight : parentHeight;
    const double duration = info.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    UIView::animate(duration, 0, keyboardCurve(info), [this, top, reported] {
        setTop(top);
        reportTopChange(reported);
    });
}

void InputPanel::keyboardWillChangeFrame(const platform::Notification& notification)
{
    const QVariantMap& info = notification.userInfo;
    if (!superview() || keyboardHasNoHeight(info))
        return;
    const double duration = info.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
    const QRectF begin = info.value(UIKeyboardFrameBeginUserInfoKey).toRectF();
    const QRectF end = info.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const qreal screenHeight = UIScreen::mainScreen()->bounds().height();
    const qreal parentHeight = superview()->bounds().height();
    const qreal toolHeight = m_toolPanel ? m_toolPanel->frame().height() : 0;

    // The system is taken as version 8 and later: the move of the keyboard's top edge.
    qreal move = end.top() - begin.top();
    qreal top = frame().top();
    if (m_needHideToolPanel) {
        if (move > 0 && end.top() == screenHeight)
            top += toolHeight;
        else if (!m_mainPanel && begin.top() == screenHeight)
            top = parentHeight - toolHeight;
    }
    if (m_mainPanel) {
        if (move >= 0)
            return;
        move += m_mainPanel->frame().height();
        dropBoard();
    }
    const qreal toolBottom = top + toolHeight - convertRectFromView(frame(), nullptr).top();
    if (move < 0 && end.top() >= toolBottom)
        return;
    if (move > 0 && top + toolHeight >= end.top())
        return;
    if (top + move == 343)
        return;
    UIView::animate(duration, 0, keyboardCurve(info), [this, top, move] {
        setTop(top + move);
        reportTopChange(move);
    });
}
