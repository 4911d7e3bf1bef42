#include "weibo/view/BaseWeiboCell.h"

#include "weibo/view/WeiboCardText.h"

#include "ui_framework/category/UIView_Action.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/category/DateExt.h"

#include "richtext/STChatImageView.h"
#include "richtext/STLinkButton.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr double kCardInset = 5;
constexpr double kAvatarSide = 34;
constexpr double kNameGap = 17;
constexpr double kNameWidth = 150;
constexpr double kNameHeight = 15;
constexpr double kTimeGap = 9;
constexpr double kTimeHeight = 10;
constexpr double kTimeRightMargin = 12;
constexpr double kPersonRowBottom = 44;
const QColor kHighlightColor = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);
const QColor kLinkTitleColor(QStringLiteral("#338cca"));
const QString kLinkTitle = QStringLiteral("网页链接");

} // namespace

BaseWeiboCell::BaseWeiboCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, kDefaultCellWidth, 44));
}

BaseWeiboCell::~BaseWeiboCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

void BaseWeiboCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(QColor(QStringLiteral("#e6e6e6")));

    m_topicBackView = new UIImageView(QRectF());
    m_topicBackView->setImage(UIImage::imageNamed(QStringLiteral("card_bkg.png")).stretchableImageWithLeftCapWidth(34, 24));
    m_topicBackView->setUserInteractionEnabled(true);
    addSubview(m_topicBackView);

    m_faceImageView = new UIImageView(QRectF());
    m_faceImageView->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_faceImageView, [this] { onHomePageClick(); });
    m_topicBackView->addSubview(m_faceImageView);

    m_nameLable = plainLabel(15, weibo_card_text::kTextColor);
    m_topicBackView->addSubview(m_nameLable);

    m_addtimeLable = plainLabel(10, QColor(200, 200, 200));
    m_topicBackView->addSubview(m_addtimeLable);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    m_topicBackView->addSubview(m_documentView);
}

UILabel* BaseWeiboCell::plainLabel(double fontSize, const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

double BaseWeiboCell::drawCellWithData(const QVariant&)
{
    return 0;
}

double BaseWeiboCell::cellHeightForWeiboCell(const QVariant&)
{
    return 0;
}

void BaseWeiboCell::drawTopicBackView()
{
    m_topicBackView->setFrame(QRectF(kCardInset, kCardInset, frame().width() - 2 * kCardInset, 0));
}

void BaseWeiboCell::reSetTopicBackViewFrame(double height)
{
    QRectF card = m_topicBackView->frame();
    card.setHeight(height);
    m_topicBackView->setFrame(card);
}

double BaseWeiboCell::cardWidth() const
{
    return m_topicBackView->frame().width();
}

double BaseWeiboCell::layoutPersonRow(const QString& name, const QString& time)
{
    m_faceImageView->setFrame(QRectF(kContentLeft, kContentLeft, kAvatarSide, kAvatarSide));
    m_faceImageView->layer()->setCornerRadius(2);
    m_faceImageView->setClipsToBounds(true);

    const QRectF avatar = m_faceImageView->frame();
    m_nameLable->setFrame(QRectF(avatar.right() + kNameGap, avatar.top(), kNameWidth, kNameHeight));
    m_nameLable->setText(name);

    const QRectF nameFrame = m_nameLable->frame();
    m_addtimeLable->setFrame(QRectF(nameFrame.left(), nameFrame.bottom() + kTimeGap,
                                    cardWidth() - nameFrame.left() - kTimeRightMargin, kTimeHeight));
    m_addtimeLable->setText(time);
    return kPersonRowBottom;
}

double BaseWeiboCell::layoutPersonRow(const YbQXEntpWeiboV2UserPtr& user, const QString& time)
{
    const YbQXEntpWeiboV2UserPtr shown = user ? user : YbQXEntpWeiboV2User::empty();
    setAvatarWithUid(m_faceImageView, shown->uid, qint64(shown->sysavatar), UIImage::imageNamed(kAvatarPlaceholder));
    return layoutPersonRow(shown->nickname, time);
}

double BaseWeiboCell::layoutDocumentView(const STDocumentPtr& document, double y)
{
    return layoutDocumentView(document, y, weibo_card_text::kTextColor);
}

double BaseWeiboCell::layoutDocumentView(const STDocumentPtr& document, double y, const QColor& color)
{
    const double width = cardWidth() - kContentLeft - weibo_card_text::kTextRightMargin;
    const double height = document ? weibo_card_text::layout(*document, width, color) : 0;
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(kContentLeft, y + weibo_card_text::kTextTop, width,
                                    std::max(height, weibo_card_text::kMinimumTextHeight)));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
    return height;
}

QString BaseWeiboCell::timeText(quint64 seconds, const QString& fromString)
{
    const QString time = DateExt::datestring(QDateTime::fromSecsSinceEpoch(qint64(seconds)));
    return fromString.isNull() ? time : time + QLatin1Char(' ') + fromString;
}

UIView* BaseWeiboCell::viewForElement(const STElementPtr& element)
{
    const auto linkElement = std::dynamic_pointer_cast<STLinkElement>(element);
    if (element && element->kind() == STElement::Kind::Topic) {
        auto* button = new STLinkButton();
        button->setElement(linkElement);
        button->highlightColor = kHighlightColor;
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { topicPushed(button); });
        return button;
    }
    if (element && element->kind() == STElement::Kind::AtFriend) {
        auto* button = new STLinkButton();
        button->setElement(linkElement);
        button->highlightColor = kHighlightColor;
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { atFriendPushed(button); });
        return button;
    }
    if (const auto face = std::dynamic_pointer_cast<STFaceElement>(element)) {
        auto* view = new STChatImageView(QRectF());
        view->setClipsToBounds(true);
        const QImage& still = face->image().firstFrame();
        view->imageView()->setImage(UIImage(still, still.devicePixelRatio()));
        return view;
    }
    if (linkElement && linkElement->kind() == STElement::Kind::Link) {
        auto* button = new STLinkButton();
        button->setElement(linkElement);
        button->layer()->setBorderWidth(0.5);
        button->layer()->setCornerRadius(3);
        button->layer()->setBorderColor(Qt::gray);
        button->cornerRadius = 3;
        button->setTitle(kLinkTitle, UIControlStateFlag::Normal);
        button->setTitleColor(kLinkTitleColor, UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(10));
        button->highlightColor = kHighlightColor;
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { linkPushed(button); });
        return button;
    }
    return nullptr;
}

void BaseWeiboCell::topicPushed(STLinkButton* button)
{
    if (const auto topic = std::dynamic_pointer_cast<STTopicElement>(button->element()); topic && m_delegate)
        m_delegate->topicButtonDidClick(this, topic);
}

void BaseWeiboCell::atFriendPushed(STLinkButton* button)
{
    if (const auto mention = std::dynamic_pointer_cast<STAtFriendElement>(button->element()); mention && m_delegate)
        m_delegate->atFriendButtonDidClick(this, mention);
}

void BaseWeiboCell::linkPushed(STLinkButton* button)
{
    if (button->element() && m_delegate)
        m_delegate->linkButtonDidClick(this, button->element());
}
