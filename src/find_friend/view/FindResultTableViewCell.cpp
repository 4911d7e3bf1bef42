#include "find_friend/view/FindResultTableViewCell.h"

#include "find_friend/view/AttentionButton.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QPainter>

namespace {

const QColor kSignatureColour(0x7a, 0x7a, 0x7a);
const QColor kBottomLineColour(0xd3, 0xd3, 0xd3);
constexpr qreal kAvatarX = 14;
constexpr qreal kAvatarSide = 40;
constexpr qreal kLabelWidth = 150;
constexpr qreal kNameHeight = 15;
constexpr qreal kSignatureHeight = 18;
constexpr qreal kLineHeight = 15;
constexpr qreal kSexMarkSide = 15;
constexpr qreal kSignatureGap = 5;
constexpr qreal kKeywordNameY = 12;
constexpr qreal kConditionalNameY = 8;
constexpr QSizeF kButtonSize{63, 25};
constexpr qreal kButtonX = 245;
constexpr qreal kBottomLineX = 54;

UILabel* makeLabel(qreal fontSize)
{
    auto* label = new UILabel;
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

// A grey line under the name: the signature, the class or the home town.
UILabel* makeDetailLabel()
{
    UILabel* label = makeLabel(12);
    label->setTextColor(kSignatureColour);
    return label;
}

} // namespace

void FindResultTableViewCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    m_avaterView = new CircleAvatarView(QRectF(0, 0, kAvatarSide, kAvatarSide));
    auto* tap = new UITapGestureRecognizer();
    tap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            onAvatarTapped();
    });
    m_avaterView->addGestureRecognizer(tap);
    contentView()->addSubview(m_avaterView);

    m_sexImageView = new UIImageView;
    m_sexImageView->setHidden(true);
    contentView()->addSubview(m_sexImageView);

    m_nameLabel = makeLabel(15);
    contentView()->addSubview(m_nameLabel);
    m_signatureLabel = makeDetailLabel();
    contentView()->addSubview(m_signatureLabel);
    m_classLabel = makeDetailLabel();
    contentView()->addSubview(m_classLabel);
    m_addressLabel = makeDetailLabel();
    contentView()->addSubview(m_addressLabel);

    m_attentionBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_attentionBtn->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_attentionBtn->addTarget(m_attentionBtn, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFollowTapped(); });
    contentView()->addSubview(m_attentionBtn);
    setIsFollow(false);
}

void FindResultTableViewCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    const qreal height = bounds().height();
    m_avaterView->setFrame(QRectF(kAvatarX, (height - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
    const qreal labelX = m_avaterView->frame().right() + 19;
    const bool signatureShown = m_isKeyWordSearchPage && !m_signatureLabel->text().isEmpty();
    m_signatureLabel->setHidden(!signatureShown);
    if (!m_isKeyWordSearchPage)
        m_nameLabel->setFrame(QRectF(labelX, kConditionalNameY, kLabelWidth, kNameHeight));
    else if (signatureShown)
        m_nameLabel->setFrame(QRectF(labelX, kKeywordNameY, kLabelWidth, kNameHeight));
    else
        m_nameLabel->setFrame(QRectF(labelX, (height - kNameHeight) / 2, kLabelWidth, kNameHeight));
    m_signatureLabel->setFrame(
        QRectF(labelX, m_nameLabel->frame().bottom() + kSignatureGap, kLabelWidth, kSignatureHeight));
    m_classLabel->setHidden(m_isKeyWordSearchPage);
    m_addressLabel->setHidden(m_isKeyWordSearchPage);
    m_classLabel->setFrame(QRectF(labelX, m_nameLabel->frame().bottom(), kLabelWidth, kLineHeight));
    m_addressLabel->setFrame(QRectF(labelX, m_classLabel->frame().bottom(), kLabelWidth, kLineHeight));
    const QRectF avatar = m_avaterView->frame();
    m_sexImageView->setFrame(
        QRectF(avatar.right() - kSexMarkSide, avatar.bottom() - kSexMarkSide, kSexMarkSide, kSexMarkSide));
    m_attentionBtn->setFrame(QRectF(QPointF(kButtonX, (height - kButtonSize.height()) / 2), kButtonSize));
}

void FindResultTableViewCell::drawRect(QPainter& painter, const QRectF& rect)
{
    ZqBaseTableViewCell::drawRect(painter, rect);
    painter.fillRect(QRectF(kBottomLineX, bounds().height() - 1, bounds().width() - kBottomLineX, 1), kBottomLineColour);
}

void FindResultTableViewCell::setIsFollow(bool follow)
{
    m_isFollow = follow;
    attention_button::setFollowed(m_attentionBtn, follow);
}

void FindResultTableViewCell::setSexType(qint32 sexType)
{
    m_sexType = sexType;
    const bool marked = sexType == 1 || sexType == 2;
    m_sexImageView->setHidden(!marked);
    m_sexImageView->setImage(marked ? UIImage::imageNamed(sexType == 1 ? QStringLiteral("find_result_boy.png")
                                                                       : QStringLiteral("find_result_girl.png"))
                                    : UIImage());
}

void FindResultTableViewCell::setIsKeyWordSearchPage(bool keyWordSearchPage)
{
    m_isKeyWordSearchPage = keyWordSearchPage;
    setNeedsLayout();
}

void FindResultTableViewCell::onAvatarTapped()
{
    if (m_delegate)
        m_delegate->findResultCellDidClickAvatarWithUid(m_uid);
}

void FindResultTableViewCell::onFollowTapped()
{
    if (m_delegate)
        m_delegate->findResultCellDidFollowWithUid(m_uid);
}
