#include "backpack/appmsg/ExistItemMsgCell.h"

#include "backpack/gift/GiftCountText.h"
#include "backpack/gift/ItemIconLoad.h"

#include "ui_framework/image/ImageLoader.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"


#include <limits>

namespace {

constexpr qreal kItemCardInset = 7;
const QColor kItemCardTextColor(94, 80, 67);

QFont itemCardTextFont()
{
    return UIFont::systemFontOfSize(15);
}

QSizeF itemCardTextSize(const QString& text)
{
    return NSStringSizeWithFont(text, itemCardTextFont(),
                                QSizeF(ExistItemMsgCell::kTextWidth, std::numeric_limits<qreal>::max()));
}

UIButton* addItemCardButton(UIView* bar, const QRectF& frame, const char* titleKey, UIControlContentHorizontalAlignment alignment)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(platform::localizedString(QString::fromLatin1(titleKey)), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    button->setTitleColor(Qt::red, UIControlStateFlag::Normal);
    button->setContentHorizontalAlignment(alignment);
    bar->addSubview(button);
    return button;
}

UIImageView* addRoundedImageView(UIView* parent, const QRectF& frame)
{
    auto* view = new UIImageView(frame);
    view->layer()->setCornerRadius(2);
    view->setClipsToBounds(true);
    parent->addSubview(view);
    return view;
}

} // namespace

ExistItemMsgCell::ExistItemMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    initSubView();
}

ExistItemMsgCell::~ExistItemMsgCell()
{
    if (m_itemIconLoad)
        m_itemIconLoad->cancel();
}

void ExistItemMsgCell::initSubView()
{
    const qreal width = frame().width() > 0 ? frame().width() : 320;
    m_bgImageView = new UIImageView(QRectF(kItemCardInset, 5, width - 2 * kItemCardInset, 150));
    m_bgImageView->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_bg.png")));
    m_bgImageView->setUserInteractionEnabled(true);
    addSubview(m_bgImageView);

    m_avatarImageView = addRoundedImageView(m_bgImageView, QRectF(10, 10, 45, 45));
    m_itemImageView = addRoundedImageView(m_bgImageView, QRectF(m_avatarImageView->frame().right() + 50, 3, 65, 65));
    m_itemImageView->setImage(UIImage::imageNamed(QStringLiteral("backpack_default_loading.png")));

    m_itemNumLabel = new UILabel(QRectF(m_itemImageView->frame().right() + 20, m_avatarImageView->frame().y(), 100, 45));
    m_itemNumLabel->setFont(UIFont::systemFontOfSize(15));
    m_itemNumLabel->setTextColor(QColor(0x15, 0x1c, 0x15));
    m_itemNumLabel->setBackgroundColor(Qt::transparent);
    m_bgImageView->addSubview(m_itemNumLabel);

    m_textMsgLabel = new UILabel(QRectF(m_avatarImageView->frame().right() + 10, m_itemImageView->frame().bottom(),
                                        kTextWidth, kTextHeight));
    m_textMsgLabel->setFont(itemCardTextFont());
    m_textMsgLabel->setTextColor(kItemCardTextColor);
    m_textMsgLabel->setNumberOfLines(0);
    m_textMsgLabel->setBackgroundColor(Qt::transparent);
    m_bgImageView->addSubview(m_textMsgLabel);

    const QRectF background = m_bgImageView->frame();
    m_bottomView = new UIView(QRectF(0, background.height() - 38, background.width(), 35));
    m_bottomView->setBackgroundColor(Qt::transparent);
    m_bottomView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    m_bgImageView->addSubview(m_bottomView);
    auto* line = new UIImageView(QRectF(2, 0, m_bottomView->frame().width() - 4, 1));
    line->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_h_line.png")));
    m_bottomView->addSubview(line);
    const qreal half = m_bottomView->frame().width() / 2;
    m_topicButton = addItemCardButton(m_bottomView, QRectF(10, 1, half - 10, 35), "ExistItemMsgCell_btn_title_topic",
                                      UIControlContentHorizontalAlignment::Left);
    m_topicButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onGotoFriendCircle(); });
    m_backpackButton = addItemCardButton(m_bottomView, QRectF(m_topicButton->frame().right(), 1, half - 12, 35),
                                         "ExistItemMsgCell_btn_title_backpack", UIControlContentHorizontalAlignment::Right);
    m_backpackButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onGotoBackpack(); });
}

void ExistItemMsgCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QSizeF size = frame().size();
    m_bgImageView->setFrame(QRectF(kItemCardInset, 5, size.width() - 2 * kItemCardInset, size.height() - 10));
}

void ExistItemMsgCell::setItemNumber(std::int64_t count)
{
    m_itemNumLabel->setAttributedText(backpack_gift::giftCountText(count));
}

void ExistItemMsgCell::fitTextLabel(const QString& text)
{
    QRectF frame = m_textMsgLabel->frame();
    frame.setHeight(itemCardTextSize(text).height());
    m_textMsgLabel->setFrame(frame);
}

void ExistItemMsgCell::setTextMsg(const QString& text)
{
    fitTextLabel(text);
    m_textMsgLabel->setText(text);
}

void ExistItemMsgCell::setTextMsg(const QString& text, const QColor& color, const QString& textForColor)
{
    fitTextLabel(text);
    NSAttributedString attributed(text);
    const qsizetype at = textForColor.isEmpty() ? -1 : text.indexOf(textForColor);
    if (at >= 0)
        attributed.addForegroundColor(color, NSRange{at, textForColor.size()});
    m_textMsgLabel->setAttributedText(attributed);
}

void ExistItemMsgCell::setItemIconURL(const QString& url)
{
    if (m_itemIconLoad)
        m_itemIconLoad->cancel();
    m_itemIconLoad = backpack_gift::loadItemIcon(m_itemImageView, url);
}

qreal ExistItemMsgCell::heightForCellWithText(const QString& text)
{
    const qreal over = itemCardTextSize(text).height() - kTextHeight;
    return over > 0 ? kBaseHeight + over : kBaseHeight;
}

void ExistItemMsgCell::onGotoBackpack()
{
    if (delegate)
        delegate->gotoBackpack();
}

void ExistItemMsgCell::onGotoFriendCircle()
{
    if (delegate)
        delegate->gotoFriendCircle();
}
