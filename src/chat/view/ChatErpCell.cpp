#include "chat/view/ChatErpCell.h"

#include "message/ChatMsg.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr double kCardX = 10;
constexpr double kCardY = 8;
constexpr double kCardWidth = 300;
// Below the text: the title, the split line and the buttons.
constexpr double kCardChrome = 89;
constexpr double kRowMargin = 16;

std::shared_ptr<MessageContentErp> erpOf(const MsgBasePtr& message)
{
    if (!std::dynamic_pointer_cast<ChatMsg>(message))
        return nullptr;
    return std::dynamic_pointer_cast<MessageContentErp>(message->content);
}

QSizeF contentTextSize(const QString& text)
{
    return NSStringSizeWithFont(text, UIFont::systemFontOfSize(14), QSizeF(ChatErpCell::kTextWidth, -1),
                                NSLineBreakMode::ByWordWrapping);
}

} // namespace

double ChatErpCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentErp> record = erpOf(message);
    if (!record)
        return 0;
    if (record->cellHeight() > 0 && !record->needRecalculateHeight())
        return record->cellHeight();
    const double height = contentTextSize(record->contentMsg).height() + kCardChrome + kRowMargin;
    record->setCellHeight(height);
    record->setNeedRecalculateHeight(false);
    return height;
}

std::optional<ChatErpCell::Action> ChatErpCell::actionFor(qint64 type, qint64 status)
{
    if (type == 0) {
        switch (status) {
        case 0: return Action{QStringLiteral("结单"), true};
        case 1: return Action{QStringLiteral("已结单"), false};
        case 2: return Action{QStringLiteral("已返工"), false};
        case 4: return Action{QStringLiteral("接受延单"), true};
        case 5: return Action{QStringLiteral("已接受延单"), false};
        case 6: return Action{QStringLiteral("已拒绝延单"), false};
        default: return std::nullopt;
        }
    }
    if (type == 1) {
        switch (status) {
        case 0: return Action{QStringLiteral("接单"), true};
        case 1: return Action{QStringLiteral("已接单"), false};
        case 2: return Action{QStringLiteral("已拒单"), false};
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

ChatErpCell::ChatErpCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    initSubViews();
}

ChatErpCell::~ChatErpCell()
{
    setRecord(nullptr);
}

void ChatErpCell::initSubViews()
{
    m_erpContentView = new UIView(QRectF(kCardX, kCardY, kCardWidth, 80));
    m_erpContentView->setBackgroundColor(Qt::transparent);
    m_erpContentView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_erpContentView);

    m_backgroundImageView = new UIImageView(m_erpContentView->bounds());
    m_backgroundImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleHeight);
    m_backgroundImageView->setContentMode(UIViewContentMode::ScaleToFill);
    m_backgroundImageView->setUserInteractionEnabled(true);
    m_backgroundImageView->setImage(
        UIImage::imageNamed(QStringLiteral("chat_erp_card_bkg.png")).stretchableImageWithLeftCapWidth(34, 34));

    m_titleLabel = new UILabel(QRectF(12, 7, kTextWidth, 30));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextColor(Qt::gray);
    m_titleLabel->setFont(UIFont::systemFontOfSize(14));

    m_contentLabel = new UILabel(QRectF(12, 37, kTextWidth, 300));
    m_contentLabel->setTextColor(QColor(78, 62, 48));
    m_contentLabel->setOpaque(true);
    m_contentLabel->setFont(UIFont::systemFontOfSize(14));
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_contentLabel->setNumberOfLines(0);

    m_splitlineImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_erp_splitline.png")));
    m_splitlineImageView->setFrame(QRectF(0, 37, kCardWidth, 1));
    m_splitlineImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);

    m_leftButton = new UIButton(UIButtonType::Custom);
    m_leftButton->setFrame(QRectF(12, 38, 100, 42));
    m_leftButton->setTitleColor(QColor(0, 126, 255), UIControlStateFlag::Normal);
    m_leftButton->setTitleColor(Qt::gray, UIControlStateFlag::Highlighted);
    m_leftButton->setTitleColor(Qt::gray, UIControlStateFlag::Disabled);
    m_leftButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_leftButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_leftButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->acceptErpDidClick(this);
    });

    m_rightButton = new UIButton(UIButtonType::Custom);
    m_rightButton->setFrame(QRectF(180, 38, 100, 42));
    m_rightButton->setTitle(kDetailTitle, UIControlStateFlag::Normal);
    m_rightButton->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    m_rightButton->setTitleColor(Qt::gray, UIControlStateFlag::Highlighted);
    m_rightButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_rightButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Right);
    m_rightButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->erpDetailDidClick(this);
    });

    m_arrowImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_erp_arrow.png")));

    for (UIView* view : std::initializer_list<UIView*>{m_backgroundImageView, m_titleLabel, m_contentLabel, m_splitlineImageView,
                                                      m_leftButton, m_rightButton, m_arrowImageView})
        m_erpContentView->addSubview(view);
}

void ChatErpCell::setMsg(const MsgBasePtr& message)
{
    // Anything but a work order (a caller's error) leaves the card empty.
    setRecord(erpOf(message));
    m_titleLabel->setText(m_record ? m_record->tasktitle : QString());
    m_contentLabel->setText(m_record ? m_record->contentMsg : QString());
    if (m_record)
        updateLeftButton(*m_record);
    else
        m_leftButton->setHidden(true);
    setNeedsLayout();
}

void ChatErpCell::setRecord(std::shared_ptr<MessageContentErp> record)
{
    m_requestingObservation = {};
    m_record = std::move(record);
    if (!m_record)
        return;
    // The request state changes on whichever queue runs the request; the button on the main one.
    const QPointer<ChatErpCell> guard(this);
    const std::weak_ptr<MessageContentErp> watched = m_record;
    m_requestingObservation = m_record->isRequesting.observe([guard, watched](const bool& requesting, const bool&) {
        LOG_INFO("isRequesting %d", requesting);
        platform::DispatchQueue::main()->async([guard, watched, requesting] {
            if (guard && guard->m_record && guard->m_record == watched.lock())
                guard->m_leftButton->setEnabled(!requesting);
        });
    });
}

void ChatErpCell::updateLeftButton(const MessageContentErp& record)
{
    const std::optional<Action> action = actionFor(record.type, record.status);
    m_leftButton->setHidden(!action);
    if (!action)
        return;
    m_leftButton->setTitle(action->title, UIControlStateFlag::Normal);
    m_leftButton->setEnabled(action->enabled);
}

void ChatErpCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QSizeF fitting = contentTextSize(m_contentLabel->text());
    const double textHeight = std::ceil(fitting.height()) + 5;
    m_contentLabel->setFrame(QRectF(m_contentLabel->frame().topLeft(), QSizeF(std::ceil(fitting.width()), textHeight)));
    m_erpContentView->setFrame(QRectF(kCardX, kCardY, kCardWidth, textHeight + kCardChrome));
    m_backgroundImageView->setFrame(m_erpContentView->bounds());
    const double y = textHeight + 47;
    m_splitlineImageView->setFrame(QRectF(4, y - 1, 292, 1));
    m_leftButton->setFrame(QRectF(12, y - 2, 100, 42));
    m_rightButton->setFrame(QRectF(175, y - 2, 100, 42));
    m_arrowImageView->setFrame(QRectF(275, y + 11, 16, 16));
}
