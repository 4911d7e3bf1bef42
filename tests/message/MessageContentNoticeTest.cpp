// The application, life-square and notice contents: cards, community and team results, named
// flowers, birthdays, followers, backpack items and ERP task reminders.
#include "ContentTestSupport.h"
#include "MessageTestEnvironment.h"

#include "message/content/MessageContentAppCard.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/content/MessageContentCommunity.h"
#include "message/content/MessageContentErp.h"
#include "message/content/MessageContentExistItem.h"
#include "message/content/MessageContentNewFans.h"
#include "message/content/MessageContentRanking.h"
#include "message/content/MessageContentSendFlower.h"
#include "message/content/MessageContentTeamCreate.h"
#include "message/detail/XmlDocument.h"

#include "app_center/core/ApplicationCenterService.h"
#include "square/core/SquareNetRequest.h"
#include "ui_framework/model/ImageFileURLService.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "uikit/UIFont.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using content_test::appMessageFixture;
using content_test::CommunityGroups;
using content_test::ProfileDirectory;

namespace {

message_xml::XmlElement appElement(const message_xml::XmlDocument& document)
{
    return document.firstElement("//body//app");
}

// An "app" element of a community notice with the given members.
QString communityNotice(const QString& business, const QString& members)
{
    return u"<msg><body appid=\"11\" permcode=\"1113\" fmt=\"3\"><app business=\""_s + business + u"\">"_s + members
           + u"</app></body></msg>"_s;
}

class MessageContentNoticeTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return content_test::profileDirectory(); });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface, [] { return content_test::communityGroups(); });
    }

    static bool backgroundWorkDone()
    {
        return testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, std::chrono::seconds(60));
    }

    const std::shared_ptr<ProfileDirectory>& users = content_test::profileDirectory();
    const std::shared_ptr<CommunityGroups>& groups = content_test::communityGroups();
};

TEST_F(MessageContentNoticeTest, CardsAreAppElementsOfTheCardBusiness)
{
    const struct {
        const char* name;
        QString xml;
        bool card;
    } cases[] = {
        {"a card", appMessageFixture(u"card.xml"_s), true},
        {"deeper in the body", u"<m><body><x><app business=\"APP_CARD\"/></x></body></m>"_s, true},
        {"another business", u"<m><body><app business=\"APP_CARDS\"/></body></m>"_s, false},
        {"an app outside any body", u"<m><app business=\"APP_CARD\"/></m>"_s, false},
        {"no XML", u"APP_CARD"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageContentAppCard::isAppCardMsg(c.xml), c.card) << c.name;
    const auto card = MessageContentAppCard::parserMessageWithXMLContent(appMessageFixture(u"card.xml"_s));
    EXPECT_EQ(card->title, u"新生指南"_s);
    EXPECT_EQ(card->summary, u"报到流程一览"_s);
    const auto empty = MessageContentAppCard::parserMessageWithXMLContent(u"<not xml"_s);
    EXPECT_TRUE(empty->title.isEmpty());
}

TEST_F(MessageContentNoticeTest, CommunityNoticesReadTheirAppElement)
{
    const QString base = SquareNetRequest::baseURL();

    const message_xml::XmlDocument created = message_xml::XmlDocument::parse(appMessageFixture(u"community_create.xml"_s));
    const auto creation = std::dynamic_pointer_cast<MessageContentCommunityCreate>(communityNoticeWithApp(appElement(created)));
    ASSERT_TRUE(creation);
    EXPECT_EQ(creation->objectId, 8u);
    EXPECT_EQ(creation->groupId, CommunityGroups::kCommunityGroup);
    EXPECT_EQ(creation->name, u"摄影社"_s);
    EXPECT_EQ(creation->time, 1700000000u);
    EXPECT_TRUE(creation->success);
    EXPECT_EQ(creation->avatar, base + u"/life/api/communities/8/avatar/fk8"_s);
    EXPECT_EQ(creation->detailString(), u"您创建的社团 摄影社 已通过审核，快去邀请小伙伴加入吧！╰(￣▽￣)╮"_s);

    const message_xml::XmlDocument answered = message_xml::XmlDocument::parse(appMessageFixture(u"community_apply.xml"_s));
    const auto answer = std::dynamic_pointer_cast<MessageContentJoinCommunityResult>(communityNoticeWithApp(appElement(answered)));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->userId, ProfileDirectory::kZhang);
    EXPECT_EQ(answer->userAvatar, u"a1"_s);
    EXPECT_EQ(answer->detailString(), u"团长张三拒绝了你的加入申请/(ㄒoㄒ)/\n拒绝理由：人数已满"_s);

    const message_xml::XmlDocument asked = message_xml::XmlDocument::parse(appMessageFixture(u"community_approve.xml"_s));
    const auto request = std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(communityNoticeWithApp(appElement(asked)));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->state, 0);
    EXPECT_EQ(request->userName, u"李四"_s);
    EXPECT_EQ(request->avatar, base + u"/life/api/community/request/avatars/fk9"_s);
    EXPECT_EQ(request->rencentListString(), u"李四申请加入社团 摄影社"_s);
    EXPECT_EQ(request->detailString(), u"李四申请加入社团 摄影社\n申请理由：我喜欢拍照"_s);

    const message_xml::XmlDocument other =
        message_xml::XmlDocument::parse(communityNotice(u"LIFE_COMMUNITY_OTHER"_s, u"<name>x</name>"_s));
    EXPECT_EQ(communityNoticeWithApp(appElement(other)), nullptr);
    EXPECT_EQ(MessageContentLife::parseBusiness(u"LIFE_COMMUNITY_APPLY_RESULT"_s), MessageContentLife::CommunityApplyResult);
    EXPECT_EQ(MessageContentLife::parseBusiness(u"life_community_approve"_s), MessageContentLife::NoBusiness);
}

TEST_F(MessageContentNoticeTest, AJoinRequestTakesItsStateWithoutItsEntitiesExpanded)
{
    // A request from the IM link may declare its own entities; none is read or written expanded.
    const QString declared = u"<!DOCTYPE msg [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;\">]>"_s
                             + appMessageFixture(u"community_approve.xml"_s).replace(u"我喜欢拍照"_s, u"&b;&amp;拍照"_s);
    const auto request = std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(
        communityNoticeWithApp(appElement(message_xml::XmlDocument::parse(declared))));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->verifyInfo, u"&拍照"_s);

    struct Case {
        QString text;
        qint64 state;
        std::optional<QString> element; // the one state element expected; none: refused
    };
    const QString received = appMessageFixture(u"community_approve.xml"_s);
    const QString decided = QString(received).replace(u"</app>"_s, u"<join_community_approve_state>2</join_community_approve_state></app>"_s);
    const Case cases[] = {
        {received, 1, u"<join_community_approve_state>1</join_community_approve_state></app>"_s},
        {decided, 3, u"<join_community_approve_state>3</join_community_approve_state></app>"_s},
        {declared, 2, u"<join_community_approve_state>2</join_community_approve_state></app>"_s},
        {u"<msg><body><app>"_s, 1, std::nullopt},
        {u"<msg><body><span/></body></msg>"_s, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QString> written = joinCommunityApproveTextWithState(c.text, c.state);
        ASSERT_EQ(written.has_value(), c.element.has_value()) << c.text.toStdString();
        if (!written)
            continue;
        EXPECT_TRUE(written->contains(*c.element)) << written->toStdString();
        EXPECT_EQ(written->count(u"<join_community_approve_state>"_s), 1);
        EXPECT_FALSE(written->contains(u"xxxxxxxxxx&amp;"_s));
        const auto reread = std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(
            communityNoticeWithApp(appElement(message_xml::XmlDocument::parse(*written))));
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->state, c.state);
        EXPECT_EQ(reread->userName, u"李四"_s);
    }
    EXPECT_TRUE(joinCommunityApproveTextWithState(declared, 2)->contains(u"&b;&amp;拍照"_s));
}

TEST_F(MessageContentNoticeTest, ResultsReadTheirValueAndGiveTheirReason)
{
    const struct {
        const char* name;
        QString result;
        QString creation;
        QString join;
    } cases[] = {
        {"approved", u"<result value=\"YES\"/>"_s, u"您创建的社团 摄影社 已通过审核，快去邀请小伙伴加入吧！╰(￣▽￣)╮"_s,
         u"张三接受了你的加入申请，你已经是团体的一员啦，快来一起玩耍吧！╰(￣▽￣)╮"_s},
        {"approved as a number", u"<result value=\" +007\"/>"_s,
         u"您创建的社团 摄影社 已通过审核，快去邀请小伙伴加入吧！╰(￣▽￣)╮"_s,
         u"张三接受了你的加入申请，你已经是团体的一员啦，快来一起玩耍吧！╰(￣▽￣)╮"_s},
        {"refused with a reason", u"<result value=\"false\">名称不当</result>"_s,
         u"很抱歉，您创建的社团 摄影社 未通过审核。\n理由：名称不当"_s,
         u"张三拒绝了你的加入申请/(ㄒoㄒ)/\n拒绝理由：名称不当"_s},
        {"refused without a reason", u"<result value=\"0\"></result>"_s, u"很抱歉，您创建的社团 摄影社 未通过审核。"_s,
         u"张三拒绝了你的加入申请/(ㄒoㄒ)/"_s},
        {"no value", u"<result>x</result>"_s, u"很抱歉，您创建的社团 摄影社 未通过审核。\n理由：x"_s,
         u"张三拒绝了你的加入申请/(ㄒoㄒ)/\n拒绝理由：x"_s},
    };
    const QString who = u"<name>摄影社</name><user><name>张三</name><role>1</role></user>"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto created = message_xml::XmlDocument::parse(communityNotice(u"LIFE_COMMUNITY_CREATE_RESULT"_s, who + c.result));
        EXPECT_EQ(MessageContentCommunityCreate(appElement(created)).detailString(), c.creation);
        const auto joined = message_xml::XmlDocument::parse(communityNotice(u"LIFE_COMMUNITY_APPLY_RESULT"_s, who + c.result));
        EXPECT_EQ(MessageContentJoinCommunityResult(appElement(joined)).detailString(), c.join);
    }
    EXPECT_EQ(MessageContentJoinCommunityResult::roleStringWithType(1), u""_s);
    EXPECT_EQ(MessageContentJoinCommunityResult::roleStringWithType(2), u"团长"_s);
    EXPECT_EQ(MessageContentJoinCommunityResult::roleStringWithType(3), u"管理员"_s);
}

TEST_F(MessageContentNoticeTest, TeamNoticesComeFromTheirJsonBody)
{
    const struct {
        const char* name;
        QVariantMap body;
        QString detail;
    } cases[] = {
        {"approved", {{u"name"_s, u"摄影组"_s}, {u"approval_action"_s, 1}}, u"您创建的小组 摄影组 已通过审核，快去邀请小伙伴加入吧！"_s},
        {"refused with a remark", {{u"name"_s, u"摄影组"_s}, {u"approval_action"_s, 2}, {u"approval_info"_s, u"重名"_s}},
         u"很抱歉，您创建的小组 摄影组 未通过审核。\n理由：重名"_s},
        {"refused without a remark", {{u"name"_s, u"摄影组"_s}, {u"approval_action"_s, u"2"_s}, {u"approval_info"_s, u""_s}},
         u"很抱歉，您创建的小组 摄影组 未通过审核。"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageContentTeamCreate team(c.body);
        EXPECT_EQ(team.detailString(), c.detail);
        EXPECT_EQ(team.rencentListString(), c.detail);
        EXPECT_EQ(team.time, 0u);
    }
    const MessageContentTeamCreate team({{u"id"_s, u"7"_s}, {u"avatar"_s, 123}});
    EXPECT_EQ(team.objectId, 7u);
    EXPECT_EQ(team.avatar, ImageFileURLService::instance().originalImageFullURLWithFileId(u"123"_s));
}

TEST_F(MessageContentNoticeTest, TheLifeDocumentIsBuiltOnceFromTheNotice)
{
    MessageContentTeamCreate team({{u"name"_s, u"摄影组"_s}, {u"approval_action"_s, 1}});
    const STDocumentPtr document = team.document();
    EXPECT_EQ(content_test::describe(document), u"T:您创建的小组 摄影组 已通过审核，快去邀请小伙伴加入吧！"_s);
    team.name = u"别的"_s;
    EXPECT_EQ(team.document(), document);
}

TEST_F(MessageContentNoticeTest, AnUnreadAcceptanceAsksForTheCommunityGroupOncePerParent)
{
    const struct {
        const char* name;
        QString fixture;
        bool read;
        int fetches;
    } cases[] = {
        {"created, unread", u"community_create.xml"_s, false, 1},
        {"created, read", u"community_create.xml"_s, true, 0},
        {"refused, unread", u"community_apply.xml"_s, false, 0},
        {"join request, unread", u"community_approve.xml"_s, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = groups->lookUps;
        const auto document = message_xml::XmlDocument::parse(appMessageFixture(c.fixture));
        const std::shared_ptr<MessageContentLife> notice = communityNoticeWithApp(appElement(document));
        auto record = std::make_shared<ChatMsg>();
        record->isRead = c.read;
        notice->setParentMessage(record);
        ASSERT_TRUE(backgroundWorkDone());
        EXPECT_EQ(groups->lookUps - before, c.fetches);
        EXPECT_EQ(notice->parentMessage(), record);
    }
    EXPECT_EQ(ApplicationCenterService::instance()->communityGroupInfo(CommunityGroups::kCommunityGroup)->strName,
              u"摄影社"_s);

    // An accepted join: asked again at every assignment of an unread parent, never for none.
    const auto accepted = message_xml::XmlDocument::parse(
        communityNotice(u"LIFE_COMMUNITY_APPLY_RESULT"_s, u"<im_gid>500003</im_gid><result value=\"true\"/>"_s));
    MessageContentJoinCommunityResult join(appElement(accepted));
    const int before = groups->lookUps;
    auto record = std::make_shared<ChatMsg>();
    join.setParentMessage(record);
    join.setParentMessage(record);
    join.setParentMessage(nullptr);
    ASSERT_TRUE(backgroundWorkDone());
    EXPECT_EQ(groups->lookUps - before, 2);
    EXPECT_EQ(ApplicationCenterService::instance()->communityGroupInfo(500003), nullptr);
}

TEST_F(MessageContentNoticeTest, ANamedFlowerHighlightsItsSendersFirstName)
{
    const struct {
        const char* name;
        QVariantMap body;
        QString elements;
        qsizetype highlighted; // element index; -1 none
        NSRange range;
    } cases[] = {
        {"the name twice", {{u"uid"_s, ProfileDirectory::kZhang}, {u"content"_s, u"张三送花[小猫]张三再送"_s}},
         u"T:张三送花|F:1|T:张三再送"_s, 0, {0, 2}},
        {"the name in a later element", {{u"uid"_s, u"100001"_s}, {u"content"_s, u"[小猫]来自张三"_s}},
         u"T:|F:1|T:来自张三"_s, 2, {2, 2}},
        {"the name not in the text", {{u"uid"_s, ProfileDirectory::kLi}, {u"content"_s, u"一朵花"_s}}, u"T:一朵花"_s, -1, {}},
        {"an unknown sender", {{u"uid"_s, 5}, {u"content"_s, u"张三"_s}}, u"T:张三"_s, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<MessageContentSendFlower> flower;
        std::thread([&] { flower = MessageContentSendFlower::parserMessageWithContent(c.body); }).join();
        EXPECT_EQ(content_test::describe(flower->document), c.elements);
        const QList<STElementPtr>& elements = flower->document->childElements();
        for (qsizetype at = 0; at < elements.size(); ++at) {
            const auto& attributes = elements[at]->subElementAttributes();
            EXPECT_EQ(attributes.has_value(), at == c.highlighted) << at;
            if (at == c.highlighted && attributes) {
                ASSERT_EQ(attributes->size(), 1);
                const STElementAttributePtr& name = attributes->first();
                EXPECT_EQ(name->range, c.range);
                EXPECT_EQ(name->textColor, QColor(Qt::black));
                EXPECT_EQ(name->font, UIFont::fontWithName(u"Helvetica"_s, 14));
                EXPECT_EQ(name->minimunLineSpacing, 6);
            }
        }
    }
    const auto nameless = MessageContentSendFlower::parserMessageWithContent({{u"content"_s, u"花"_s}, {u"type"_s, 3}});
    EXPECT_EQ(nameless->senderUid, 0u);
    EXPECT_EQ(nameless->type, 3);
}

TEST_F(MessageContentNoticeTest, AFlowerParsedOnTheMainThreadLooksItsSenderUpInTheBackground)
{
    const int before = users->lookUps;
    const auto flower = MessageContentSendFlower::parserMessageWithContent(
        {{u"uid"_s, ProfileDirectory::kZhang}, {u"content"_s, u"张三送花"_s}});
    // Shown at once, without waiting for the directory.
    EXPECT_EQ(content_test::describe(flower->document), u"T:张三送花"_s);
    const STElementPtr shown = flower->document->childElements().first();
    ASSERT_TRUE(testsupport::waitUntil([&] { return flower->needRecalculateHeight(); }, std::chrono::seconds(60)));
    EXPECT_EQ(users->lookUps - before, 1);
    const STElementPtr highlighted = flower->document->childElements().first();
    EXPECT_NE(highlighted, shown);
    ASSERT_TRUE(highlighted->subElementAttributes());
    EXPECT_EQ(highlighted->subElementAttributes()->first()->range, (NSRange{0, 2}));
    EXPECT_FALSE(shown->subElementAttributes());
}

TEST_F(MessageContentNoticeTest, RankingsBirthdaysAndFollowersKeepTheirBodies)
{
    EXPECT_EQ(MessageContentRanking::parserMessageContent(u"{\"rank\":3}"_s)->strAppMsg, u"{\"rank\":3}"_s);

    const auto birthday =
        MessageContentBirthdayRemind::parserMessageContent(u"{\"uid\":\"100002\",\"name\":\"李四\",\"content\":\"生日\"}"_s);
    EXPECT_EQ(birthday->uid, ProfileDirectory::kLi);
    EXPECT_EQ(birthday->name, u"李四"_s);
    EXPECT_EQ(birthday->content, u"生日"_s);
    EXPECT_EQ(MessageContentBirthdayRemind::parserMessageContent(u"not json"_s)->uid, 0u);

    const struct {
        const char* name;
        QString text;
        qint64 type;
        quint64 fan;
    } cases[] = {
        {"followed", u"{\"msgbody\":\"{\\\"fans_uid\\\":100001,\\\"msg_desc\\\":\\\"followed\\\"}\"}"_s, 0, 100001},
        {"another notice", u"{\"msgbody\":\"{\\\"fans_uid\\\":\\\"7\\\",\\\"msg_desc\\\":\\\"unfollowed\\\"}\"}"_s, 1, 7},
        {"no body", u"{}"_s, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<ChatMsg>();
        record->text = c.text;
        const auto fans = MessageContentNewFans::parserMessageContent(record);
        EXPECT_EQ(fans->type, c.type);
        EXPECT_EQ(fans->fansUid, c.fan);
    }
    EXPECT_EQ(MessageContentNewFans::parserMessageContent(nullptr), nullptr);
}

TEST_F(MessageContentNoticeTest, ItemNoticesHighlightTheirColourMark)
{
    const struct {
        const char* name;
        QString text;
        std::optional<QStringList> parts;
    } marks[] = {
        {"one mark", u"a[#ff0000|b#]c"_s, QStringList{u"ff0000"_s, u"b"_s, u"abc"_s}},
        {"no bar", u"a[#ff0000#]c"_s, QStringList{u"ff0000"_s, u"ac"_s}},
        {"two bars", u"a[#f|b|x#]c"_s, QStringList{u"f"_s, u"b"_s, u"x"_s, u"abc"_s}},
        {"no end", u"a[#ff0000|b c"_s, std::nullopt},
        {"an end before the start", u"#]a[#b"_s, std::nullopt},
        {"no mark", u"abc"_s, std::nullopt},
    };
    for (const auto& c : marks)
        EXPECT_EQ(MessageContentExistItem::decodeColorForContent(c.text), c.parts) << c.name;

    const struct {
        const char* name;
        QVariantMap body;
        QString content;
        QString textForColor;
        QColor color;
    } cases[] = {
        {"a mark", {{u"content"_s, u"a[#ff0000|b#]c"_s}}, u"abc"_s, u"b"_s, QColor(255, 0, 0)},
        {"a mark with its hash", {{u"content"_s, u"a[##00ff00|b#]c"_s}}, u"abc"_s, u"b"_s, QColor(0, 255, 0)},
        {"no end of the mark", {{u"content"_s, u"a[#ff0000|b"_s}}, u"a[#ff0000|b"_s, QString(), QColor()},
        {"entities", {{u"content"_s, u"x &amp; y"_s}}, u"x & y"_s, QString(), QColor()},
        {"kind 1 of type 50001",
         {{u"type"_s, 1}, {u"itemtype"_s, 50001}, {u"content"_s, u"得到[#ff0000|花#]"_s}, {u"contentwb"_s, u"去送吧"_s}},
         u"得到花。去送吧"_s, u"去送吧"_s, QColor(0x33, 0x99, 0x00)},
        {"kind 1 of another type", {{u"type"_s, 1}, {u"itemtype"_s, 50002}, {u"content"_s, u"得到花"_s}, {u"contentwb"_s, u"去送吧"_s}},
         u"得到花"_s, QString(), QColor()},
        {"kind 2 with a sentence", {{u"type"_s, 2}, {u"itemtype"_s, 50001}, {u"content"_s, u"得到花"_s}, {u"contentwb"_s, u"去送吧"_s}},
         u"得到花"_s, QString(), QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = MessageContentExistItem::parserMessageContent(c.body);
        EXPECT_EQ(item->content, c.content);
        EXPECT_EQ(item->textForColor, c.textForColor);
        EXPECT_EQ(item->color, c.color);
    }
    const auto kindOne = MessageContentExistItem::parserMessageContent(
        {{u"type"_s, u"1"_s}, {u"count"_s, 4}, {u"btntxt"_s, u"查看"_s}, {u"iconurl"_s, u"https://i/ICONSIZE/x_ICONSIZE.png"_s}});
    EXPECT_EQ(kindOne->iconurl, u"https://i/2/x_2.png"_s);
    EXPECT_EQ(kindOne->btntxt, u"查看"_s);
    EXPECT_EQ(kindOne->count, 4u);
    const auto kindTwo = MessageContentExistItem::parserMessageContent({{u"type"_s, 2}, {u"btntxt"_s, u"查看"_s}});
    EXPECT_TRUE(kindTwo->btntxt.isEmpty());
}

QString erp(const QString& app, const QString& bussid = u" bussid=\"B9\""_s)
{
    return u"<msg><body"_s + bussid + u"><app business=\"ERP_TASK\">"_s + app + u"</app></body></msg>"_s;
}

TEST_F(MessageContentNoticeTest, ErpRemindersNeedTheirIdsAndShowTheirProjectAndTime)
{
    const QString ids = u"<taskid>T1</taskid><projectid>42</projectid><type>3</type><status>1</status>"_s;
    const QString message = u"<msg level=\"2\">\n  请提交周报 \n</msg><tasktitle>周报</tasktitle>"_s;
    const struct {
        const char* name;
        QString xml;
        QString contentMsg; // null: no reminder
    } cases[] = {
        {"everything", erp(ids + message + u"<projectname> 教务 </projectname><tasktime> 2026-03-01 </tasktime>"_s),
         u"请提交周报\n\n项目:  教务\n完成时间:  2026-03-01"_s},
        {"no project name", erp(ids + message + u"<tasktime>明天</tasktime>"_s), u"请提交周报\n\n完成时间:  明天"_s},
        {"no due time", erp(ids + message + u"<projectname>教务</projectname>"_s), u"请提交周报\n\n项目:  教务"_s},
        {"an empty project name", erp(ids + message + u"<projectname> </projectname>"_s), u"请提交周报\n"_s},
        {"no status", erp(u"<taskid>T1</taskid><projectid>42</projectid><type>3</type>"_s + message), QString()},
        {"no bussid", erp(ids + message, QString()), QString()},
        {"another business", erp(ids).replace(u"ERP_TASK"_s, u"ERP_OTHER"_s), QString()},
        {"no XML", u"<msg"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reminder = MessageContentErp::parserMessageContent(c.xml);
        ASSERT_EQ(reminder != nullptr, !c.contentMsg.isNull());
        if (!reminder)
            continue;
        EXPECT_EQ(reminder->contentMsg, c.contentMsg);
        EXPECT_EQ(reminder->bussid, u"B9"_s);
        EXPECT_EQ(reminder->projectid, 42);
        EXPECT_EQ(reminder->level, 2);
        EXPECT_EQ(reminder->type, 3);
        EXPECT_EQ(reminder->status, 1);
        EXPECT_EQ(reminder->tasktitle, u"周报"_s);
        EXPECT_FALSE(reminder->isRequesting.value());
    }

    const QString updated = MessageContentErp::replaceContent(erp(ids + message), 4);
    const auto reread = MessageContentErp::parserMessageContent(updated);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->status, 4);
    EXPECT_EQ(reread->taskid, u"T1"_s);
    EXPECT_EQ(MessageContentErp::replaceContent(u"<broken"_s, 4), u"<broken"_s);
}

} // namespace
