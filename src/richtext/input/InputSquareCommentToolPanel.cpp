#include "richtext/input/InputSquareCommentToolPanel.h"

#include "richtext/input/ChatInputViewDelegate.h"

#include "ui_framework/view/BadgeView.h"
#include "uikit/UIButton.h"
#include "uikit/UITextView.h"

namespace {

// A photo count on a button's top-right corner, moved in by the offset; empty for none.
BadgeView* makePhotoBadge(UIButton* button, const QPointF& adjustment)
{
    auto* badge = new BadgeView(button, BadgeViewAlignment::TopRight);
    badge->setBadgePositionAdjustment(adjustment);
    badge->setBadgeText(QString());
    badge->setHidden(true);
    return badge;
}

void showPhotoCount(BadgeView* badge, quint64 count)
{
    if (!badge)
        return;
    badge->setBadgeText(count > 0 ? QString::number(count) : QString());
    badge->setHidden(count == 0);
}

} // namespace

InputSquareCommentToolPanel::InputSquareCommentToolPanel(const QRectF& frame, bool isFirstLevel)
    : InputCommentToolPanel(frame), m_isFirstLevel(isFirstLevel), m_maxWordCount(isFirstLevel ? 5000 : 140)
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    makeTextField(QRectF(5, 6, width - 78, height - 12));
    const QRectF field = textViewNode().textView()->frame();
    makeSmileyButton(QRectF(field.right(), (height - 44) / 2, 39, 44), true);
    makeWordCounter(QRectF(width - 83, 5, 81, 20));

    m_moreFunctionNode = std::make_unique<InputToolMoreFunctionNode>();
    UIButton* more = m_moreFunctionNode->moreFunctionButton();
    const QRectF smiley = smileyNode().smileyButton()->frame();
    more->setFrame(QRectF(smiley.right(), smiley.top(), 39, 44));
    more->setImageEdgeInsets(UIEdgeInsets{0, -2.5, 0, 2.5});
    more->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickMoreFunctionButton(); });
    const unsigned items = isFirstLevel ? InputMoreFunctionMainPanel::TakePhoto | InputMoreFunctionMainPanel::SelectPhoto
                                              | InputMoreFunctionMainPanel::AtFriend
                                        : InputMoreFunctionMainPanel::AtFriend;
    auto* board = new InputMoreFunctionMainPanel(QRectF(0, height, width, 216), items);
    board->setDelegate(this);
    m_moreFunctionNode->setMainPanel(board);
    addSubview(more);

    m_moreFunctionBadgeView = makePhotoBadge(more, QPointF(-15, 10));
    if (InputMoreFunctionNode* selectPhoto = board->getMoreFunctionNodeWithType(InputMoreFunctionMainPanel::SelectPhoto))
        m_selectPhotoBadgeView = makePhotoBadge(selectPhoto->moreFunctionNodeButton(), QPointF(-10, 10));
}

InputSquareCommentToolPanel::~InputSquareCommentToolPanel()
{
    if (InputMoreFunctionMainPanel* board = moreFunctionBoard())
        board->setDelegate(nullptr);
}

InputMoreFunctionMainPanel* InputSquareCommentToolPanel::moreFunctionBoard() const
{
    return m_moreFunctionNode ? static_cast<InputMoreFunctionMainPanel*>(m_moreFunctionNode->mainPanel()) : nullptr;
}

void InputSquareCommentToolPanel::addText(const QString& text)
{
    GrowingTextView* field = textViewNode().textView();
    field->setText(field->text() + text);
}

void InputSquareCommentToolPanel::setSelectPhotoCount(quint64 count)
{
    showPhotoCount(m_moreFunctionBadgeView, count);
    showPhotoCount(m_selectPhotoBadgeView, count);
}

void InputSquareCommentToolPanel::changeEnablesReturnKeyAutomatically(bool enables)
{
    textViewNode().textView()->internalTextView()->setEnablesReturnKeyAutomatically(enables);
}

void InputSquareCommentToolPanel::onClickMoreFunctionButton()
{
    openBoard(*m_moreFunctionNode);
}

bool InputSquareCommentToolPanel::shouldChangeTextInRange(GrowingTextView* view, NSRange range, const QString& replacement)
{
    return !m_squareCommentDelegate || m_squareCommentDelegate->shouldChangeTextInRange(view, range, replacement);
}

void InputSquareCommentToolPanel::onClickMoreFunctionButtonWithType(unsigned type)
{
    ChatInputViewDelegate* target = delegate();
    if (!target)
        return;
    switch (type) {
    case InputMoreFunctionMainPanel::AtFriend:
        target->chatInputViewAtFriend();
        break;
    case InputMoreFunctionMainPanel::SelectPhoto:
        target->chatInputViewPickPic();
        break;
    case InputMoreFunctionMainPanel::TakePhoto:
        target->chatInputViewTakePic();
        break;
    default:
        break;
    }
}

InputNewsCommentToolPanel::InputNewsCommentToolPanel(const QRectF& frame) : InputCommentToolPanel(frame)
{
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    makeTextField(QRectF(5, 6, width - 54, height - 12));
    const QRectF field = textViewNode().textView()->frame();
    makeSmileyButton(QRectF(field.right() + 5, (height - 44) / 2, 44, 44), false);
    makeWordCounter(QRectF(width - 54, 5, 52, 20));
}
