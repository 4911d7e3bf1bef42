#include "chat/view/MessageCell.h"

#include "chat/controller/CellHandler.h"
#include "chat/view/ChatContentView.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/category/UIView_Motion.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "message/GroupMsg.h"

#include "public_service/model/PublicSrvMsg.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIMenuController.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {

const QString kCopyAction = QStringLiteral("menuItemCopy:");
const QString kCopyTextAction = QStringLiteral("menuItemCopyText:");
const QString kForwardAction = QStringLiteral("menuItemForward:");
const QString kChangeAction = QStringLiteral("menuItemChange:");
const QString kDeleteAction = QStringLiteral("menuItemDelete:");

} // namespace

MessageCell::MessageCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_chatContentView(new ChatContentView())
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    contentView()->setBackgroundColor(Qt::transparent);
    contentView()->setOpaque(false);
    setUserInteractionEnabled(true);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setClipsToBounds(true);
    m_chatContentView->setClipsToBounds(true);
    addSubview(m_chatContentView);
    m_chatContentView->resendButton()->addAction(UIControlEvent::TouchUpInside,
                                                 [this](UIControl*, UIEvent*) { resendButtonDidClick(); });
    // The actions run from the content view, which the cell owns, so they never outlive it.
    m_chatContentView->tapAction = [this] { tapAction(m_message); };
    m_chatContentView->longPressAction = [this] { longPressDidTirger(m_message); };
    m_chatContentView->avatarClickAction = [this] { runDelegate(&MessageCellDelegate::avatarDidClick); };
}

MessageCell::~MessageCell()
{
    removeMessageObserver(m_message);
}

bool MessageCell::isPublicServiceMessage(const MsgBasePtr& message)
{
    return std::dynamic_pointer_cast<PublicSrvMsg>(message) != nullptr;
}

bool MessageCell::canPerformAction(const QString& action) const
{
    if (action == kCopyAction)
        return m_menuTypeMask & CellHandler::MenuCopy;
    if (action == kCopyTextAction)
        return m_menuTypeMask & CellHandler::MenuCopyText;
    if (action == kForwardAction)
        return m_menuTypeMask & CellHandler::MenuForward;
    if (action == kChangeAction)
        return m_menuTypeMask & CellHandler::MenuChange;
    if (action == kDeleteAction)
        return m_menuTypeMask & CellHandler::MenuDelete;
    return false;
}

void MessageCell::setContentType(quint64 type)
{
    m_chatContentView->setContentType(type);
}

void MessageCell::showMessage(const MsgBasePtr& message)
{
    removeMessageObserver(m_message);
    m_message = message;
    if (!message)
        return;
    addMessageObserver(message);

    willShowMessage(message);

    if (m_delegate) {
        const std::optional<bool> customized =
            m_delegate->setAvatarImageViewCustomized(m_chatContentView->avatarImageView(), message);
        if (customized.has_value() && !*customized)
            applyAvatarAndMerge(message);
    }
    if (message->fromUid != 0)
        setTextWithUid(m_chatContentView->nameLabel(), message->fromUid);

    UIView* bubble = m_chatContentView->longPressView();
    const QSizeF size = bubble->frame().size();
    bubble->setFrame(QRectF(bubble->frame().topLeft(),
                            QSizeF(std::clamp(size.width(), 50.0, 210.0), std::max(size.height(), 44.0))));

    m_chatContentView->setContentAlignment(message->isSendByMe ? 1 : 0);
    m_chatContentView->customLayout();
    m_chatContentView->setFrame(QRectF(0, 0, ChatContentView::layoutWidth(), contentHeight()));

    UIImageView* dot = m_chatContentView->mergeCircleView();
    UIImageView* below = m_chatContentView->lineDownCircleView();
    const double dotBottom = dot->frame().bottom();
    below->setFrame(QRectF(below->frame().x(), dotBottom, below->frame().width(),
                           std::max(0.0, m_chatContentView->frame().height() - dotBottom)));

    onSendStatusChange(message->isSendByMe, message->sendStatus());
    didShowMessage(message);
}

double MessageCell::contentHeight() const
{
    const double bubbleHeight = m_chatContentView->longPressView()->frame().height();
    return bubbleHeight + (m_chatContentView->contentType() == 1 ? 30 : 5) + 20;
}

void MessageCell::applyAvatarAndMerge(const MsgBasePtr& message)
{
    CircleAvatarView* avatar = m_chatContentView->avatarImageView();
    const quint64 merge = message->judgeMerge;
    if (merge <= 1) {
        avatar->setHidden(false);
        setAvatarWithUid(avatar, message->fromUid);
        if (merge == 1) {
            setupContentViewShow(true, true, false);
            setContentType(1);
        } else if (std::dynamic_pointer_cast<GroupMsg>(message)) {
            setupContentViewShow(true, true, true);
            setContentType(1);
        }
        return;
    }
    avatar->setHidden(true);
    setupContentViewShow(false, false, !message->isHaveNext);
    setContentType(0);
}

void MessageCell::setupContentViewShow(bool hideDot, bool hideLineUp, bool hideLineDown)
{
    m_chatContentView->mergeCircleView()->setHidden(hideDot);
    m_chatContentView->lineUpCircleView()->setHidden(hideLineUp);
    m_chatContentView->lineDownCircleView()->setHidden(hideLineDown);
}

void MessageCell::resumeMessageState()
{
    if (m_message)
        onSendStatusChange(m_message->isSendByMe, m_message->sendStatus());
}

void MessageCell::addMessageObserver(const MsgBasePtr& message)
{
    if (!message)
        return;
    // The state may change on any queue; the display follows on the main queue only, and only
    // while this cell is alive.
    const auto follow = followOnMainQueue(this);
    m_sendStatusObservation = message->sendStatusProperty().observe([follow](const qint32& newValue, const qint32& oldValue) {
        follow([newValue, oldValue](MessageCell& cell) { cell.observeSendStatus(newValue, oldValue); });
    });
}

void MessageCell::removeMessageObserver(const MsgBasePtr&)
{
    m_sendStatusObservation.reset();
}

void MessageCell::observeSendStatus(qint32 newValue, qint32 oldValue)
{
    if (newValue != oldValue && m_message)
        onSendStatusChange(m_message->isSendByMe, m_message->sendStatus());
}

void MessageCell::onSendStatusChange(bool isSendByMe, qint32 sendStatus)
{
    UIImageView* spinner = m_chatContentView->rotateImageView();
    UIButton* resend = m_chatContentView->resendButton();
    const bool spinning = isSendByMe && sendStatus != MsgBase::Sent && sendStatus != MsgBase::Failed;
    if (spinning) {
        spinner->setHidden(false);
        startRotate(spinner);
    } else {
        stopRotate(spinner);
        spinner->setHidden(true);
    }
    resend->setHidden(!(isSendByMe && sendStatus == MsgBase::Failed));
}

MessageCell::SendStateDisplay MessageCell::sendStateDisplay() const
{
    if (!m_chatContentView->rotateImageView()->isHidden())
        return SendStateDisplay::Spinner;
    if (!m_chatContentView->resendButton()->isHidden())
        return SendStateDisplay::ResendButton;
    return SendStateDisplay::None;
}

void MessageCell::showMenuWithType(quint64 mask)
{
    QList<std::pair<QString, std::function<void()>>> items;
    for (const CellHandler::MenuItem& item : CellHandler::menuItemsForMask(mask)) {
        std::function<void()> command;
        switch (item.bit) {
        case CellHandler::MenuCopy: command = [this] { menuItemCopy(); }; break;
        case CellHandler::MenuCopyText: command = [this] { menuItemCopyText(); }; break;
        case CellHandler::MenuForward: command = [this] { menuItemForward(); }; break;
        case CellHandler::MenuChange: command = [this] { menuItemChange(); }; break;
        case CellHandler::MenuDelete: command = [this] { menuItemDelete(); }; break;
        }
        items.append({platform::localizedString(item.titleKey), std::move(command)});
    }
    showMenuItems(items);
}

void MessageCell::showMenuItems(const QList<std::pair<QString, std::function<void()>>>& items)
{
    if (items.isEmpty())
        return;
    setContentViewBackgroundImageIsHighlight(true);
    becomeFirstResponder();
    QList<UIMenuItem> menuItems;
    QPointer<MessageCell> guard = this;
    for (const auto& item : items) {
        menuItems.append({item.first, [guard, command = item.second] {
                              if (guard)
                                  command();
                          }});
    }
    UIMenuController& menu = UIMenuController::sharedMenuController();
    menu.setMenuItems(menuItems);
    menu.setTargetRect(m_chatContentView->longPressView()->convertRectToView(m_chatContentView->longPressView()->bounds(), this),
                       this);
    menu.setMenuVisible(true, true);
}

void MessageCell::setContentViewBackgroundImageIsHighlight(bool highlighted)
{
    m_chatContentView->setContentBackgroundHighlighted(highlighted);
}

void MessageCell::runDelegate(void (MessageCellDelegate::*operation)(MessageCell*))
{
    if (m_delegate)
        (m_delegate->*operation)(this);
}

void MessageCell::menuItemCopy()
{
    runDelegate(&MessageCellDelegate::menuItemCopy);
    setContentViewBackgroundImageIsHighlight(false);
}

void MessageCell::menuItemCopyText()
{
    runDelegate(&MessageCellDelegate::menuItemCopyText);
    setContentViewBackgroundImageIsHighlight(false);
}

void MessageCell::menuItemForward()
{
    runDelegate(&MessageCellDelegate::menuItemForward);
    setContentViewBackgroundImageIsHighlight(false);
}

void MessageCell::menuItemDelete()
{
    // The delete may release this cell's row: nothing of the cell is touched after it.
    QPointer<MessageCell> guard = this;
    runDelegate(&MessageCellDelegate::menuItemDelete);
    if (guard)
        setContentViewBackgroundImageIsHighlight(false);
}

void MessageCell::menuItemChange()
{
    runDelegate(&MessageCellDelegate::menuItemChange);
    setContentViewBackgroundImageIsHighlight(false);
}

void MessageCell::resendButtonDidClick()
{
    runDelegate(&MessageCellDelegate::resendMessage);
}

void MessageCell::tapAction(const MsgBasePtr&)
{
    runDelegate(&MessageCellDelegate::actionTapOnChatContentView);
}

void MessageCell::longPressDidTirger(const MsgBasePtr&)
{
    showMenuWithType(m_menuTypeMask);
}
