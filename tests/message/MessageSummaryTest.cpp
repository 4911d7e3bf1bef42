// One-line summaries, bubble HTML (parsed back by libxml2's own xmllint) and the sentences of
// friend and group notices with the user and group look-ups faked.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/SysMsg.h"

#include "foundation/foundation_framework/RequestResult.h"
#include "group/core/GroupInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kZhang = 100001;
constexpr quint64 kLi = 100002;

// Two users with profiles; everyone else is unknown.
class FakeUsers : public UserInterface {
public:
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        if (uid != kZhang && uid != kLi)
            return nullptr;
        auto user = std::make_shared<DetailUserInfo>();
        user->qwUid = uid;
        user->strUserName = uid == kZhang ? u"张三"_s : u"李四"_s;
        return user;
    }
};

// Group 500001 "英语角" and discussion 600001 "课程设计讨论", where 李四 is "小李"; counts the
// look-ups.
class FakeGroups : public GroupInterface {
public:
    std::shared_ptr<RequestResult> getGroupInfo(quint64 gid) override { return answer(gid, 500001, u"英语角"_s); }
    std::shared_ptr<RequestResult> getDiscussionGroupInfo(quint64 gid) override
    {
        return answer(gid, 600001, u"课程设计讨论"_s);
    }
    GroupMemberInfoPtr getGroupMemberByID(const QString& gid, quint64 uid) override
    {
        if (gid != u"500001"_s || uid != kLi)
            return nullptr;
        return std::make_shared<GroupMemberInfo>(GroupMemberInfo{.qwUid = kLi, .strNickName = u"小李"_s});
    }

    int lookUps = 0;

private:
    std::shared_ptr<RequestResult> answer(quint64 gid, quint64 known, const QString& name)
    {
        ++lookUps;
        if (gid != known)
            return RequestResult::requestResultWithResponsCode(404, QVariant());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = static_cast<quint32>(gid);
        group->strName = name;
        return RequestResult::requestResultWithResponsCode(200, QVariant::fromValue(group));
    }
};

class MessageSummaryTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [this] { return users; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface, [this] { return groups; });
    }

    static SysMsgPtr notice(quint32 type, const QString& gid, const QString& content, quint32 gType = 0)
    {
        auto message = std::make_shared<SysMsg>();
        message->type = type;
        message->gid = gid;
        message->gType = gType;
        message->approveContent = content;
        return message;
    }

    static QString approval(const QString& text, qint16 type, quint64 uid, std::optional<qint16> result = {})
    {
        const QVariantList users{QVariant::fromValue(uid)};
        return result ? GroupMsg::makeApproveMsg(text, type, users, *result) : GroupMsg::makeApproveMsg(text, type, users);
    }

    // What libxml2's HTML parser reads from the bubble: its text, or a path's value.
    static QString xmllint(const QString& html, const QString& xpath)
    {
        testsupport::TempDir folder;
        QFile file(folder.filePath(u"bubble.html"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(u"<html><head><meta charset=\"utf-8\"/></head><body>"_s.toUtf8() + html.toUtf8() + "</body></html>");
        file.close();
        QProcess lint;
        lint.start(QStringLiteral(TOVANE_XMLLINT), {u"--html"_s, u"--xpath"_s, xpath, file.fileName()});
        EXPECT_TRUE(lint.waitForFinished(30000));
        QString read = QString::fromUtf8(lint.readAllStandardOutput()).replace(QChar(0xA0), u' ');
        if (read.endsWith(u'\n'))
            read.chop(1);
        return read;
    }

    std::shared_ptr<FakeUsers> users = std::make_shared<FakeUsers>();
    std::shared_ptr<FakeGroups> groups = std::make_shared<FakeGroups>();
};

TEST_F(MessageSummaryTest, EveryKindHasItsOneLineText)
{
    const auto chat = [](quint32 type, quint32 subType, const QString& text) {
        auto message = received(text, 1000);
        message->type = type;
        message->subType = subType;
        return message;
    };
    const auto group = [](quint32 subType, const QString& inner) {
        auto message = std::make_shared<GroupMsg>();
        message->subType = subType;
        message->setChatMsg(inner, kFriend);
        return message;
    };
    struct Case {
        const char* name;
        MsgBasePtr record;
        QString summary;
    };
    const Case cases[] = {
        {"chat text", chat(0, 1, ChatMsgProcess::encodeMsg(u"晚上好"_s)), u"晚上好"_s},
        {"chat picture", chat(0, 1, ChatMsgProcess::encodeImg(u"k.jpg"_s)), u"[图片]"_s},
        {"chat voice", chat(0, 5, ChatMsgProcess::encodeAudio(u"k"_s, 1, 2, 3)), u"[语音]"_s},
        {"chat file", chat(0, 4, u"{}"_s), u"[文件]"_s},
        {"chat folder", chat(0, 7, u"{}"_s), u"[文件夹]"_s},
        {"significant chat", chat(195, 1, u"原文 <b>"_s), u"原文 <b>"_s},
        {"another chat type", chat(3, 1, u"x"_s), u""_s},
        {"group text", group(1, ChatMsgProcess::encodeMsg(u"开会"_s)), u"开会"_s},
        {"group voice", group(5, ChatMsgProcess::encodeAudio(u"k"_s, 1, 2, 3)), u"[语音]"_s},
        {"a base record", std::make_shared<MsgBase>(), u""_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChatMsgProcess::decodeMsgToString(row.record), row.summary);
    }
    EXPECT_TRUE(ChatMsgProcess::decodeMsgToString(nullptr).isNull());
    EXPECT_EQ(ChatMsgProcess::decodeMsgToString(notice(1, {}, {})), u"0 同意了你的好友请求"_s);
}

TEST_F(MessageSummaryTest, BubbleHtmlLinksSmileysAndPicturesAndEscapesText)
{
    testsupport::LogRecorder log;
    EXPECT_EQ(ChatMsgProcess::htmlFromArrData(std::nullopt), u""_s);
    EXPECT_TRUE(log.contains(u"解析的数组为nil"_s));
    EXPECT_EQ(ChatMsgProcess::htmlFromArrData(QStringList{}), u""_s);

    struct Case {
        const char* name;
        QStringList parts;
        QString html;
    };
    const Case cases[] = {
        {"smiley", {u"<:12:>"_s}, u"<img src=\"smiley://&lt;:12:&gt;\"/>"_s},
        {"picture", {u"{:k.jpg:}"_s}, u"<a href=\"{:k.jpg:}\"><img src=\"image://{:k.jpg:}\"/></a>"_s},
        {"typed entity", {u"&lt; a"_s}, u"&amp;lt;&nbsp;a"_s},
        {"empty smiley token is text", {u"<::>"_s}, u"&lt;::&gt;"_s},
        {"hostile key", {u"{:x\" onerror=\"y:}"_s},
         u"<a href=\"{:x&quot; onerror=&quot;y:}\"><img src=\"image://{:x&quot; onerror=&quot;y:}\"/></a>"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChatMsgProcess::htmlFromArrData(row.parts), row.html);
    }
    EXPECT_TRUE(ChatMsgProcess::addHTMLSpaceLinkTag(u""_s).isNull());
    EXPECT_EQ(ChatMsgProcess::string2HTML(u"see http://a.cn/x"_s),
              u"see&nbsp;<a href=\"http://a.cn/x\">http://a.cn/x</a>"_s);
}

TEST_F(MessageSummaryTest, HostileTextsParseBackAsTyped)
{
    const QString hostile[] = {
        u"&lt;b&gt; stays as typed"_s,
        u"<script>alert(1)</script>"_s,
        u"\" onmouseover=\"x"_s,
        u"a & b && <c>"_s,
        u"<img src=x onerror=alert(1)>"_s,
        u"</body><p>不是段落</p>"_s,
    };
    for (const QString& typed : hostile) {
        SCOPED_TRACE(typed.toStdString());
        const ChatMsgPtr message = received(ChatMsgProcess::encodeMsg(typed), 1000);
        const QString html = ChatMsgProcess::decodeMsgToHTML(message);
        EXPECT_EQ(xmllint(html, u"string(/html/body)"_s), typed);
        EXPECT_EQ(xmllint(html, u"count(//body/*)"_s), u"0"_s) << html.toStdString();
    }

    // A peer's picture key stays one link with one picture, the key its only value.
    const QString key = u"k\" onerror=\"alert(1)"_s;
    const ChatMsgPtr picture = received(ChatMsgProcess::encodeImg(key), 1000);
    const QString html = ChatMsgProcess::decodeChatMsgToHTML(*picture);
    EXPECT_EQ(xmllint(html, u"count(//@onerror)"_s), u"0"_s);
    EXPECT_EQ(xmllint(html, u"string(//a/@href)"_s), u"{:"_s + key + u":}"_s);
    EXPECT_EQ(xmllint(html, u"count(//img)"_s), u"1"_s);
}

TEST_F(MessageSummaryTest, ServerSmileysBecomeImageLinks)
{
    EXPECT_EQ(ChatMsgProcess::deCodeServerMsgSmiley(u"好[小脸][不存在]["_s), u"好<img src=\"smiley://<:0:>\"/>[不存在]["_s);
    EXPECT_TRUE(ChatMsgProcess::deCodeServerMsgSmiley(QString()).isNull());
}

TEST_F(MessageSummaryTest, NoticeSentencesNameUsersAndGroups)
{
    const auto friendRequest = [](quint32 type, quint64 from, const QString& text) {
        auto message = std::make_shared<SysMsg>();
        message->type = type;
        message->fromUid = from;
        message->msg = text;
        return message;
    };
    struct Case {
        const char* name;
        SysMsgPtr notice;
        QString sentence;
    };
    const Case cases[] = {
        {"friend request with markup", friendRequest(65, kZhang, u"<b>你好</b>"_s),
         u"张三(100001) 请求添加你为好友：&lt;b&gt;你好&lt;/b&gt;"_s},
        {"friend agreed by an unknown user", friendRequest(1, 9, u""_s), u"9 同意了你的好友请求"_s},
        {"friend refused", friendRequest(3, kLi, u"不认识"_s), u"李四(100002) 拒绝了你的好友请求：不认识"_s},
        {"another friend type", friendRequest(4, kLi, u""_s), u""_s},
        {"join request without text", notice(10007, u"500001"_s, approval(u""_s, 0, kZhang)),
         u"张三(100001) 申请加入群“英语角”，附言：无"_s},
        {"invitation", notice(10007, u"500001"_s, approval(u"来吧"_s, 1, kLi)),
         u"李四(100002) 邀请你加入群“英语角”，附言：来吧"_s},
        {"invitation refused", notice(10008, u"500001"_s, approval(u"忙"_s, 1, kLi, 0)),
         u"李四(100002) 拒绝加入群“英语角”，附言：忙"_s},
        {"invitation agreed", notice(10008, u"500001"_s, approval(u""_s, 1, kLi, 1)), u"李四(100002) 同意加入群“英语角”"_s},
        {"type-2 result refused: group first", notice(10008, u"500001"_s, approval(u"满员"_s, 2, kZhang, 0)),
         u"群“英语角”拒绝了 张三(100001) 的加入申请，附言：满员"_s},
        {"type-2 result agreed", notice(10008, u"600001"_s, approval(u""_s, 2, kZhang, 1), 2),
         u"群“课程设计讨论”同意了 张三(100001) 的加入申请"_s},
        {"approval naming nobody", notice(10007, u"500001"_s, approval(u"x"_s, 0, 0)), u""_s},
        {"unknown group keeps its id", notice(10007, u"777"_s, approval(u"x"_s, 0, kZhang)),
         u"张三(100001) 申请加入群“777”，附言：x"_s},
        {"content that is no JSON", notice(10005, u"500001"_s, u"群公告已更新"_s), u"群公告已更新"_s},
        {"note with users", notice(10005, u"500001"_s, u"{\"friends\":[100001,100002,5],\"note\":\"{USER} 加入了 {GROUP}\"}"_s),
         u"张三(100001),小李(100002),5 加入了 英语角"_s},
        {"note without {USER}", notice(10004, u"500001"_s, u"{\"friends\":[100001],\"note\":\"{GROUP} 已解散\"}"_s),
         u"英语角 已解散"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChatMsgProcess::decodeSysMsg(*row.notice), row.sentence);
    }

    // Group id 0 names the group by its id without asking.
    groups->lookUps = 0;
    EXPECT_EQ(ChatMsgProcess::decodeSysMsg(*notice(10005, u"0"_s, u"{\"note\":\"{GROUP}\"}"_s)), u"0"_s);
    EXPECT_EQ(groups->lookUps, 0);
    // One pass asks once per group.
    ChatMsgProcess::NoticeGroupCache cache;
    for (int i = 0; i < 3; ++i)
        ChatMsgProcess::decodeSysMsg(*notice(10005, u"500001"_s, u"{\"note\":\"{GROUP}\"}"_s), &cache);
    EXPECT_EQ(groups->lookUps, 1);
}

} // namespace
