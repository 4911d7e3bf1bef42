#include "weibo/view/ForwardTextWeiboCell.h"

#include "weibo/model/WeiboMarkup.h"
#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboQuotedBox.h"

#include "ui_framework/category/UIView_Action.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <algorithm>

namespace {

const QColor kUngradedBoxTextColor(144, 127, 111);
const QColor kGradedBoxTextColor(51, 0, 4);

QString boxImageName(qint64 praises)
{
    if (praises >= TextWeiboCell::kDiamondPraises)
        return QStringLiteral("dcard_forwardrect_3.png");
    if (praises >= TextWeiboCell::kGoldPraises)
        return QStringLiteral("dcard_forwardrect_2.png");
    if (praises >= TextWeiboCell::kSilverPraises)
        return QStringLiteral("dcard_forwardrect_1.png");
    return QStringLiteral("card_forwardrect.png");
}

} // namespace

ForwardTextWeiboCell::~ForwardTextWeiboCell()
{
    if (m_rootTopicContent)
        m_rootTopicContent->setDelegate(nullptr);
}

void ForwardTextWeiboCell::initSubViews()
{
    PictureWeiboCell::initSubViews();
    m_rootTopicBackView = weibo_quoted_box::makeBox([this] { onRootTopicClick(); });
    topicBackView()->addSubview(m_rootTopicBackView);

    m_rootTopicContent = weibo_quoted_box::makeText(this);
    setTapActionWithBlock(m_rootTopicContent, [this] { onNotLinkAreaClick(nullptr); });
    topicBackView()->addSubview(m_rootTopicContent);
}

double ForwardTextWeiboCell::drawCellWithData(const QVariant& data)
{
    setWeiboTopic(data.value<YbQXEntpWeiboV2TopicPtr>());
    drawTopicBackView();
    double y = drawpersonInfoPart();
    y = drawContentPart(y);
    contentMultiView()->drawMuitiPivViewWithImageList({}, false, false, 0);
    contentMultiView()->setFrame(QRectF());
    y = drawRootContentPart(y);
    y = drawBottomPart(y);
    reSetTopicBackViewFrame(y);
    return y;
}

double ForwardTextWeiboCell::cellHeightForWeiboCell(const QVariant& data)
{
    return drawCellWithData(data) + 5;
}

QString ForwardTextWeiboCell::appendOrginalUid() const
{
    const YbQXEntpWeiboV2TopicPtr root = weiboTopic() ? weiboTopic()->rootTopic : nullptr;
    if (!root || root->content.isEmpty() || !root->user || root->user->uid == 0)
        return {};
    return weibo_markup::forwardPrefix(root->user->uid, root->user->nickname);
}

double ForwardTextWeiboCell::layoutRootText(double y)
{
    const YbQXEntpWeiboV2TopicPtr root = weiboTopic() ? weiboTopic()->rootTopic : nullptr;
    STDocumentPtr document;
    if (root && root->tid != 0)
        document = weibo_card_text::documentOfText(appendOrginalUid() + root->content, root->isLongArticle());
    else if (root)
        // The stand-in of a forwarded topic that is gone keeps its own document.
        document = root->document;
    return weibo_quoted_box::place(m_rootTopicBackView, m_rootTopicContent, cardWidth(), y, document,
                                   [](double height) { return height; });
}

double ForwardTextWeiboCell::drawRootContentPart(double y)
{
    const double boxHeight = std::max(layoutRootText(y), weibo_card_text::kMinimumTextHeight) + weibo_card_text::kBoxPadding;
    weibo_quoted_box::setHeight(m_rootTopicBackView, boxHeight);
    refreshRootContentPart();
    return y + weibo_card_text::kBoxGap + boxHeight;
}

void ForwardTextWeiboCell::refreshRootContentPart()
{
    const qint64 praises = weiboTopic() ? weiboTopic()->praises : 0;
    m_rootTopicBackView->setImage(
        UIImage::imageNamed(boxImageName(praises)).stretchableImageWithLeftCapWidth(weibo_quoted_box::kLeftCap, weibo_quoted_box::kTopCap));
    // The colour goes into the document's look after its layout; a forwarded text gets a new
    // document at every drawing and keeps the cards' brown, the kept stand-in of a gone topic
    // takes the grade's colour.
    const STDocumentPtr& document = m_rootTopicContent->document();
    if (!document || !document->builder())
        return;
    weibo_card_text::setTextColor(*document, praises >= kSilverPraises ? kGradedBoxTextColor : kUngradedBoxTextColor);
}

void ForwardTextWeiboCell::onRootTopicClick()
{
    if (onRootTopicClickBlock && weiboTopic())
        onRootTopicClickBlock(weiboTopic());
}

void ForwardTextWeiboCell::onNotLinkAreaClick(UIGestureRecognizer*)
{
    onRootTopicClick();
}
