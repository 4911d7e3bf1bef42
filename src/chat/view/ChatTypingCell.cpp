#include "chat/view/ChatTypingCell.h"

#include "uikit/UIImageView.h"

ChatTypingCell::ChatTypingCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_typingView(new UIImageView(QRectF(10, 14, 74, 42)))
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    contentView()->setBackgroundColor(Qt::transparent);
    m_typingView->setAnimationImages({UIImage::imageNamed(QStringLiteral("chat_typing1.png")),
                                      UIImage::imageNamed(QStringLiteral("chat_typing2.png")),
                                      UIImage::imageNamed(QStringLiteral("chat_typing3.png"))});
    m_typingView->setImage(UIImage::imageNamed(QStringLiteral("chat_typing1.png")));
    m_typingView->setAnimationDuration(1.5);
    contentView()->addSubview(m_typingView);
}

void ChatTypingCell::startAnimating()
{
    m_typingView->startAnimating();
}
