// The feedback service against the stand-in backend: what "/sendsuggest" and "/getanswer"
// carry, what a reply stores, the failure texts, and the feedback server's setting.
#include "FeedbackBackendTest.h"

#include "secondary/feedback/db/FeedbackDao.h"
#include "secondary/feedback/detail/FeedbackRequestManager.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/fileconfig/ClientInfo.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "loopback_http/HttpResponse.h"
#include "loopback_http/LoopbackHttpServer.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int64_t kAsker = 42;
constexpr std::int64_t kAskedProduct = 1;

struct Outcome {
    bool done = false;
    QString message;
    bool success = false;
    QList<FeedbackDBRec> records;
};

FeedbackInterfaceInstance::OperationBlock recordInto(Outcome& outcome)
{
    return [&outcome](const auto&, const QString& message, bool success, const QList<FeedbackDBRec>& records) {
        outcome = {true, message, success, records};
    };
}

void storeOpenQuestion(FeedbackDao& dao, const QString& number, const QString& askTime)
{
    FeedbackDBRec record;
    record.wem_uid = kAsker;
    record.prodcutId = kAskedProduct;
    record.questNo = number;
    record.quest = number;
    record.askTime = askTime;
    ASSERT_TRUE(dao.insertFeedback(record));
}

QJsonObject answered(const QString& number, qint64 askTime, const QJsonValue& answerTime)
{
    QJsonObject answer{{u"questno"_s, number}, {u"flag"_s, 1}, {u"answer"_s, QString(u"答复 "_s + number)}, {u"ask_time"_s, askTime}};
    if (!answerTime.isUndefined())
        answer.insert(u"answer_time"_s, answerTime);
    return answer;
}

} // namespace

class FeedbackServiceTest : public FeedbackBackendTest {
protected:
    Outcome submit(bool anonymous, const QString& text)
    {
        Outcome outcome;
        m_feedback->netReqSubmitNewFeedbackWithWemUID(kAsker, anonymous, u"枫屿"_s, kAskedProduct, u"v1.2.0"_s, text,
                                                      recordInto(outcome));
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.done; }, testsupport::kBackendPatience));
        return outcome;
    }
    Outcome fetchAnswers(std::int64_t user = kAsker)
    {
        Outcome outcome;
        m_feedback->netReqUpdateOfFeedbackAnswerWithWemUID(user, kAskedProduct, recordInto(outcome));
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.done; }, testsupport::kBackendPatience));
        return outcome;
    }
    QList<FeedbackItem> history() { return m_feedback->getFeedbackHistoryWithWemUid(kAsker, kAskedProduct); }
};

TEST_F(FeedbackServiceTest, AQuestionGoesOutWithTheAskerUnlessAnonymousAndIsStoredAsTyped)
{
    const struct {
        bool anonymous;
        const char* sent;
    } cases[] = {{false, "(42)it's 100%"}, {true, "it's 100%"}};
    const QVariantMap& client = clientInfoDictionary();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        const Outcome outcome = submit(c.anonymous, u"it's 100%"_s);
        EXPECT_TRUE(outcome.success);
        EXPECT_TRUE(outcome.message.isEmpty());

        const QJsonObject body = lastBody(u"/sendsuggest"_s);
        EXPECT_EQ(body.value(u"quest"_s).toString(), QString::fromUtf8(c.sent));
        EXPECT_EQ(body.value(u"product"_s).toString(), u"枫屿"_s);
        EXPECT_EQ(body.value(u"productid"_s).toString(), u"1"_s);
        EXPECT_EQ(body.value(u"app_version"_s).toString(), u"v1.2.0"_s);
        EXPECT_EQ(body.value(u"localid"_s), QJsonValue(u""_s));
        EXPECT_EQ(body.value(u"os"_s).toString(), client.value(u"systype"_s).toString());
        EXPECT_EQ(body.value(u"os_version"_s).toString(), client.value(u"sysver"_s).toString());
        EXPECT_EQ(body.value(u"type"_s).toString(), client.value(u"devicetype"_s).toString());
        EXPECT_EQ(body.value(u"questno"_s).toString().size(), 36) << "a UUID text";

        const QList<FeedbackItem> stored = history();
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(stored.first().quest, u"it's 100%"_s);
        EXPECT_FALSE(stored.first().bAnswer);
        EXPECT_EQ(stored.first().askTime.size(), 19);
    }
    EXPECT_EQ(m_feedback->countUnanswerFeedbackWithWemUID(kAsker, kAskedProduct), 2);
}

TEST_F(FeedbackServiceTest, AFailedSubmissionAnswersTheFixedTextAndStoresNothing)
{
    script(u"/sendsuggest"_s, 500, QJsonObject{{u"msg"_s, u"服务忙"_s}});
    const Outcome outcome = submit(false, u"lost"_s);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, u"提交建议反馈时发生异常，提交失败"_s);
    EXPECT_TRUE(history().isEmpty());
}

TEST_F(FeedbackServiceTest, AnswersMarkOnlyTheAnsweredAskedQuestionsAndOpenOnesAreAskedAgain)
{
    storeOpenQuestion(m_feedback->feedbackDao(), u"A"_s, u"2026-01-01 08:00:00"_s);
    storeOpenQuestion(m_feedback->feedbackDao(), u"B"_s, u"2026-01-01 09:00:00"_s);
    storeOpenQuestion(m_feedback->feedbackDao(), u"C"_s, u"2026-01-01 10:00:00"_s);
    const qint64 askTime = 1767225600; // 2026-01-01 00:00:00 UTC
    script(u"/getanswer"_s, 200,
           QJsonObject{{u"vecanswer"_s, QJsonArray{answered(u"A"_s, askTime, askTime + 3600),
                                                   QJsonObject{{u"questno"_s, u"B"_s}, {u"flag"_s, 0}},
                                                   answered(u"C"_s, askTime, QJsonValue::Undefined),
                                                   answered(u"never-asked"_s, askTime, askTime)}}});
    const Outcome first = fetchAnswers();
    ASSERT_TRUE(first.success);
    EXPECT_EQ(first.message, u""_s);
    ASSERT_EQ(first.records.size(), 2) << "the answered numbers that were asked";

    const QJsonObject asked = lastBody(u"/getanswer"_s);
    EXPECT_EQ(asked.value(u"productid"_s).toString(), u"1"_s);
    EXPECT_EQ(asked.value(u"localid"_s), QJsonValue(u""_s));
    EXPECT_EQ(asked.value(u"vecquestno"_s).toArray().size(), 3);

    QMap<QString, FeedbackItem> rows;
    for (const FeedbackItem& item : history())
        rows.insert(item.quest, item);
    EXPECT_TRUE(rows[u"A"_s].bAnswer);
    EXPECT_EQ(rows[u"A"_s].answer, u"答复 A"_s);
    EXPECT_EQ(rows[u"A"_s].askTime, YbCommonFunc::commonFormatDateWithSecondsFrom1970(askTime));
    EXPECT_EQ(rows[u"A"_s].answerTime, YbCommonFunc::commonFormatDateWithSecondsFrom1970(askTime + 3600));
    EXPECT_FALSE(rows[u"B"_s].bAnswer);
    EXPECT_TRUE(rows[u"C"_s].bAnswer) << "answered without an answer time";
    EXPECT_EQ(rows[u"C"_s].answerTime, u""_s);

    const Outcome second = fetchAnswers();
    ASSERT_TRUE(second.success);
    EXPECT_EQ(lastBody(u"/getanswer"_s).value(u"vecquestno"_s).toArray(), (QJsonArray{QJsonObject{{u"questno"_s, u"B"_s}}}));
    EXPECT_EQ(m_feedback->countUnanswerFeedbackWithWemUID(kAsker, kAskedProduct), 1) << "the backend does not know B";
}

TEST_F(FeedbackServiceTest, TheBackendsAnswerArrivesAlsoAsTextHtml)
{
    control(u"/control/feedback"_s, {{u"html"_s, true}, {u"delayMs"_s, 0}});
    ASSERT_TRUE(submit(false, u"什么时候开学?"_s).success);
    const QString number = lastBody(u"/sendsuggest"_s).value(u"questno"_s).toString();
    control(u"/control/feedback/answer"_s, {{u"questno"_s, number}, {u"answer"_s, u"九月一日"_s}});

    const Outcome outcome = fetchAnswers();
    ASSERT_TRUE(outcome.success) << outcome.message.toStdString();
    ASSERT_EQ(history().size(), 1);
    EXPECT_TRUE(history().first().bAnswer);
    EXPECT_EQ(history().first().answer, u"九月一日"_s);
    EXPECT_FALSE(history().first().answerTime.isEmpty());
    EXPECT_EQ(m_feedback->countUnanswerFeedbackWithWemUID(kAsker, kAskedProduct), 0);
}

TEST_F(FeedbackServiceTest, AFailedAnswerRequestSaysWhyAndKeepsTheStore)
{
    storeOpenQuestion(m_feedback->feedbackDao(), u"A"_s, u"2026-01-01 08:00:00"_s);
    const struct {
        const char* name;
        QJsonObject script;
        bool expectEmpty;
        const char* expected;
    } cases[] = {
        {"msg", {{u"status"_s, 500}, {u"body"_s, QJsonObject{{u"msg"_s, u"服务忙"_s}}}}, false, "服务忙"},
        {"no msg", {{u"status"_s, 503}, {u"body"_s, QJsonObject{{u"code"_s, 503}}}}, true, ""},
        // The network layer sends a request again once on a connection that closed under it.
        {"dropped", {{u"fault"_s, u"close"_s}, {u"body"_s, u""_s}, {u"times"_s, 3}}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject scripted = c.script;
        scripted.insert(u"path"_s, u"/getanswer"_s);
        if (!scripted.contains(u"times"_s))
            scripted.insert(u"times"_s, 1);
        control(u"/control/script"_s, scripted);
        const Outcome outcome = fetchAnswers();
        EXPECT_FALSE(outcome.success);
        EXPECT_TRUE(outcome.records.isEmpty());
        if (c.expected && *c.expected)
            EXPECT_EQ(outcome.message, QString::fromUtf8(c.expected));
        EXPECT_EQ(outcome.message.isEmpty(), c.expectEmpty) << outcome.message.toStdString();
        EXPECT_EQ(m_feedback->countUnanswerFeedbackWithWemUID(kAsker, kAskedProduct), 1);
    }
}

// The feedback server's setting, beside a configuration of the test's own: a plain-http server
// is reached as configured, and without the setting the product's own address is used.
class FeedbackServerSettingTest : public ::testing::Test {
protected:
    void useSettings(const QVariantMap& settings)
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        const QDir dir(m_config.path());
        const auto root = platform::PropertyList::readFile(QStringLiteral(TOVANE_RESOURCES_DIR) + u"/SysConfig.plist"_s);
        ASSERT_TRUE(bool(root));
        const QString file = dir.filePath(ZqBaseFileConfigManager::kFileName);
        ASSERT_TRUE(platform::PropertyList::writeFile(file, root.value(), platform::PropertyListFormat::Xml));
        ASSERT_TRUE(platform::PropertyList::writeFile(dir.filePath(ZqBaseFileConfigManager::kSettingsFileName), settings,
                                                      platform::PropertyListFormat::Xml));
        ZqBaseFileConfigManager::useConfigurationFile(file);
    }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_config;
};

TEST_F(FeedbackServerSettingTest, APlainHttpServerIsReachedAsConfigured)
{
    loopback_http::LoopbackHttpServer plain;
    ASSERT_TRUE(plain.listen());
    plain.route("POST", u"/fb/sendsuggest"_s, [](const loopback_http::HttpRequest&) {
        return loopback_http::HttpResponse::bytes(R"({"code":200})", "application/json", 200);
    });
    useSettings({{u"FeedbackServerURL"_s, plain.url(u"/fb/"_s).toString()}});

    FeedbackInterfaceInstance feedback;
    Outcome outcome;
    feedback.netReqSubmitNewFeedbackWithWemUID(kAsker, false, u"枫屿"_s, kAskedProduct, u"v1"_s, u"hello"_s, recordInto(outcome));
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.done; }, testsupport::kBackendPatience));
    EXPECT_TRUE(outcome.success) << outcome.message.toStdString();
    EXPECT_EQ(plain.requestCount(u"/fb/sendsuggest"_s), 1);
    EXPECT_EQ(feedback.getFeedbackHistoryWithWemUid(kAsker, kAskedProduct).size(), 1);
}

TEST_F(FeedbackServerSettingTest, WithoutTheSettingTheProductsOwnServerIsUsed)
{
    useSettings({});
    EXPECT_EQ(FeedbackRequestManager::feedbackServerAddress(u"/getanswer"_s), u"http://feedback.tovane.edu.cn/getanswer"_s);
}
