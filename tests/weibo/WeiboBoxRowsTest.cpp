// The message box's comment and praise rows drawn offscreen: the quoted texts by what the
// comment answers, the boxes' heights, the praise row's mention, the taps, and a gallery.
#include "WeiboCardSupport.h"

#include "weibo/view/PraiseWeiboCell.h"
#include "weibo/view/ReplyWeiboCell.h"
#include "weibo/view/WeiboCardText.h"

#include "foundation/category/DateExt.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_cards;

namespace {

YbQXEntpWeiboV2UserPtr userOf(quint64 uid, const QString& name)
{
    auto user = std::make_shared<YbQXEntpWeiboV2User>();
    user->uid = uid;
    user->nickname = name;
    return user;
}

YbQXEntpWeiboV2ReplyPtr reply(qint64 rid, const QString& content, const YbQXEntpWeiboV2UserPtr& author)
{
    auto made = std::make_shared<YbQXEntpWeiboV2Reply>();
    made->rid = rid;
    made->content = content;
    made->user = author;
    made->uid = author->uid;
    made->post_time = quint64(platform::Clock::shared().now().toSecsSinceEpoch());
    made->from_string = u"来自 网页"_s;
    made->document = weibo_card_text::documentOfText(content, false);
    return made;
}

class WeiboBoxRowsTest : public ::testing::Test {
protected:
    void SetUp() override { stage = std::make_unique<WeiboCardStage>(); }
    void TearDown() override { stage.reset(); }

    std::unique_ptr<WeiboCardStage> stage;
};

} // namespace

TEST_F(WeiboBoxRowsTest, ACommentQuotesWhatItAnswers)
{
    const YbQXEntpWeiboV2UserPtr me = userOf(kMyUid, u"我"_s);
    const YbQXEntpWeiboV2UserPtr other = userOf(kAuthorUid, u"李<b>娜"_s);
    const QString replyMine = platform::localizedString(u"WeiboTableViewCell_rootContentStrEnd_ReplyMyComment"_s);
    const QString replyOther = platform::localizedString(u"WeiboTableViewCell_rootContentStrEnd_ReplyOhterComment"_s);
    const QString commentMine = platform::localizedString(u"WeiboTableViewCell_rootContentStrEnd_CommentMyWeibo"_s);
    const QString commentOther = platform::localizedString(u"WeiboTableViewCell_rootContentStrEnd_CommentOtherWeibo"_s);
    const auto topicBy = [](quint64 tid, quint64 uid, const QString& content) {
        YbQXEntpWeiboV2TopicPtr made = topic({{u"tid"_s, tid}, {u"content"_s, content}});
        made->user = userOf(uid, uid == kMyUid ? u"我"_s : u"李<b>娜"_s);
        return made;
    };
    struct Row {
        QString name;
        YbQXEntpWeiboV2ReplyPtr answered; // a comment answered, or none for a microblog
        YbQXEntpWeiboV2TopicPtr topic;
        QString quoted;
    };
    const QList<Row> rows{
        {u"my comment"_s, reply(5, u"我的评论"_s, me), nullptr, platform::format(replyMine, u"我的评论"_s)},
        {u"another's comment"_s, reply(5, u"她的评论"_s, other), nullptr, platform::format(replyOther, u"李b娜"_s, u"她的评论"_s)},
        {u"a deleted comment"_s, reply(0, {}, other), nullptr, u"这条评论内容已经消息不见了～"_s},
        {u"my microblog"_s, nullptr, topicBy(30, kMyUid, u"我的微博"_s), platform::format(commentMine, u"我的微博"_s)},
        {u"another's microblog"_s, nullptr, topicBy(30, kAuthorUid, u"她的微博"_s), platform::format(commentOther, u"李b娜"_s, u"她的微博"_s)},
        {u"a deleted microblog"_s, nullptr, topicBy(0, kAuthorUid, {}), u"这条微博内容已经消息不见了～"_s},
    };
    auto cell = makeCell<ReplyWeiboCell>(ReplyWeiboCell::kReuseIdentifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        YbQXEntpWeiboV2ReplyPtr comment = reply(9, u"一条评论"_s, other);
        comment->to_rid = row.answered ? 5 : 0;
        comment->reply = row.answered;
        comment->topic = row.topic;
        const double height = cell->drawCellWithData(QVariant::fromValue(comment));
        EXPECT_EQ(cell->quotedText().first, row.quoted);
        const QRectF box = cell->rootTopicBackView()->frame();
        EXPECT_GE(box.height(), 44);
        EXPECT_DOUBLE_EQ(box.top(), cell->documentView()->frame().bottom() + 8);
        EXPECT_EQ(cell->rootTopicContent()->frame().topLeft(), QPointF(20, box.top() + 18));
        EXPECT_DOUBLE_EQ(cell->rootTopicContent()->frame().width(), 310 - 38);
        EXPECT_DOUBLE_EQ(height, box.bottom() + 10);
        EXPECT_DOUBLE_EQ(cell->cellHeightForWeiboCell(QVariant::fromValue(comment)), height + 5);
    }
}

TEST_F(WeiboBoxRowsTest, ACommentWithoutTextDoesNotPushTheBoxDown)
{
    auto cell = makeCell<ReplyWeiboCell>(ReplyWeiboCell::kReuseIdentifier);
    const YbQXEntpWeiboV2ReplyPtr comment = reply(9, {}, userOf(kAuthorUid, u"李娜"_s));
    comment->topic = topic();
    cell->drawCellWithData(QVariant::fromValue(comment));
    EXPECT_DOUBLE_EQ(cell->rootTopicBackView()->frame().top(), 44 + 8);
    EXPECT_DOUBLE_EQ(cell->documentView()->frame().height(), 16) << "the empty text keeps its 16-point view";
}

TEST_F(WeiboBoxRowsTest, APraiseQuotesTheMicroblogWithItsAuthor)
{
    auto cell = makeCell<PraiseWeiboCell>(PraiseWeiboCell::kReuseIdentifier);
    const QDateTime praised = stage->clock->now().addSecs(-3600);
    struct Row {
        QString content;
        QString prefix;
    };
    for (const Row& row : {Row{u"被赞的微博"_s, u"<M 7>@李娜:</M> "_s}, Row{QString(), QString()}}) {
        SCOPED_TRACE(row.content.toStdString());
        auto praise = std::make_shared<YbQXEntpWeiboV2PraisorsMeUser>();
        praise->user = userOf(44, u"赵敏"_s);
        praise->praise_time = quint64(praised.toSecsSinceEpoch());
        praise->topic = topic({{u"content"_s, row.content}});
        const double height = cell->drawCellWithData(QVariant::fromValue(praise));
        EXPECT_EQ(cell->appendPraiseTopicUid(), row.prefix);
        EXPECT_EQ(cell->addtimeLable()->text(), DateExt::datestring(praised)) << "the praise time alone";
        EXPECT_EQ(cell->nameLable()->text(), u"赵敏"_s);
        EXPECT_GE(cell->rootTopicBackView()->frame().height(), 44);
        EXPECT_DOUBLE_EQ(height, cell->rootTopicBackView()->frame().bottom() + 10);
        const STDocumentPtr quoted = cell->rootTopicContent()->document();
        ASSERT_TRUE(quoted);
        const bool opensWithMention = !quoted->childElements().isEmpty()
                                      && quoted->childElements().first()->kind() == STElement::Kind::AtFriend;
        EXPECT_EQ(opensWithMention, !row.prefix.isEmpty());
    }
}

TEST_F(WeiboBoxRowsTest, TapsReportTheActorAndTheMicroblog)
{
    auto replyCell = makeCell<ReplyWeiboCell>(ReplyWeiboCell::kReuseIdentifier);
    auto praiseCell = makeCell<PraiseWeiboCell>(PraiseWeiboCell::kReuseIdentifier);
    QList<quint64> avatars;
    QList<YbQXEntpWeiboV2TopicPtr> topics;
    for (BaseWeiboCell* cell : {static_cast<BaseWeiboCell*>(replyCell.get()), static_cast<BaseWeiboCell*>(praiseCell.get())}) {
        cell->onAvatarClick = [&](const YbQXEntpWeiboV2UserPtr& user) { avatars << user->uid; };
        cell->onTopicClick = [&](const YbQXEntpWeiboV2TopicPtr& topic) { topics << topic; };
    }
    const YbQXEntpWeiboV2ReplyPtr comment = reply(9, u"评论"_s, userOf(51, u"甲"_s));
    comment->topic = topic();
    replyCell->drawCellWithData(QVariant::fromValue(comment));
    auto praise = std::make_shared<YbQXEntpWeiboV2PraisorsMeUser>();
    praise->user = userOf(52, u"乙"_s);
    praise->topic = topic();
    praiseCell->drawCellWithData(QVariant::fromValue(praise));

    replyCell->onHomePageClick();
    replyCell->onRootTopicClick();
    praiseCell->onHomePageClick();
    praiseCell->onRootTopicClick();
    EXPECT_EQ(avatars, (QList<quint64>{51, 52}));
    EXPECT_EQ(topics, (QList<YbQXEntpWeiboV2TopicPtr>{comment->topic, praise->topic}));
}

TEST_F(WeiboBoxRowsTest, GalleryOfBoxRows)
{
    UIView list(QRectF(0, 0, 320, 568));
    list.setBackgroundColor(QColor(QStringLiteral("#e6e6e6")));
    auto replyCell = makeCell<ReplyWeiboCell>(ReplyWeiboCell::kReuseIdentifier);
    const YbQXEntpWeiboV2ReplyPtr comment = reply(9, u"说得好 [小脸]"_s, userOf(51, u"陈静"_s));
    comment->topic = topic({{u"content"_s, u"周末去爬山吗？"_s}});
    double y = 0;
    const double replyHeight = replyCell->cellHeightForWeiboCell(QVariant::fromValue(comment));
    replyCell->setFrame(QRectF(0, y, 320, replyHeight));
    y += replyHeight;
    auto praiseCell = makeCell<PraiseWeiboCell>(PraiseWeiboCell::kReuseIdentifier);
    auto praise = std::make_shared<YbQXEntpWeiboV2PraisorsMeUser>();
    praise->user = userOf(52, u"赵敏"_s);
    praise->praise_time = quint64(stage->clock->now().toSecsSinceEpoch());
    praise->topic = topic({{u"content"_s, u"今天的晚霞很美"_s}});
    praiseCell->setFrame(QRectF(0, y, 320, praiseCell->cellHeightForWeiboCell(QVariant::fromValue(praise))));
    list.addSubview(replyCell.get());
    list.addSubview(praiseCell.get());
    stage->window->addSubview(&list);
    QCoreApplication::processEvents();
    uikittest::saveGalleryImage(u"weibo_box_rows.png"_s);
    replyCell->removeFromSuperview();
    praiseCell->removeFromSuperview();
    list.removeFromSuperview();
}
