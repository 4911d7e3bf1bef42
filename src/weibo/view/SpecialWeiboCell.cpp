#include "weibo/view/SpecialWeiboCell.h"

#include "weibo/view/WeiboCardText.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kStripColor(238, 238, 238);
constexpr double kStripHeight = 70;
constexpr double kPictureWidth = 55;
constexpr double kPictureHeight = 50;

} // namespace

void SpecialWeiboCell::initSubViews()
{
    BaseWeiboCell::initSubViews();
    faceImageView()->setUserInteractionEnabled(false);
    faceImageView()->setImage(UIImage::imageNamed(QStringLiteral("rank_list_master_img.png")));
    documentView()->setUserInteractionEnabled(false);

    m_rankMultiView = new UIView(QRectF());
    m_rankMultiView->setBackgroundColor(kStripColor);
    m_rankMultiView->layer()->setCornerRadius(2);
    m_rankMultiView->layer()->setBorderWidth(0.3);
    m_rankMultiView->layer()->setBorderColor(Qt::lightGray);
    topicBackView()->addSubview(m_rankMultiView);
    m_imageViewArr.reserve(kMostPictures);
}

double SpecialWeiboCell::drawCellWithData(const QVariant& data)
{
    m_weiboTopic = data.value<YbQXEntpWeiboV2TopicPtr>();
    drawTopicBackView();
    double y = drawpersonInfoPart();
    y = drawContentPart(y);
    reSetTopicBackViewFrame(y + 10);
    // The strip starts 5 points above the card's bottom and hangs below it.
    return drawRankMultiViewPart(y + 5);
}

double SpecialWeiboCell::cellHeightForWeiboCell(const QVariant& data)
{
    return drawCellWithData(data);
}

double SpecialWeiboCell::drawpersonInfoPart()
{
    const YbQXEntpWeiboV2UserPtr user = m_weiboTopic && m_weiboTopic->user ? m_weiboTopic->user : YbQXEntpWeiboV2User::empty();
    return layoutPersonRow(user->nickname, timeText(m_weiboTopic ? m_weiboTopic->post_time : 0,
                                                    m_weiboTopic ? m_weiboTopic->from_string : QString()));
}

double SpecialWeiboCell::drawContentPart(double y)
{
    const double height = layoutDocumentView(m_weiboTopic ? m_weiboTopic->document : nullptr, y, Qt::black);
    // A short text keeps its 16-point view, but the card grows by the text alone.
    return y + weibo_card_text::kTextTop + height;
}

double SpecialWeiboCell::drawRankMultiViewPart(double y)
{
    m_rankMultiView->setFrame(QRectF(2.2, y, cardWidth() - 4.4, kStripHeight));
    const QStringList ids = m_weiboTopic ? m_weiboTopic->extra_id.split(QLatin1Char(',')) : QStringList();
    for (UIImageView* view : std::as_const(m_imageViewArr))
        view->removeFromSuperview();
    qDeleteAll(m_imageViewArr);
    m_imageViewArr.clear();

    const double gap = std::floor((m_rankMultiView->frame().width() - 220) / 5);
    const UIImage placeholder = UIImage::imageNamed(kAvatarPlaceholder);
    for (qsizetype i = 0; i < ids.size() && i < kMostPictures; ++i) {
        UIImageView* picture = imageViewWithFrame(QRectF(gap + (gap + kPictureWidth) * double(i), 10, kPictureWidth, kPictureHeight));
        setAvatarWithUid(picture, quint64(ids[i].toLongLong()), avatar_with_uid::kUnknownSysAvatar, placeholder);
        m_rankMultiView->addSubview(picture);
        m_imageViewArr.append(picture);
    }
    return y + kStripHeight;
}

UIImageView* SpecialWeiboCell::imageViewWithFrame(const QRectF& frame)
{
    auto* view = new UIImageView(frame);
    view->setImage(UIImage::imageNamed(kAvatarPlaceholder));
    view->layer()->setCornerRadius(2);
    view->setClipsToBounds(true);
    view->layer()->setBorderWidth(0.3);
    view->layer()->setBorderColor(Qt::lightGray);
    return view;
}
