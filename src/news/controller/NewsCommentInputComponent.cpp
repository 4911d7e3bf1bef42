#include "news/controller/NewsCommentInputComponent.h"

#include "richtext/input/InputToolTextViewNode.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputSquareCommentToolPanel.h"

#include "ui_framework/view/GrowingTextView.h"

#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"
#include "uikit/UIViewController.h"

NewsCommentInputComponent::NewsCommentInputComponent(const QString& placeholder, bool needHideToolPanel,
                                                     UIViewController* controller)
    : m_needHideToolPanel(needHideToolPanel)
    , m_controller(controller)
{
    createSubviews();
    setPlaceholder(placeholder);
}

NewsCommentInputComponent::~NewsCommentInputComponent()
{
    // The panel lives on in the screen's view until it goes; the recogniser, whose action
    // calls this component, leaves now.
    if (m_inputPanel) {
        m_inputPanel->removeObserverForUIKeyboard();
        m_inputPanel->setDelegate(nullptr);
    }
    if (m_tapRecognizer) {
        m_tapRecognizer->setDelegate(nullptr);
        if (UIView* view = m_tapRecognizer->view())
            view->removeGestureRecognizer(m_tapRecognizer);
    }
}

void NewsCommentInputComponent::createSubviews()
{
    if (!m_controller)
        return;
    UIView* view = m_controller->view();
    const QRectF bounds = view->bounds();
    m_newsCommentToolPanel = new InputNewsCommentToolPanel(QRectF(0, 0, bounds.width(), kToolPanelHeight));
    const double top = m_needHideToolPanel ? bounds.height() : bounds.height() - kToolPanelHeight;
    m_inputPanel = new InputPanel(QRectF(0, top, bounds.width(), bounds.height()), m_newsCommentToolPanel);
    m_inputPanel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    m_inputPanel->setDelegate(this);
    m_inputPanel->setNeedHideToolPanel(m_needHideToolPanel);
    view->addSubview(m_inputPanel);

    m_tapRecognizer = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) { handleSingleFingerEvent(recognizer); });
    m_tapRecognizer->setNumberOfTapsRequired(1);
    m_tapRecognizer->setNumberOfTouchesRequired(1);
    m_tapRecognizer->setDelegate(this);
    view->addGestureRecognizer(m_tapRecognizer);
}

void NewsCommentInputComponent::setPlaceholder(const QString& placeholder)
{
    if (m_newsCommentToolPanel)
        m_newsCommentToolPanel->setPlaceHolder(placeholder);
}

void NewsCommentInputComponent::setText(const QString& text)
{
    if (m_newsCommentToolPanel)
        m_newsCommentToolPanel->setText(text);
}

QString NewsCommentInputComponent::text() const
{
    return m_newsCommentToolPanel ? m_newsCommentToolPanel->textViewNode().textView()->text() : QString();
}

void NewsCommentInputComponent::addObserverForUIKeyboard()
{
    if (!m_inputPanel)
        return;
    // Removed first, so it is never registered twice.
    m_inputPanel->removeObserverForUIKeyboard();
    m_inputPanel->addObserverForUIKeyboard();
}

void NewsCommentInputComponent::removeObserverForUIKeyboard()
{
    if (m_inputPanel)
        m_inputPanel->removeObserverForUIKeyboard();
}

bool NewsCommentInputComponent::isWordCountMoreThanLimit() const
{
    return m_newsCommentToolPanel && m_newsCommentToolPanel->isWordCountMoreThanLimit();
}

void NewsCommentInputComponent::showInputPanel()
{
    if (m_newsCommentToolPanel)
        m_newsCommentToolPanel->showKeyboard();
}

bool NewsCommentInputComponent::isBoardShown() const
{
    return m_inputPanel && m_inputPanel->mainPanel();
}

void NewsCommentInputComponent::hideInputPanel()
{
    if (isBoardShown())
        m_inputPanel->hideMainPanel();
    else if (m_newsCommentToolPanel && m_newsCommentToolPanel->isTextViewEditing())
        m_newsCommentToolPanel->endEditing(true);
}

bool NewsCommentInputComponent::gestureRecognizerShouldBegin(UIGestureRecognizer* /*recognizer*/)
{
    return isBoardShown() || (m_newsCommentToolPanel && m_newsCommentToolPanel->isTextViewEditing());
}

bool NewsCommentInputComponent::gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer* /*recognizer*/,
                                                                              UIGestureRecognizer* /*other*/)
{
    return true;
}

bool NewsCommentInputComponent::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* /*recognizer*/, UITouch* touch)
{
    if (!m_controller || !m_inputPanel || !touch)
        return false;
    return !m_inputPanel->frame().contains(touch->locationInView(m_controller->view()));
}

void NewsCommentInputComponent::handleSingleFingerEvent(UIGestureRecognizer* recognizer)
{
    if (recognizer && recognizer->state() == UIGestureRecognizerState::Recognized)
        hideInputPanel();
}

void NewsCommentInputComponent::chatInputViewTopChange(double offset)
{
    if (delegate)
        delegate->changeViewWithOffset(offset);
}

void NewsCommentInputComponent::chatInputViewSendMsg(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    if (m_newsCommentToolPanel)
        m_newsCommentToolPanel->endEditing(true);
    if (delegate)
        delegate->sendComment(text);
}
