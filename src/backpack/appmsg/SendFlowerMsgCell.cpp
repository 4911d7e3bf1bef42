#include "backpack/appmsg/SendFlowerMsgCell.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STDocument.h"
#include "richtext/STElementAttribute.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Bundle.h"

namespace {

constexpr qreal kCardInset = 7;
constexpr qreal kCardTop = 5;
constexpr qreal kCardHeight = 136;
constexpr qreal kBarHeight = 40;
constexpr qreal kBarBottomGap = 3;
constexpr qreal kButtonHeight = 39;
constexpr qreal kLayoutHeight = 5000;

// The look of the message text; the giver's name brings its own colour.
STElementAttributePtr messageTextLook()
{
    auto attribute = std::make_shared<STElementAttribute>();
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(14);
    attribute->font = font;
    attribute->textColor = QColor(144, 137, 129);
    attribute->maximunLineSpacing = 6;
    attribute->minimunLineSpacing = 6;
    return attribute;
}

} // namespace

SendFlowerMsgCell::SendFlowerMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    initSubView();
}

SendFlowerMsgCell::~SendFlowerMsgCell()
{
    m_documentView->setDelegate(nullptr);
}

void SendFlowerMsgCell::initSubView()
{
    const qreal width = frame().width() > 0 ? frame().width() : 320;
    m_bgImageView = new UIImageView(QRectF(kCardInset, kCardTop, width - 2 * kCardInset, kCardHeight));
    m_bgImageView->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_bg.png")));
    m_bgImageView->setUserInteractionEnabled(true);
    addSubview(m_bgImageView);

    m_avatarImageView = new UIImageView(QRectF(10, 19, 50, 50));
    m_avatarImageView->layer()->setCornerRadius(2);
    m_avatarImageView->setClipsToBounds(true);
    m_avatarImageView->setUserInteractionEnabled(true);
    auto* tap = new UITapGestureRecognizer();
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    tap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized && delegate)
            delegate->onOpenPersonHomeViewController(qwUid);
    });
    m_avatarImageView->addGestureRecognizer(tap);
    m_bgImageView->addSubview(m_avatarImageView);

    m_documentView = new STDocumentView();
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setOpaque(false);
    m_documentView->setDelegate(this);
    m_bgImageView->addSubview(m_documentView);

    initBottomView();
}

void SendFlowerMsgCell::initBottomView()
{
    const QRectF card = m_bgImageView->frame();
    m_bottomView = new UIView(QRectF(0, card.height() - kBarBottomGap - kBarHeight, card.width(), kBarHeight));
    m_bottomView->setBackgroundColor(Qt::transparent);
    m_bottomView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    m_bgImageView->addSubview(m_bottomView);

    const qreal barWidth = m_bottomView->frame().width();
    auto* horizontal = new UIImageView(QRectF(2, 0, barWidth - 4, 1));
    horizontal->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_h_line.png")));
    m_bottomView->addSubview(horizontal);
    auto* vertical = new UIImageView(QRectF(barWidth / 2, 1, 1, kButtonHeight));
    vertical->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_v_line.png")));
    m_bottomView->addSubview(vertical);

    m_thankButton = addBarButton(QRectF(0, 1, barWidth / 2, kButtonHeight), QStringLiteral("SendFlowerMsgCell_btn_title_ReturnFlower"),
                                 QColor(0, 129, 255), QColor(21, 81, 143));
    m_thankButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (delegate)
            delegate->onThankFlowerAction(qwUid);
    });
    m_sendFlowerButton = addBarButton(QRectF(m_thankButton->frame().right(), 1, (barWidth - 1) / 2, kButtonHeight),
                                      QStringLiteral("SendFlowerMsgCell_btn_title_SendFlower"), QColor(254, 80, 0),
                                      QColor(175, 54, 0));
    m_sendFlowerButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (delegate)
            delegate->onSendFlowerAction(qwUid);
    });
}

UIButton* SendFlowerMsgCell::addBarButton(const QRectF& frame, const QString& titleKey, const QColor& normal,
                                          const QColor& pressed)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(platform::localizedString(titleKey), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    button->setTitleColor(normal, UIControlStateFlag::Normal);
    button->setTitleColor(pressed, UIControlStateFlag::Highlighted);
    m_bottomView->addSubview(button);
    return button;
}

void SendFlowerMsgCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QSizeF size = frame().size();
    m_bgImageView->setFrame(QRectF(kCardInset, kCardTop, size.width() - 2 * kCardInset, size.height() - 2 * kCardTop));
}

qreal SendFlowerMsgCell::cellHeightForSTDocument(const std::shared_ptr<STDocument>& document)
{
    if (!document)
        return kBaseHeight;
    if (!document->builder()) {
        document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(kTextWidth, kLayoutHeight)));
        document->setAttribute(messageTextLook());
        document->build();
    } else if (!document->frame()) {
        document->build();
    }
    const qreal over = document->size().height() - kTextHeight;
    return over > 0 ? kBaseHeight + over : kBaseHeight;
}

void SendFlowerMsgCell::setSendFlowerDocumentView(const std::shared_ptr<STDocument>& document)
{
    // A row drawn before it was measured lays its text out here, the same way.
    if (document && !document->frame())
        cellHeightForSTDocument(document);
    const QRectF avatar = m_avatarImageView->frame();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(QPointF(avatar.right() + 5, avatar.top() - 2), document ? document->size() : QSizeF()));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
}
