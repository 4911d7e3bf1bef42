#include "weibo/view/TextWeiboCell.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/view/WeiboCardText.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UILongPressGestureRecognizer.h"

#include <algorithm>

namespace {

const QColor kReadColor(144, 127, 111);
const QColor kCountColor(160, 157, 154);
constexpr double kPlateHeight = 75;
constexpr double kBadgeSide = 50;
constexpr double kBarHeight = 36;
constexpr double kButtonHeight = 35;
constexpr double kIconSide = 14;
constexpr double kLabelWidth = 50;

UIButton* makeBarButton(const QString& highlightedBackground)
{
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    // One flat colour: held at the display's density, it shows the same at any size.
    button->setBackgroundImage(UIImage::imageNamedAtDisplayDensity(highlightedBackground), UIControlStateFlag::Highlighted);
    return button;
}

} // namespace

void TextWeiboCell::initSubViews()
{
    BaseWeiboCell::initSubViews();
    UIImageView* card = topicBackView();

    // Drawn at about its own size in points (stretched five points wider), the grade's plate needs
    // no more pixels than the display has there.
    m_topicSpecialBk = new UIImageView(UIImage::imageNamedAtDisplayDensity(QStringLiteral("card_bkg_special.png")));
    m_topicSpecialBk->setFrame(QRectF());
    m_topicSpecialBk->setUserInteractionEnabled(true);
    card->insertSubviewBelow(m_topicSpecialBk, faceImageView());

    m_honorImageView = new UIImageView(QRectF());
    m_honorImageView->setUserInteractionEnabled(true);
    card->addSubview(m_honorImageView);

    // Never shown: reports go through other screens. Hidden as well as frameless, since a
    // button draws its image beyond an empty frame.
    m_reportBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_reportBtn->setHidden(true);
    m_reportBtn->setImage(UIImage::imageNamed(QStringLiteral("card_triangle.png")), UIControlStateFlag::Normal);
    m_reportBtn->setImage(UIImage::imageNamed(QStringLiteral("card_triangle_sel.png")), UIControlStateFlag::Highlighted);
    m_reportBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onReportClick(); });
    card->addSubview(m_reportBtn);

    m_readLable = plainLabel(12, kReadColor);
    card->addSubview(m_readLable);

    // The bar keeps its whole picture: decoded at one pixel a point and stretched, its one-pixel
    // separators would fade to a third of their contrast.
    m_bottomBackView = new UIImageView(UIImage::imageNamed(QStringLiteral("card_bottom_bkg.png")));
    m_bottomBackView->setFrame(QRectF());
    m_bottomBackView->setUserInteractionEnabled(true);
    card->addSubview(m_bottomBackView);

    m_bottomPartlineFirst = new UIImageView(QRectF());
    m_bottomBackView->addSubview(m_bottomPartlineFirst);
    m_bottomPartlineSecond = new UIImageView(QRectF());
    m_bottomBackView->addSubview(m_bottomPartlineSecond);

    m_forwardsBtn = makeBarButton(QStringLiteral("card_bottom_touch_left.png"));
    m_forwardsBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onForwardClick(); });
    m_bottomBackView->addSubview(m_forwardsBtn);
    m_forwardsImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("card_forward.png")));
    m_bottomBackView->addSubview(m_forwardsImageView);
    m_forwardsLable = plainLabel(12, kCountColor);
    m_bottomBackView->addSubview(m_forwardsLable);

    m_replaysBtn = makeBarButton(QStringLiteral("card_bottom_touch_center.png"));
    m_replaysBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onReplayClick(); });
    m_bottomBackView->addSubview(m_replaysBtn);
    m_replaysImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("card_critic_normal.png")));
    m_bottomBackView->addSubview(m_replaysImageView);
    m_replaysLable = plainLabel(12, kCountColor);
    m_bottomBackView->addSubview(m_replaysLable);

    m_praiseBtn = makeBarButton(QStringLiteral("card_bottom_touch_right.png"));
    m_praiseBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { addOrDelPraiseClick(); });
    m_bottomBackView->addSubview(m_praiseBtn);
    m_praiseImageView = new UIImageView(QRectF());
    m_bottomBackView->addSubview(m_praiseImageView);
    m_praiseLable = plainLabel(12, kCountColor);
    m_bottomBackView->addSubview(m_praiseLable);
}

double TextWeiboCell::drawCellWithData(const QVariant& data)
{
    setWeiboTopic(data.value<YbQXEntpWeiboV2TopicPtr>());
    drawTopicBackView();
    double y = drawpersonInfoPart();
    y = drawContentPart(y);
    y = drawBottomPart(y);
    reSetTopicBackViewFrame(y);
    return y;
}

double TextWeiboCell::cellHeightForWeiboCell(const QVariant& data)
{
    return drawCellWithData(data) + 5;
}

double TextWeiboCell::drawpersonInfoPart()
{
    const YbQXEntpWeiboV2TopicPtr& topic = m_weiboTopic;
    const YbQXEntpWeiboV2UserPtr user = topic && topic->user ? topic->user : YbQXEntpWeiboV2User::empty();
    const QString time = timeText(topic ? topic->post_time : 0, topic ? topic->from_string : QString());
    double bottom = 0;
    if (topic && topic->tid != 0) {
        bottom = layoutPersonRow(user, time);
    } else {
        // A post still on its way shows my own avatar.
        setAvatarWithUid(faceImageView(), CurUserInfo::instance().qwUid(), avatar_with_uid::kUnknownSysAvatar,
                         UIImage::imageNamed(kAvatarPlaceholder));
        bottom = layoutPersonRow(user->nickname, time);
    }

    const double width = cardWidth();
    if (topic && topic->praises >= kSilverPraises) {
        m_topicSpecialBk->setFrame(QRectF(2.5, 2.1, width - 4.9, kPlateHeight));
        m_honorImageView->setFrame(QRectF(width - 72, 1, kBadgeSide, kBadgeSide));
    } else {
        m_topicSpecialBk->setFrame(QRectF());
        m_honorImageView->setFrame(QRectF());
    }
    showHonorImageView();
    return bottom;
}

void TextWeiboCell::showHonorImageView()
{
    const qint64 praises = m_weiboTopic ? m_weiboTopic->praises : 0;
    if (praises >= kDiamondPraises)
        m_honorImageView->setImage(UIImage::imageNamed(QStringLiteral("card_diamond.png")));
    else if (praises >= kGoldPraises)
        m_honorImageView->setImage(UIImage::imageNamed(QStringLiteral("card_gold.png")));
    else if (praises >= kSilverPraises)
        m_honorImageView->setImage(UIImage::imageNamed(QStringLiteral("card_silver.png")));
}

double TextWeiboCell::drawContentPart(double y)
{
    // One long press per card, however often it is drawn in the detail page.
    if (m_cellLocation == Detail && !m_longPress) {
        m_longPress = new UILongPressGestureRecognizer([this](UIGestureRecognizer* recognizer) { onLongPress(recognizer); });
        m_longPress->setMinimumPressDuration(1);
        documentView()->addGestureRecognizer(m_longPress);
    }
    STDocumentPtr document;
    if (m_weiboTopic && m_cellLocation == Detail && m_weiboTopic->isLongArticle())
        document = weibo_card_text::documentOfText(m_weiboTopic->article, false);
    else if (m_weiboTopic)
        document = m_weiboTopic->document;
    layoutDocumentView(document, y);
    return y + weibo_card_text::kTextTop + documentView()->frame().height();
}

double TextWeiboCell::drawBottomPart(double y)
{
    const qint64 glances = m_weiboTopic ? m_weiboTopic->glances : 0;
    if (glances >= 1) {
        m_readLable->setFrame(QRectF(kContentLeft, y + 6, cardWidth() - kContentLeft - weibo_card_text::kTextRightMargin, 13));
        m_readLable->setText(WeiboInterfaceInstance::getGlancesStringNumber(quint64(glances)));
        y += 19;
    } else {
        m_readLable->setFrame(QRectF());
    }
    y += 4;
    if (m_cellLocation == Detail) {
        // The detail page has its own action bar. Hidden as well: its icons draw beyond an
        // empty frame.
        m_bottomBackView->setFrame(QRectF());
        m_bottomBackView->setHidden(true);
        return y + 6;
    }
    layoutActionBar(y);
    return y + kBarHeight + 2.8;
}

void TextWeiboCell::layoutActionBar(double y)
{
    const double barWidth = cardWidth() - 5;
    m_bottomBackView->setHidden(false);
    m_bottomBackView->setFrame(QRectF(2.6, y, barWidth, kBarHeight));

    m_forwardsBtn->setFrame(QRectF(0.5, 0, 99.5, kButtonHeight));
    m_forwardsImageView->setFrame(QRectF(m_forwardsBtn->frame().left() + 28, 11, kIconSide, kIconSide));
    m_forwardsLable->setFrame(QRectF(m_forwardsImageView->frame().right() + 8, 11, kLabelWidth, kIconSide));

    m_replaysBtn->setFrame(QRectF(m_forwardsBtn->frame().right() + 0.5, 0, 102, kButtonHeight));
    m_replaysImageView->setFrame(QRectF(m_replaysBtn->frame().left() + 30, 11, kIconSide, kIconSide));
    m_replaysLable->setFrame(QRectF(m_replaysImageView->frame().right() + 8, 11, kLabelWidth, kIconSide));

    const double praiseLeft = m_replaysBtn->frame().right() + 1;
    m_praiseBtn->setFrame(QRectF(praiseLeft, 0, barWidth - praiseLeft, kButtonHeight));
    m_praiseImageView->setFrame(QRectF(praiseLeft + 25, 1, 30, 30));
    const bool praised = m_weiboTopic && m_weiboTopic->praised == 1;
    m_praiseImageView->setImage(UIImage::imageNamed(praised ? QStringLiteral("card_praise9.png") : QStringLiteral("card_praise1.png")));
    m_praiseLable->setFrame(QRectF(m_praiseImageView->frame().right(), 11, kLabelWidth, kIconSide));

    const qint64 forwards = m_weiboTopic ? m_weiboTopic->forwards : 0;
    const qint64 replys = m_weiboTopic ? m_weiboTopic->replys : 0;
    const qint64 praises = m_weiboTopic ? m_weiboTopic->praises : 0;
    m_forwardsLable->setText(countText(forwards, platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_define_kForwardTitle"))));
    m_replaysLable->setText(countText(replys, platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_define_kCommentTitle"))));
    m_praiseLable->setText(countText(praises, platform::localizedString(QStringLiteral("CardWeiboTbCell_lb_Title_Assist"))));
    // The accessibility value: the raw count, even where "99+" shows; the praise its text.
    m_forwardsLable->setAccessibleDescription(QString::number(forwards));
    m_replaysLable->setAccessibleDescription(QString::number(replys));
    m_praiseLable->setAccessibleDescription(m_praiseLable->text());
}

QString TextWeiboCell::countText(qint64 count, const QString& noneText)
{
    if (count >= kCountCap)
        return QStringLiteral("99+");
    if (count <= 0)
        return noneText;
    return QString::number(count);
}

void TextWeiboCell::fireForServerTopic(const TopicBlock& block) const
{
    if (block && m_weiboTopic && m_weiboTopic->tid != 0)
        block(m_weiboTopic);
}

void TextWeiboCell::onHomePageClick()
{
    if (onAvatarClick && m_weiboTopic)
        onAvatarClick(m_weiboTopic->user);
}

void TextWeiboCell::onReportClick()
{
    if (onReportClickBlock && m_weiboTopic)
        onReportClickBlock(m_weiboTopic);
}

void TextWeiboCell::onLongPress(UIGestureRecognizer* recognizer)
{
    if (recognizer->state() == UIGestureRecognizerState::Began && onLongPressBlock && m_weiboTopic)
        onLongPressBlock(m_weiboTopic);
}

void TextWeiboCell::onForwardClick()
{
    fireForServerTopic(onForwardClickBlock);
}

void TextWeiboCell::onReplayClick()
{
    fireForServerTopic(onReplayClickBlock);
}

void TextWeiboCell::addOrDelPraiseClick()
{
    fireForServerTopic(addOrDelPraiseClickBlock);
}
