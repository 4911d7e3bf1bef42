// Friend dynamics: the dynamic's content with its two-line detail, the mention and smiley
// splitting, and the request against the stand-in backend and a recording server.
#include "ContentTestSupport.h"
#include "MessageTestEnvironment.h"

#include "message/content/MessageContentDynamic.h"
#include "message/net/DynamicMsgNet.h"

#include "devserver/core/DemoFiles.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "user/core/CurUserInfo.h"

#include "platform/PropertyList.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using content_test::describe;

namespace {

class FriendDynamicsContentTest : public MessageTestEnvironment {};

TEST_F(FriendDynamicsContentTest, TheDynamicReadsItsJsonText)
{
    const auto full = MessageContentDynamic::parserMessageContent(
        u"{\"title\":\"好友动态\",\"content\":\"发表了微博\",\"detail\":\"好[小猫][小脸]\",\"time\":\"昨天\","
        "\"checkTime\":86400,\"images\":[\"https://p/1.jpg\",\"https://p/2.jpg\"]}"_s);
    EXPECT_EQ(full->titleText, u"好友动态"_s);
    EXPECT_EQ(full->contentText, u"发表了微博"_s);
    EXPECT_EQ(full->detailText, u"好[小猫][小脸]"_s);
    EXPECT_EQ(full->timeText, u"昨天"_s);
    EXPECT_EQ(full->imageArray, (QStringList{u"https://p/1.jpg"_s, u"https://p/2.jpg"_s}));
    ASSERT_TRUE(full->document);
    EXPECT_EQ(full->document->numberOfLines, 2u);
    EXPECT_EQ(describe(full->document), u"P:好|F:1|F:0"_s);

    const auto withoutDetail = MessageContentDynamic::parserMessageContent(u"{\"title\":\"t\"}"_s);
    EXPECT_EQ(withoutDetail->titleText, u"t"_s);
    EXPECT_EQ(withoutDetail->document, nullptr);
    const auto notJson = MessageContentDynamic::parserMessageContent(u"not json"_s);
    EXPECT_TRUE(notJson->titleText.isEmpty());
    EXPECT_EQ(notJson->document, nullptr);
}

TEST_F(FriendDynamicsContentTest, SmileysSplitWithoutEmptyPlainElements)
{
    const struct {
        const char* name;
        QString text;
        QString elements;
    } cases[] = {
        {"two smileys side by side", u"[小猫][小脸]"_s, u"F:1|F:0"_s},
        {"text around", u"a[小猫]bc[小脸]d"_s, u"P:a|F:1|P:bc|F:0|P:d"_s},
        {"one character between", u"[小猫]x[小猫]"_s, u"F:1|P:x|F:1"_s},
        {"no smiley name", u"a[没有]b"_s, u"P:a[没有]b"_s},
        {"empty", u""_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(MessageContentDynamic::separateFaceElements(c.text)), c.elements);
        EXPECT_EQ(describe(DynamicMsgNet::separateFaceElements(c.text)), c.elements);
    }
}

TEST_F(FriendDynamicsContentTest, MentionMarksBecomeWhatTheyShow)
{
    const struct {
        const char* name;
        QString text;
        QString visible;
    } cases[] = {
        {"a mark and a word", u"<M 7>@Ann</M> hi"_s, u"@Ann hi"_s},
        {"text between two marks", u"x<M 7>@Ann</M>y<M 8>@Bo</M>z"_s, u"x@Anny@Boz"_s},
        {"text as long as its position", u"ab<M 1>@C</M>abcdefghij<M 2>@D</M>"_s, u"ab@Cabcdefghij@D"_s},
        {"the same mark twice", u"<M 7>@Ann</M>,<M 7>@Ann</M>"_s, u"@Ann,@Ann"_s},
        {"no mark", u"plain <b>"_s, u"plain <b>"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DynamicMsgNet::separateAtElements(c.text), c.visible) << c.name;
    EXPECT_TRUE(DynamicMsgNet::separateAtElements(u""_s).isNull());
}

// Against the stand-in backend, whose portal is its HTTPS port, configured without a scheme.
class FriendDynamicsBackendTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_FALSE(signInTeacher().isEmpty());
    }

    static std::optional<QVariantMap> latest(quint64 uid, double since)
    {
        std::optional<QVariantMap> dynamic;
        inBackground([&] { dynamic = DynamicMsgNet::instance()->getFriendDynamicMsgWithUid(QString::number(uid), since); });
        return dynamic;
    }
};

TEST_F(FriendDynamicsBackendTest, EachKindOfDynamicAnswersItsDictionary)
{
    const QString path = u"/api/dynamic_msgs/200001/friends"_s;
    const int before = count(path);
    const std::optional<QVariantMap> signature = latest(200001, 0);
    ASSERT_TRUE(signature);
    EXPECT_EQ(count(path), before + 1);
    EXPECT_EQ(signature->value(u"business"_s), u"SIGNATURE"_s);
    EXPECT_EQ(signature->value(u"uid"_s).toULongLong(), 200001u);
    EXPECT_EQ(signature->value(u"detail"_s), u"今天也要加油！"_s);
    EXPECT_FALSE(signature->contains(u"images"_s));

    const std::optional<QVariantMap> microblog = latest(200002, 0);
    ASSERT_TRUE(microblog);
    EXPECT_EQ(microblog->value(u"business"_s), u"MICROBLOG"_s);
    const QString detail = microblog->value(u"detail"_s).toString();
    EXPECT_TRUE(detail.startsWith(u"课程设计终于做完了，谢谢@"_s)) << detail.toStdString();
    EXPECT_TRUE(detail.endsWith(u"的帮助[笑脸]"_s)) << detail.toStdString();
    EXPECT_FALSE(detail.contains(u"<M"_s));
    EXPECT_EQ(microblog->value(u"images"_s).toStringList(),
              QStringList{server().baseUrl().toString() + u"/ops/down.php?k="_s + devserver::DemoFiles::kPhotoKey});

    EXPECT_FALSE(latest(200003, 0)) << "a photo dynamic is not shown";
    // Nothing newer than the last one shown: 204.
    const double shown = signature->value(u"time"_s).toDouble();
    EXPECT_FALSE(latest(200001, shown));
    EXPECT_TRUE(latest(200001, shown - 0.5));
    EXPECT_FALSE(latest(999999999, 0)) << "an unknown user: 404";
}

// Against a recording server named as the portal with its scheme, to see the request itself.
class FriendDynamicsRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = testsupport::startStandInBackend(configDir);
        ASSERT_TRUE(backend);
        ASSERT_TRUE(recorder.listen());
        const QString sysConfig = configDir.filePath(u"config/SysConfig.plist"_s);
        auto root = platform::PropertyList::readFile(sysConfig);
        ASSERT_TRUE(root);
        QVariantMap config = root.value().toMap();
        const QString node = config.value(u"selectNode"_s).toString();
        QVariantMap nodeConfig = config.value(node).toMap();
        QVariantMap kiv = nodeConfig.value(u"KIV_API_URL"_s).toMap();
        QVariantMap hosts = kiv.value(u"VERSION"_s).toMap();
        hosts.insert(u"portal"_s, recorder.baseUrl().toString());
        kiv.insert(u"VERSION"_s, hosts);
        nodeConfig.insert(u"KIV_API_URL"_s, kiv);
        config.insert(node, nodeConfig);
        ASSERT_TRUE(platform::PropertyList::writeFile(sysConfig, config, platform::PropertyListFormat::Xml));
        ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
        CurUserInfo::instance().setStrSid(u"sid-1"_s);
    }

    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> backend;
    loopback_http::LoopbackHttpServer recorder;
};

TEST_F(FriendDynamicsRequestTest, TheRequestCarriesTheTimeWithSixDecimalsAndOnlyTheSessionCookie)
{
    const QJsonObject body{{u"content"_s, u"<M 7>@Ann</M> 你好"_s},
                           {u"imagepre"_s, u"https://img/"_s},
                           {u"images"_s, QJsonArray{QJsonObject{{u"path"_s, u"a.jpg"_s}}, QJsonObject{{u"path"_s, u"b.jpg"_s}}}}};
    recorder.routePrefix("GET", u"/api/dynamic_msgs/"_s, [body](const loopback_http::HttpRequest&) {
        return loopback_http::HttpResponse::json(QJsonObject{
            {u"time"_s, 90000}, {u"uid"_s, 12}, {u"business"_s, u"MICROBLOG"_s}, {u"jsonbody"_s, body}});
    });
    std::optional<QVariantMap> dynamic;
    testsupport::StandInBackendTest::inBackground(
        [&] { dynamic = DynamicMsgNet::instance()->getFriendDynamicMsgWithUid(u"12"_s, 86400); });

    const QList<loopback_http::HttpRequest> requests = recorder.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().target(), "/api/dynamic_msgs/12/friends?time=86400.000000");
    EXPECT_EQ(requests.first().headers().values("cookie"), (QList<QByteArray>{"KIVSID=sid-1"}));
    ASSERT_TRUE(dynamic);
    EXPECT_EQ(dynamic->value(u"detail"_s), u"@Ann 你好"_s);
    EXPECT_EQ(dynamic->value(u"images"_s).toStringList(), (QStringList{u"https://img/a.jpg"_s, u"https://img/b.jpg"_s}));
    EXPECT_EQ(dynamic->value(u"time"_s).toLongLong(), 90000);
}

TEST_F(FriendDynamicsRequestTest, AMicroblogWithoutPicturesAndOtherKindsAndStatuses)
{
    struct Case {
        const char* name;
        int status;
        QJsonObject reply;
        std::optional<QStringList> keys; // nothing: no dictionary
        QStringList images;
    };
    const Case cases[] = {
        {"a microblog without pictures", 200,
         {{u"business"_s, u"MICROBLOG"_s}, {u"uid"_s, 12}, {u"jsonbody"_s, QJsonObject{{u"content"_s, u"x"_s}}}},
         QStringList{u"business"_s, u"detail"_s, u"images"_s, u"uid"_s}, {}},
        {"another kind", 200, {{u"business"_s, u"VOTE"_s}, {u"time"_s, 5}, {u"jsonbody"_s, QJsonObject{{u"content"_s, u"x"_s}}}},
         QStringList{u"business"_s, u"time"_s}, {}},
        {"a photo", 200, {{u"business"_s, u"PHOTO"_s}}, std::nullopt, {}},
        {"an error status", 500, {{u"business"_s, u"SIGNATURE"_s}}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.routePrefix("GET", u"/api/dynamic_msgs/"_s, [c](const loopback_http::HttpRequest&) {
            return loopback_http::HttpResponse::json(c.reply, c.status);
        });
        std::optional<QVariantMap> dynamic;
        testsupport::StandInBackendTest::inBackground(
            [&] { dynamic = DynamicMsgNet::instance()->getFriendDynamicMsgWithUid(u"12"_s, 0.25); });
        ASSERT_EQ(dynamic.has_value(), c.keys.has_value());
        if (!dynamic)
            continue;
        EXPECT_EQ(dynamic->keys(), *c.keys);
        EXPECT_EQ(dynamic->value(u"images"_s).toStringList(), c.images);
    }
    EXPECT_EQ(recorder.requests().last().target(), "/api/dynamic_msgs/12/friends?time=0.250000");
}

} // namespace
