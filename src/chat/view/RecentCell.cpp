#include "chat/view/RecentCell.h"

#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "message/MsgBase.h"
#include "richtext/SmileyLabel.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

namespace {

const QColor kNameColor(94, 80, 67);
const QColor kTimeColor(144, 127, 111);
const QColor kContentColor(126, 110, 96);
constexpr qreal kBadgeTop = 10;

// The badge's centre from the cell's left edge: wider numbers move left.
qreal badgeCentreX(quint64 count)
{
    if (count >= 100)
        return 52;
    if (count >= 10)
        return 55;
    return 58;
}

template<typename Label = UILabel>
Label* makeLabel(const QFont& font, const QColor& color, NSTextAlignment alignment)
{
    auto* label = new Label;
    label->setFont(font);
    label->setTextColor(color);
    label->setHighlightedTextColor(Qt::white);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    label->setText(QStringLiteral(""));
    return label;
}

} // namespace

RecentCell::RecentCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : SwipeTableViewCell(style, reuseIdentifier)
{
    auto* selected = new UIView;
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    UIView* content = contentView();
    m_avatar = new CircleAvatarView(QRectF(10, 7.25, 50, 50));
    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            avatarDidClick();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    m_avatar->addGestureRecognizer(tap);
    content->addSubview(m_avatar);

    m_shieldStatus = new UIImageView(QRectF(35, 35, 15, 15));
    m_avatar->addSubview(m_shieldStatus);

    m_nameLabel = makeLabel(UIFont::boldSystemFontOfSize(15), kNameColor, NSTextAlignment::Left);
    content->addSubview(m_nameLabel);
    m_ivAuth = new UIImageView;
    content->addSubview(m_ivAuth);
    m_timeLabel = makeLabel(UIFont::systemFontOfSize(12), kTimeColor, NSTextAlignment::Right);
    content->addSubview(m_timeLabel);
    // The summary names a smiley by its code ("[笑花]"): it shows the smiley's picture, as the
    // chat does.
    m_contentLabel = makeLabel<SmileyLabel>(UIFont::systemFontOfSize(14), kContentColor, NSTextAlignment::Left);
    m_contentLabel->setNumberOfLines(1);
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_contentLabel->setUserInteractionEnabled(false);
    content->addSubview(m_contentLabel);
    m_messageStatusView = new UIImageView;
    content->addSubview(m_messageStatusView);

    m_extraButton = new UIButton(UIButtonType::Custom);
    m_extraButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("chat_stick.png")), UIControlStateFlag::Normal);
    m_extraButton->setHidden(true);
    content->addSubview(m_extraButton);

    m_redDot = new UIImageView(QRectF(53, 5, 10, 10));
    m_redDot->setImage(UIImage::imageNamed(QStringLiteral("chat_view_red_dot.png")));
    m_redDot->setHidden(true);
    content->addSubview(m_redDot);

    m_badgeView = new BadgeView(content, BadgeViewAlignment::TopLeft);
    m_badgeView->setBadgePositionAdjustment(QPointF(badgeCentreX(1), kBadgeTop));
    ::setNotifyNum(m_badgeView, 0);
}

RecentCell::~RecentCell() = default;

void RecentCell::setNotifyNum(quint64 count)
{
    // At 0 the badge hides where it stands.
    if (count > 0)
        m_badgeView->setBadgePositionAdjustment(QPointF(badgeCentreX(count), kBadgeTop));
    ::setNotifyNum(m_badgeView, qint64(std::min<quint64>(count, std::numeric_limits<qint64>::max())));
    m_badgeView->setNeedsLayout();
    m_badgeView->layoutIfNeeded();
}

quint64 RecentCell::setupMessageStatus(qint32 sendStatus)
{
    // Only a message on its way or one that failed has an icon: a row with no message to follow
    // (state 0, as a row is made) or a sent one shows none, so no row is drawn as sending forever.
    if (sendStatus == MsgBase::Sending)
        return StatusSending;
    if (sendStatus == MsgBase::Failed)
        return StatusFailed;
    return StatusNone;
}

void RecentCell::showRecentInfo(const RecentInfoPtr& row)
{
    m_sendStatusObservation.reset();
    m_timeObservation.reset();
    m_recentInfo = row;
    m_messageStatus = row ? setupMessageStatus(row->sendStatus) : StatusNone;
    updateMessageStatusView();
    if (!row)
        return;
    // The row changes on any thread; the cell follows it on the main queue, and only while it
    // still shows that row (a reused cell has moved on).
    const QPointer<RecentCell> cell(this);
    const std::weak_ptr<RecentInfo> weakRow = row;
    const auto stillShows = [cell, weakRow] {
        return cell && cell->m_recentInfo && cell->m_recentInfo == weakRow.lock();
    };
    m_sendStatusObservation = row->sendStatus.observe([cell, stillShows](const qint32& now, const qint32& before) {
        if (now == before)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [cell, stillShows, now] {
            if (stillShows())
                cell->sendStatusChanged(now);
        });
    });
    m_timeObservation = row->dwTime.observe([cell, stillShows](const quint32& now, const quint32& before) {
        if (now == before)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [cell, stillShows] {
            if (stillShows())
                cell->timeChanged();
        });
    });
}

void RecentCell::sendStatusChanged(qint32 sendStatus)
{
    m_messageStatus = setupMessageStatus(sendStatus);
    updateMessageStatusView();
}

void RecentCell::timeChanged()
{
    if (m_delegate)
        m_delegate->recentTimeDidChange(this);
}

void RecentCell::setHighlighted(bool highlighted, bool animated)
{
    SwipeTableViewCell::setHighlighted(highlighted, animated);
    for (UILabel* label : {m_nameLabel, m_timeLabel, m_contentLabel})
        label->setHighlighted(highlighted || isSelected());
    updateMessageStatusView();
}

void RecentCell::updateMessageStatusView()
{
    const qreal width = contentView()->bounds().width();
    if (m_messageStatus == StatusNone) {
        m_messageStatusView->setFrame(QRectF(70, 37.25, 0, 0));
        m_messageStatusView->setImage(UIImage());
        m_contentLabel->setFrame(QRectF(70, 32.25, width - 113, 24.25));
        return;
    }
    m_messageStatusView->setFrame(QRectF(70, 37.25, 20, 20));
    m_contentLabel->setFrame(QRectF(100, 32.25, width - 143, 24.25));
    QString image = QStringLiteral("MessageSendFail.png");
    if (m_messageStatus == StatusSending)
        image = isHighlighted() ? QStringLiteral("MessageSending_highlighted.png") : QStringLiteral("MessageSending.png");
    m_messageStatusView->setImage(UIImage::imageNamed(image));
}

void RecentCell::resetIVAuthFrameWithUserName(const QString& name, const UIImage& image)
{
    const qreal width = contentView()->bounds().width();
    const qreal timeWidth = NSStringSizeWithFont(m_timeLabel->text(), m_timeLabel->font()).width();
    const qreal room = width - (timeWidth + 16 + 20 + 50);
    const qreal imageWidth = image.isNull() ? 0 : image.size().width();
    const qreal labelWidth = image.isNull() ? room : room - imageWidth - 2;
    m_nameLabel->setFrame(QRectF(70, 6.75, labelWidth, 19));
    if (image.isNull())
        return;
    const qreal nameWidth = std::min(NSStringSizeWithFont(name, m_nameLabel->font()).width(), std::max<qreal>(labelWidth, 0));
    m_ivAuth->setFrame(QRectF(70 + nameWidth + 2, 6.75 + 2, image.size().width(), image.size().height()));
}

void RecentCell::layoutSubviews()
{
    SwipeTableViewCell::layoutSubviews();
    const qreal width = contentView()->bounds().width();
    const qreal timeWidth = NSStringSizeWithFont(m_timeLabel->text(), m_timeLabel->font()).width();
    m_timeLabel->setFrame(QRectF(width - 16 - timeWidth, 7.25, timeWidth, 19));
    // The name and the verification badge follow the current text and picture each time.
    resetIVAuthFrameWithUserName(m_nameLabel->text(), m_ivAuth->image());
    m_extraButton->setFrame(QRectF(width - 33, 37.25, 16, 16));
    updateMessageStatusView();
}

void RecentCell::avatarDidClick()
{
    if (m_delegate && m_recentInfo)
        m_delegate->userfaceDidClickWithIndexPath(m_recentInfo);
    if (m_delegate && m_qwUid != 0)
        m_delegate->userfaceDidClickWithUid(m_qwUid);
    // The subscription folder's row opens the folder as a tap on the row does.
    UITableView* table = containingTableView();
    if (!table || !m_recentInfo || m_recentInfo->dwType != RecentInfo::PublicServiceRow
        || m_nameLabel->text() != QStringLiteral("订阅号"))
        return;
    const NSIndexPath path = table->indexPathForCell(this);
    if (!path.isValid())
        return;
    table->selectRowAtIndexPath(path, false, UITableViewScrollPosition::None);
    if (UITableViewDelegate* delegate = table->delegate())
        delegate->didSelectRowAtIndexPath(table, path);
}
