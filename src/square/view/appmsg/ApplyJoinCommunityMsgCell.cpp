#include "square/view/appmsg/ApplyJoinCommunityMsgCell.h"

#include "square/view/appmsg/LifeDefaultMsgCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "richtext/STDocumentView.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QColor>
#include <QPointer>

#include <algorithm>

namespace {

constexpr double kRequestCardInset = 7;
constexpr double kRequestCardTop = 5;
constexpr double kRequestCardFirstHeight = 116;
const QRectF kRequestAvatarFrame(23.5, 15.5, 48.5, 48.5);
constexpr double kRequestNameGap = 15;
constexpr double kRequestDocumentGap = 8;
constexpr double kRequestBarHeight = 31;
constexpr double kRequestBarBottomGap = 3;
const QColor kRequestWaitingTitleColor(QStringLiteral("#1b85c8"));
const QColor kRequestDecidedTitleColor(Qt::gray);

UIButton* makeRequestBarButton(const QString& title)
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
    button->setTitleColor(kRequestWaitingTitleColor, UIControlStateFlag::Normal);
    button->setTitleColor(kRequestWaitingTitleColor, UIControlStateFlag::Highlighted);
    return button;
}

} // namespace

ApplyJoinCommunityMsgCell::ApplyJoinCommunityMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);

    m_bgImageView = new UIImageView(QRectF(kRequestCardInset, kRequestCardTop, bounds().width() - 2 * kRequestCardInset, kRequestCardFirstHeight));
    m_bgImageView->setImage(UIImage::imageNamed(QStringLiteral("life_square_msg_bg.png")));
    m_bgImageView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_bgImageView);

    m_avatarImageView = new CircleAvatarView(kRequestAvatarFrame);
    m_avatarImageView->layer()->setMasksToBounds(true);
    m_avatarImageView->setUserInteractionEnabled(true);
    const QPointer<ApplyJoinCommunityMsgCell> self(this);
    auto* tap = new UITapGestureRecognizer([self](UIGestureRecognizer* recognizer) {
        if (self && recognizer->state() == UIGestureRecognizerState::Recognized)
            self->handleSingleFingerEvent(recognizer);
    });
    tap->setNumberOfTapsRequired(1);
    m_avatarImageView->addGestureRecognizer(tap);
    m_bgImageView->addSubview(m_avatarImageView);

    m_nameLabel = new UILabel(QRectF(kRequestAvatarFrame.right() + kRequestNameGap, 17.5, 185, 15));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_bgImageView->addSubview(m_nameLabel);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_bgImageView->addSubview(m_documentView);

    const QRectF card = m_bgImageView->bounds();
    m_bottomView = new UIView(QRectF(0, card.height() - kRequestBarBottomGap - kRequestBarHeight, card.width(), kRequestBarHeight));
    m_bottomView->setBackgroundColor(Qt::transparent);
    m_bottomView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    m_bgImageView->addSubview(m_bottomView);

    const QRectF bar = m_bottomView->bounds();
    m_hLineImgView = new UIImageView(QRectF(7, 0, bar.width() - 8, 1));
    m_hLineImgView->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_h_line.png")));
    m_bottomView->addSubview(m_hLineImgView);

    m_vLineImgView = new UIImageView(QRectF(bar.width() / 2, 1, 1, bar.height() - 1));
    m_vLineImgView->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_v_line.png")));
    m_bottomView->addSubview(m_vLineImgView);

    const double dividerHeight = m_vLineImgView->frame().height();
    m_receiveButton = makeRequestBarButton(QStringLiteral("接受"));
    m_receiveButton->setFrame(QRectF(0, 1, bar.width() / 2, dividerHeight));
    m_receiveButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onReceive(); });
    m_bottomView->addSubview(m_receiveButton);

    m_refuseButton = makeRequestBarButton(QStringLiteral("拒绝"));
    m_refuseButton->setFrame(QRectF(m_receiveButton->frame().right(), 1,
                                    (bar.width() - m_vLineImgView->frame().width()) / 2, dividerHeight));
    m_refuseButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onRefuse(); });
    m_bottomView->addSubview(m_refuseButton);
}

ApplyJoinCommunityMsgCell::~ApplyJoinCommunityMsgCell() = default;

double ApplyJoinCommunityMsgCell::cellHeightForSTDocument(const STDocumentPtr& document)
{
    return kMinimumHeight
        + std::max(0.0, LifeDefaultMsgCell::layoutNoticeDocument(document) - LifeDefaultMsgCell::kDocumentFitHeight);
}

QString ApplyJoinCommunityMsgCell::stateStringWithOperateState(qint64 state)
{
    switch (state) {
    case 1:
        return QStringLiteral("已接受");
    case 2:
        return QStringLiteral("已拒绝");
    case 3:
        return QStringLiteral("已处理");
    default:
        return QStringLiteral("");
    }
}

void ApplyJoinCommunityMsgCell::setDocument(const STDocumentPtr& document)
{
    LifeDefaultMsgCell::layoutNoticeDocument(document);
    const QSizeF size = document ? document->size() : QSizeF();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(m_nameLabel->frame().left(), m_nameLabel->frame().bottom() + kRequestDocumentGap,
                                    size.width(), size.height()));
    m_documentView->setNeedsDisplay();
}

void ApplyJoinCommunityMsgCell::setButtonStateWithOperateState(qint64 state)
{
    const QRectF bar = m_bottomView->bounds();
    const double height = m_vLineImgView->frame().height();
    if (state == 0) {
        for (UIButton* button : {m_receiveButton, m_refuseButton}) {
            button->setEnabled(true);
            button->setHidden(false);
            button->setTitleColor(kRequestWaitingTitleColor, UIControlStateFlag::Normal);
            button->setTitleColor(kRequestWaitingTitleColor, UIControlStateFlag::Highlighted);
        }
        m_receiveButton->setTitle(QStringLiteral("接受"), UIControlStateFlag::Normal);
        m_refuseButton->setTitle(QStringLiteral("拒绝"), UIControlStateFlag::Normal);
        m_vLineImgView->setHidden(false);
        m_receiveButton->setFrame(QRectF(0, 1, bar.width() / 2, height));
        m_refuseButton->setFrame(QRectF(bar.width() / 2, 1, bar.width() / 2, height));
    } else if (state >= 1 && state <= 3) {
        m_receiveButton->setEnabled(false);
        m_refuseButton->setEnabled(false);
        m_refuseButton->setHidden(true);
        m_vLineImgView->setHidden(true);
        m_receiveButton->setFrame(QRectF(0, 1, bar.width(), height));
        m_receiveButton->setTitle(stateStringWithOperateState(state), UIControlStateFlag::Normal);
        m_receiveButton->setTitleColor(kRequestDecidedTitleColor, UIControlStateFlag::Normal);
        m_receiveButton->setTitleColor(kRequestDecidedTitleColor, UIControlStateFlag::Highlighted);
    }
}

void ApplyJoinCommunityMsgCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QRectF bounds = this->bounds();
    m_bgImageView->setFrame(QRectF(kRequestCardInset, kRequestCardTop, bounds.width() - 2 * kRequestCardInset, bounds.height() - 2 * kRequestCardTop));
}

void ApplyJoinCommunityMsgCell::onReceive()
{
    if (m_delegate)
        m_delegate->onReceiveWithMsg(m_msg);
}

void ApplyJoinCommunityMsgCell::onRefuse()
{
    if (m_delegate)
        m_delegate->onRefuseWithMsg(m_msg);
}

void ApplyJoinCommunityMsgCell::handleSingleFingerEvent(UIGestureRecognizer* recognizer)
{
    if (m_delegate && recognizer && recognizer->view() == m_avatarImageView)
        m_delegate->onClickAvatarWithUid(m_uid);
}
