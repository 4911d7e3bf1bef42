#include "weibo/view/PraiseWeiboCell.h"

#include "weibo/model/WeiboMarkup.h"
#include "weibo/view/WeiboCardText.h"

#include "platform/Bundle.h"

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
    return placeQuotedBox(y, document, [](double height) { return height; });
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
