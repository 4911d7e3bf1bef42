#include "backpack/gift/GiftBoxCell.h"

#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/GiftCountText.h"
#include "backpack/gift/ItemIconLoad.h"

#include "ui_framework/image/ImageLoader.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STDocument.h"
#include "richtext/STDocumentView.h"
#include "richtext/STElementAttribute.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

constexpr qreal kGiftBoxLeftWidth = 57;
constexpr qreal kGiftBoxLineWidth = 2.5;
constexpr qreal kGiftBoxVoiceSide = 40;
constexpr qreal kGiftBoxLabelHeight = 19.5;
constexpr qreal kGiftBoxLayoutHeight = 5000;
const QColor kGiftBoxGiftTextColor(0x15, 0x1c, 0x15);

UILabel* addCardLabel(UIView* parent, const QRectF& frame, const QFont& font, const QColor& color,
                  NSTextAlignment alignment = NSTextAlignment::Left)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    parent->addSubview(label);
    return label;
}

UIImage skinImage(const char* name)
{
    return UIImage::imageNamed(QString::fromLatin1(name));
}

// The look a greeting is laid out in when the document brings none.
STElementAttributePtr greetingLook()
{
    auto attribute = std::make_shared<STElementAttribute>();
    attribute->font = UIFont::systemFontOfSize(10);
    attribute->textColor = QColor(0x5b, 0x5b, 0x5b);
    attribute->maximunLineSpacing = 6;
    attribute->minimunLineSpacing = 6;
    return attribute;
}

} // namespace

GiftBoxCell::GiftBoxCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    initSubView();
}

void GiftBoxCell::initSubView()
{
    const qreal rowHeight = frame().height() > 0 ? frame().height() : kBaseHeight;
    m_leftView = new UIView(QRectF(0, 0, kGiftBoxLeftWidth, rowHeight));
    addSubview(m_leftView);
    m_avatarImageView = new UIImageView(QRectF(5, 0, 45, 45));
    m_avatarImageView->layer()->setCornerRadius(2);
    m_avatarImageView->setClipsToBounds(true);
    m_avatarImageView->layer()->setBorderColor(Qt::white);
    m_avatarImageView->layer()->setBorderWidth(1);
    m_avatarImageView->setUserInteractionEnabled(true);
    addSingleTap(m_avatarImageView);
    m_leftView->addSubview(m_avatarImageView);
    const QRectF avatar = m_avatarImageView->frame();
    auto* line = new UIImageView(QRectF(avatar.x() + 21.25, avatar.bottom(), kGiftBoxLineWidth, rowHeight - avatar.bottom()));
    line->setImage(skinImage("giftbox_cell_timerline.png"));
    m_lineImageView = line;
    m_leftView->addSubview(m_lineImageView);
    initCard();
}

void GiftBoxCell::initCard()
{
    const UIImage card = skinImage("giftbox_cell_bg.png");
    m_rightImageView = new UIImageView(card);
    m_rightImageView->setUserInteractionEnabled(true);
    addSubview(m_rightImageView);
    const QSizeF cardSize = m_rightImageView->frame().size();

    m_giftImageView = new UIImageView(QRectF(15, 7, 76, 76));
    m_rightImageView->addSubview(m_giftImageView);
    const QRectF icon = m_giftImageView->frame();
    m_giftNameLabel = addCardLabel(m_rightImageView, QRectF(icon.x(), icon.bottom() + 10, 76, kGiftBoxLabelHeight),
                               UIFont::boldSystemFontOfSize(14), kGiftBoxGiftTextColor, NSTextAlignment::Center);
    m_giftNumLabel = addCardLabel(m_rightImageView, QRectF(icon.x(), m_giftNameLabel->frame().bottom(), 76, kGiftBoxLabelHeight),
                              UIFont::systemFontOfSize(12), kGiftBoxGiftTextColor, NSTextAlignment::Center);
    m_senderNameLabel = addCardLabel(m_rightImageView, QRectF(icon.right() + 10, 15, 75, kGiftBoxLabelHeight),
                                 UIFont::boldSystemFontOfSize(15), QColor(0x3b, 0x3b, 0x3b));
    m_timerLabel = addCardLabel(m_rightImageView, QRectF(cardSize.width() - 16.5 - 55, 15, 55, kGiftBoxLabelHeight),
                            UIFont::boldSystemFontOfSize(11), QColor(0x9b, 0x9b, 0x9b), NSTextAlignment::Right);
    const QRectF sender = m_senderNameLabel->frame();
    m_wishDocumentView = new STDocumentView(QRectF(sender.x(), sender.bottom() + 5, kWishWidth, kWishHeight));
    m_wishDocumentView->setBackgroundColor(Qt::transparent);
    m_rightImageView->addSubview(m_wishDocumentView);

    m_bottomView = new UIView(QRectF(sender.x(), cardSize.height() - 26 - 12, kWishWidth, 26));
    m_bottomView->setBackgroundColor(Qt::transparent);
    m_bottomView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleTopMargin);
    m_rightImageView->addSubview(m_bottomView);
    m_thankButton = addCardButton(QRectF(0, 0, 64, 26), QStringLiteral("GiftBoxCell_btn_title_ThankGift"),
                                  QColor(0x59, 0x9b, 0x1e), Qt::white);
    m_thankButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onThank(); });
    m_returnGiftButton = addCardButton(QRectF(m_thankButton->frame().right() + 9, 0, 64, 26),
                                       QStringLiteral("GiftBoxCell_btn_title_ReturnGift"), QColor(0xf4, 0x7f, 0x64),
                                       QColor(175, 54, 0));
    m_returnGiftButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onReturnGift(); });
}

UIButton* GiftBoxCell::addCardButton(const QRectF& frame, const QString& titleKey, const QColor& normal,
                                     const QColor& highlighted)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundImage(skinImage("giftbox_cell_btn_normal.png"), UIControlStateFlag::Normal);
    button->setBackgroundImage(skinImage("giftbox_cell_btn_touch.png"), UIControlStateFlag::Highlighted);
    button->setTitle(backpackText(titleKey), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(12));
    button->setTitleColor(normal, UIControlStateFlag::Normal);
    button->setTitleColor(highlighted, UIControlStateFlag::Highlighted);
    m_bottomView->addSubview(button);
    return button;
}

void GiftBoxCell::addSingleTap(UIView* view)
{
    auto* tap = new UITapGestureRecognizer();
    tap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            handleSingleFingerEvent(recognizer);
    });
    view->addGestureRecognizer(tap);
}

void GiftBoxCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QSizeF row = frame().size();
    m_leftView->setFrame(QRectF(0, 0, kGiftBoxLeftWidth, row.height()));
    QRectF line = m_lineImageView->frame();
    line.setHeight(m_leftView->frame().height() - m_avatarImageView->frame().bottom());
    m_lineImageView->setFrame(line);
    m_rightImageView->setFrame(QRectF(row.width() - kCardWidth - 9, 0, kCardWidth, row.height() - 15));
}

void GiftBoxCell::showVoiceImageView()
{
    if (!m_voiceView) {
        const QRectF line = m_lineImageView->frame();
        m_voiceView = new UIView(QRectF(line.x() - (kGiftBoxVoiceSide - kGiftBoxLineWidth) / 2, m_avatarImageView->frame().bottom() + 10,
                                        kGiftBoxVoiceSide, kGiftBoxVoiceSide));
        m_voiceView->setBackgroundColor(Qt::transparent);
        addSingleTap(m_voiceView);
        m_leftView->addSubview(m_voiceView);
        auto* background = new UIImageView(QRectF((kGiftBoxVoiceSide - 30.5) / 2, (kGiftBoxVoiceSide - 31) / 2, 30.5, 31));
        background->setImage(skinImage("giftbox_cell_voice_bg.png"));
        m_voiceView->addSubview(background);
        m_voiceImageView = new UIImageView(QRectF((30.5 - 18) / 2, (31 - 16.5) / 2, 18, 16.5));
        m_voiceImageView->setImage(skinImage("giftbox_cell_voice3.png"));
        m_voiceImageView->setAnimationImages(
            {skinImage("giftbox_cell_voice1.png"), skinImage("giftbox_cell_voice2.png"), skinImage("giftbox_cell_voice3.png")});
        m_voiceImageView->setAnimationDuration(1.5);
        background->addSubview(m_voiceImageView);
    }
    m_voiceView->setHidden(false);
}

void GiftBoxCell::setGiftIconURL(const QString& url)
{
    if (m_giftIconLoad)
        m_giftIconLoad->cancel();
    m_giftIconLoad = backpack_gift::loadItemIcon(m_giftImageView, url);
}

void GiftBoxCell::hideVoiceImageView()
{
    if (m_voiceView)
        m_voiceView->setHidden(true);
}

void GiftBoxCell::setGiftNumber(std::int64_t number)
{
    m_giftNumLabel->setAttributedText(backpack_gift::giftCountText(number));
}

void GiftBoxCell::setGiftBoxDocumentView(const std::shared_ptr<STDocument>& document)
{
    m_wishDocumentView->setDocument(document);
    QRectF frame = m_wishDocumentView->frame();
    frame.setHeight(document ? document->size().height() : 0);
    m_wishDocumentView->setFrame(frame);
    m_wishDocumentView->setNeedsLayout();
    m_wishDocumentView->setNeedsDisplay();
}

qreal GiftBoxCell::cellHeightForSTDocument(const std::shared_ptr<STDocument>& document)
{
    if (!document)
        return kBaseHeight;
    if (!document->builder()) {
        document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(kWishWidth, kGiftBoxLayoutHeight)));
        document->setAttribute(greetingLook());
    }
    document->build();
    const qreal over = document->size().height() - kWishHeight;
    return over > 0 ? kBaseHeight + over : kBaseHeight;
}

void GiftBoxCell::handleSingleFingerEvent(UIGestureRecognizer* recognizer)
{
    if (!delegate)
        return;
    if (recognizer->view() == m_avatarImageView)
        delegate->onOpenPersonHomeViewController(qwUid);
    else if (m_voiceView && recognizer->view() == m_voiceView)
        delegate->onPlayAudio(this);
}

void GiftBoxCell::onThank()
{
    if (delegate)
        delegate->onThankGiftAction(qwUid, itemType);
}

void GiftBoxCell::onReturnGift()
{
    if (delegate)
        delegate->onReturnGiftAction(qwUid);
}
