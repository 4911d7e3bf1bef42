#include "weibo/view/ForwardPictureWeiboCell.h"

#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboQuotedBox.h"

#include "ui_framework/category/UIView_Action.h"

#include "uikit/UIImageView.h"

#include <algorithm>

namespace {

constexpr double kRootGridGap = 10;
constexpr double kBoxBottom = 10;

} // namespace

ForwardPictureWeiboCell::~ForwardPictureWeiboCell()
{
    if (m_rootMultiView)
        m_rootMultiView->setDelegate(nullptr);
}

void ForwardPictureWeiboCell::initSubViews()
{
    ForwardTextWeiboCell::initSubViews();
    m_rootMultiView = new MultiPicView(QRectF());
    m_rootMultiView->setBackgroundColor(Qt::transparent);
    m_rootMultiView->setDelegate(this);
    m_rootMultiView->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_rootMultiView, [this] { onRootTopicClick(); });
    topicBackView()->addSubview(m_rootMultiView);
}

double ForwardPictureWeiboCell::drawRootContentPart(double y)
{
    const double textHeight = layoutRootText(y);
    const QRectF box = rootTopicBackView()->frame();
    const QRectF text = rootTopicContent()->frame();
    const double textBlock = std::max(textHeight, weibo_card_text::kMinimumTextHeight) + weibo_card_text::kBoxPadding;

    const YbQXEntpWeiboV2TopicPtr root = weiboTopic() ? weiboTopic()->rootTopic : nullptr;
    const double gridHeight = layoutGrid(m_rootMultiView, weiboGridPictures(root, false), false, text.left(),
                                         text.bottom() + kRootGridGap, box.width() - weibo_card_text::kBoxTextNarrower, box.width() - text.left());

    weibo_quoted_box::setHeight(rootTopicBackView(), textBlock + gridHeight + kBoxBottom);
    refreshRootContentPart();
    return y + weibo_card_text::kBoxGap + textBlock + gridHeight + kBoxBottom;
}
