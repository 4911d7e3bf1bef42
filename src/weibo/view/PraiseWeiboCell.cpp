#include "weibo/view/PraiseWeiboCell.h"

#include "weibo/model/WeiboMarkup.h"
#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboQuotedBox.h"

#include "platform/Bundle.h"

#include <QDateTime>

#include <algorithm>

PraiseWeiboCell::~PraiseWeiboCell()
{
    if (m_rootTopicContent)
        m_rootTopicContent->setDelegate(nullptr);
}

void PraiseWeiboCell::initSubViews()
{
    BaseWeiboCell::initSubViews();
    m_rootTopicBackView = weibo_quoted_box::makeBox([this] { onRootTopicClick(); });
    topicBackView()->addSubview(m_rootTopicBackView);
    m_rootTopicContent = weibo_quoted_box::makeText(this);
    topicBackView()->addSubview(m_rootTopicContent);
}

double PraiseWeiboCell::drawCellWithData(const QVariant& data)
{
    m_weiboPraise = data.value<YbQXEntpWeiboV2PraisorsMeUserPtr>();
    drawTopicBackView();
    double y = drawpersonInfoPart();
    y = drawContentPart(y);
    y = drawRootContentPart(y);
    reSetTopicBackViewFrame(y + 10);
    return y + 10;
}

double PraiseWeiboCell::cellHeightForWeiboCell(const QVariant& data)
{
    return drawCellWithData(data) + 5;
}

double PraiseWeiboCell::drawpersonInfoPart()
{
    // A praise shows its time alone.
    return layoutPersonRow(m_weiboPraise ? m_weiboPraise->user : nullptr,
                           timeText(m_weiboPraise ? m_weiboPraise->praise_time : 0, QString()));
}

double PraiseWeiboCell::drawContentPart(double y)
{
    const STDocumentPtr sentence = weibo_card_text::documentOfText(
        platform::localizedString(QStringLiteral("WeiboTableViewCell_lb_Text_AssistYourWeibo")), false);
    return y + weibo_card_text::kTextTop + layoutDocumentView(sentence, y);
}

QString PraiseWeiboCell::appendPraiseTopicUid() const
{
    const YbQXEntpWeiboV2TopicPtr topic = m_weiboPraise ? m_weiboPraise->topic : nullptr;
    if (!topic || topic->content.isEmpty() || !topic->user)
        return {};
    return weibo_markup::forwardPrefix(topic->user->uid, topic->user->nickname);
}

double PraiseWeiboCell::drawRootContentPart(double y)
{
    const YbQXEntpWeiboV2TopicPtr topic = m_weiboPraise ? m_weiboPraise->topic : nullptr;
    STDocumentPtr document;
    if (topic && topic->tid != 0)
        document = weibo_card_text::documentOfText(appendPraiseTopicUid() + topic->content, topic->isLongArticle());
    else if (topic)
        document = topic->document;
    const double layoutWidth = cardWidth() - kContentLeft - weibo_card_text::kTextRightMargin;
    const double height = weibo_quoted_box::place(m_rootTopicBackView, m_rootTopicContent, cardWidth(), y, document,
                                                  layoutWidth, [](double height) { return height; });
    const double boxHeight = std::max(height, weibo_card_text::kMinimumTextHeight) + weibo_card_text::kBoxPadding;
    weibo_quoted_box::setHeight(m_rootTopicBackView, boxHeight);
    return y + weibo_card_text::kBoxGap + boxHeight;
}

void PraiseWeiboCell::onHomePageClick()
{
    if (onAvatarClick && m_weiboPraise)
        onAvatarClick(m_weiboPraise->user);
}

void PraiseWeiboCell::onRootTopicClick()
{
    if (onTopicClick && m_weiboPraise)
        onTopicClick(m_weiboPraise->topic);
}
