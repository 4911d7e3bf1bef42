// 张磊's two timelines against the stand-in backend while another user answers his microblog:
// he writes one in the editor and sees it in the people he follows with no counts yet; 李晓彤,
// whom he follows, comments on it, praises it and forwards it. Both the plaza and the people he
// follows then show the microblog with the same three counts on its card, and her forward above
// it as a card that quotes it.
#include "FriendCircleAppTest.h"

#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/view/ForwardTextWeiboCell.h"
#include "weibo/view/TextWeiboCell.h"

#include "testsupport/BackendControl.h"

#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace timelines_agree_end_to_end {

constexpr quint64 kFollowedClassmate = 100003; // 李晓彤
const QString kTimelineFirstPage = u"/topic_api/timeline/page_size/20"_s;

class TimelinesAgreeEndToEndTest : public FriendCircleAppTest {
protected:
    // What the user does on the microblog, as the backend's control makes it; answers the id of
    // the topic or comment it made.
    quint64 act(quint64 uid, const QString& action, quint64 tid, const QString& content = {})
    {
        QJsonObject body{{u"uid"_s, qint64(uid)}, {u"action"_s, action}, {u"tid"_s, qint64(tid)}};
        if (!content.isEmpty())
            body.insert(u"content"_s, content);
        const QJsonArray ids = testsupport::BackendControl(server().controlUrl())
                                   .post(u"/control/microblog/act"_s, body)
                                   .value(u"ids"_s)
                                   .toArray();
        EXPECT_EQ(ids.size(), 1) << action.toStdString();
        return ids.isEmpty() ? 0 : quint64(ids.first().toInteger());
    }
    // The card of the topic, drawn with it, once it takes a finger.
    template<typename Card>
    Card* touchableCard(quint64 tid)
    {
        Card* card = nullptr;
        testsupport::waitUntil([&] {
            card = shownCard<Card>(rowOf(tid));
            return card && card->weiboTopic() && card->weiboTopic()->tid == tid && uikittest::takesTouches(card->forwardsBtn());
        }, kPatience);
        return card;
    }
    // The counts on the card's action bar: forwards, comments, praises.
    static QStringList countsOn(const TextWeiboCell* card)
    {
        return {card->forwardsLable()->text(), card->replaysLable()->text(), card->praiseLable()->text()};
    }
    // The scope chosen in the tab's drop-down, once its first page has answered.
    bool showScope(bool people)
    {
        const QString firstPage = people ? kTimelineFirstPage : kPlazaFirstPage;
        const int asked = requestCount(firstPage);
        chooseScope(people ? 1 : 0);
        return testsupport::waitUntil([&] {
            return timeline()->bMyFriendTopic() == people && requestCount(firstPage) > asked && pageAnswered();
        }, kPatience);
    }
};

TEST_F(TimelinesAgreeEndToEndTest, AnothersCommentPraiseAndForwardShowAlikeInBothTimelines)
{
    ASSERT_TRUE(openFriendCircle());
    const QString text = u"周末一起去爬山吗"_s;
    ASSERT_TRUE(tapWhenTouchable(m_tab->navigationHeader()->buttonBesideRight()));
    WeiboEditorViewController* editor = shownEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(sendFromEditor(editor, text));
    quint64 post = 0;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const YbQXEntpWeiboV2TopicPtr first = shownTopic(0);
        post = first && first->content == text ? first->tid : 0;
        return post != 0;
    }, kPatience)) << "posted at the head of the plaza";

    ASSERT_TRUE(showScope(true));
    const TextWeiboCell* fresh = touchableCard<TextWeiboCell>(post);
    ASSERT_TRUE(fresh) << "his microblog among the people he follows";
    EXPECT_EQ(countsOn(fresh), (QStringList{u"转发"_s, u"评论"_s, u"赞"_s})) << "nothing counted yet";

    act(kFollowedClassmate, u"comment"_s, post, u"算我一个"_s);
    act(kFollowedClassmate, u"praise"_s, post);
    const quint64 forward = act(kFollowedClassmate, u"forward"_s, post, u"一起去"_s);
    ASSERT_NE(forward, 0u);

    for (const bool people : {false, true}) {
        SCOPED_TRACE(people ? "the people he follows" : "the plaza");
        ASSERT_TRUE(showScope(people));
        ASSERT_GE(rowOf(post), 0) << "his microblog";
        ASSERT_GE(rowOf(forward), 0) << "her forward";
        EXPECT_LT(rowOf(forward), rowOf(post)) << "newest first";

        const TextWeiboCell* card = touchableCard<TextWeiboCell>(post);
        ASSERT_TRUE(card);
        EXPECT_EQ(countsOn(card), (QStringList{u"1"_s, u"1"_s, u"1"_s}));

        const ForwardTextWeiboCell* quoting = touchableCard<ForwardTextWeiboCell>(forward);
        ASSERT_TRUE(quoting) << "a card that quotes his microblog";
        ASSERT_TRUE(quoting->weiboTopic()->rootTopic);
        EXPECT_EQ(quoting->weiboTopic()->rootTopic->tid, post);
        EXPECT_GT(timeline()->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(int(rowOf(forward)), 0)).height(), 0);
    }
}

} // namespace timelines_agree_end_to_end
