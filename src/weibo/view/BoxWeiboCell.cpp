#include "weibo/view/BoxWeiboCell.h"

#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboQuotedBox.h"

#include <algorithm>

BoxWeiboCell::~BoxWeiboCell()
{
    if (m_rootTopicContent)
        m_rootTopicContent->setDelegate(nullptr);
}

void BoxWeiboCell::initSubViews()
{
    BaseWeiboCell::initSubViews();
    m_rootTopicBackView = weibo_quoted_box::makeBox([this] { onRootTopicClick(); });
    topicBackView()->addSubview(m_rootTopicBackView);
    m_rootTopicContent = weibo_quoted_box::makeText(this);
    topicBackView()->addSubview(m_rootTopicContent);
}

double BoxWeiboCell::drawCellWithData(const QVariant& data)
{
    keepRecord(data);
    drawTopicBackView();
    double y = drawpersonInfoPart();
    y = drawContentPart(y);
    y = drawRootContentPart(y);
    reSetTopicBackViewFrame(y + 10);
    return y + 10;
}

double BoxWeiboCell::cellHeightForWeiboCell(const QVariant& data)
{
    return drawCellWithData(data) + 5;
}

double BoxWeiboCell::placeQuotedBox(double y, const STDocumentPtr& document, const std::function<double(double)>& textHeight)
{
    const double height = weibo_quoted_box::place(m_rootTopicBackView, m_rootTopicContent, cardWidth(), y, document, textHeight);
    const double boxHeight = std::max(height, weibo_card_text::kMinimumTextHeight) + weibo_card_text::kBoxPadding;
    weibo_quoted_box::setHeight(m_rootTopicBackView, boxHeight);
    return y + weibo_card_text::kBoxGap + boxHeight;
}
