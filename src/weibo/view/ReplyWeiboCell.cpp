#include "weibo/view/ReplyWeiboCell.h"

#include "weibo/model/WeiboMarkup.h"
#include "weibo/view/WeiboCardText.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <algorithm>

namespace {

double atLeastMinimum(double height)
{
    return std::max(height, weibo_card_text::kMinimumTextHeight);
}

// The text of a key used as a format with the quoted item's author (when not mine) and text.
QString quoted(const QString& mineKey, const QString& othersKey, const YbQXEntpWeiboV2UserPtr& author, const QString& text)
{
    if (author && author->uid == CurUserInfo::instance().qwUid())
        return platform::format(platform::localizedString(mineKey), text);
    // The name loses "<" and ">", so it cannot add markup to the quoted text.
    return platform::format(platform::localizedString(othersKey), weibo_markup::markupSafeName(author ? author->nickname : QString()), text);
}

} // namespace

double ReplyWeiboCell::drawpersonInfoPart()
{
    return layoutPersonRow(m_replyTopic ? m_replyTopic->user : nullptr,
                           timeText(m_replyTopic ? m_replyTopic->post_time : 0, m_replyTopic ? m_replyTopic->from_string : QString()));
}

double ReplyWeiboCell::drawContentPart(double y)
{
    const double height = layoutDocumentView(m_replyTopic ? m_replyTopic->document : nullptr, y);
    // A comment without text does not push the box down.
    return height > 0 ? y + weibo_card_text::kTextTop + height : y;
}

std::pair<QString, bool> ReplyWeiboCell::quotedText() const
{
    if (!m_replyTopic)
        return {kGoneTopic, false};
    if (m_replyTopic->to_rid != 0) {
        const YbQXEntpWeiboV2ReplyPtr& answered = m_replyTopic->reply;
        if (!answered || answered->rid == 0)
            return {kGoneComment, false};
        return {quoted(QStringLiteral("WeiboTableViewCell_rootContentStrEnd_ReplyMyComment"),
                       QStringLiteral("WeiboTableViewCell_rootContentStrEnd_ReplyOhterComment"), answered->user, answered->content),
                false};
    }
    const YbQXEntpWeiboV2TopicPtr& topic = m_replyTopic->topic;
    const bool longArticle = topic && topic->isLongArticle();
    if (!topic || topic->tid == 0)
        return {kGoneTopic, longArticle};
    return {quoted(QStringLiteral("WeiboTableViewCell_rootContentStrEnd_CommentMyWeibo"),
                   QStringLiteral("WeiboTableViewCell_rootContentStrEnd_CommentOtherWeibo"), topic->user, topic->content),
            longArticle};
}

double ReplyWeiboCell::drawRootContentPart(double y)
{
    const auto [text, longArticle] = quotedText();
    return placeQuotedBox(y, weibo_card_text::documentOfText(text, longArticle), atLeastMinimum);
}

void ReplyWeiboCell::onHomePageClick()
{
    if (onAvatarClick && m_replyTopic)
        onAvatarClick(m_replyTopic->user);
}

void ReplyWeiboCell::onRootTopicClick()
{
    if (onTopicClick && m_replyTopic)
        onTopicClick(m_replyTopic->topic);
}
