#include "DevServerFixture.h"

#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace devserver_test;

namespace {

const QString kAnswered = QStringLiteral("6d2f0a52-1c4e-4b7a-9a61-000000000001");
const QString kAnsweredSoon = QStringLiteral("6d2f0a52-1c4e-4b7a-9a61-000000000002");
const QString kHeld = QStringLiteral("6d2f0a52-1c4e-4b7a-9a61-000000000003");
const QString kProduct = QStringLiteral("1");

class FeedbackTest : public DevServerTest {
protected:
    HttpResult suggest(const QString& questno, const QString& quest = QStringLiteral("(100001)聊天记录能导出吗？"), const QJsonValue& product = kProduct)
    {
        return http().postJson(QStringLiteral("/sendsuggest"),
                               {{QStringLiteral("product"), QStringLiteral("tovane")}, {QStringLiteral("productid"), product},
                                {QStringLiteral("os"), QStringLiteral("linux")}, {QStringLiteral("os_version"), QStringLiteral("12")},
                                {QStringLiteral("app_version"), QStringLiteral("0.1.0")}, {QStringLiteral("type"), 0},
                                {QStringLiteral("localid"), QString()}, {QStringLiteral("questno"), questno}, {QStringLiteral("quest"), quest}});
    }
    HttpResult ask(const QStringList& questnos, const QString& product = kProduct)
    {
        QJsonArray asked;
        for (const QString& questno : questnos)
            asked.append(QJsonObject{{QStringLiteral("questno"), questno}});
        return http().postJson(QStringLiteral("/getanswer"),
                               {{QStringLiteral("productid"), product}, {QStringLiteral("localid"), QString()}, {QStringLiteral("vecquestno"), asked}});
    }
    // The flags by number of the answers to `questnos`; -1 for a number left out.
    QHash<QString, int> flags(const QStringList& questnos)
    {
        QHash<QString, int> found;
        for (const QString& questno : questnos)
            found.insert(questno, -1);
        for (const QJsonValue& answer : ask(questnos).json().value(QStringLiteral("vecanswer")).toArray())
            found[answer.toObject().value(QStringLiteral("questno")).toString()] = answer.toObject().value(QStringLiteral("flag")).toInt();
        return found;
    }
};

} // namespace

TEST_F(FeedbackTest, AnswersComeForTheNumbersAskedWithOpenOnesFlaggedAndUnknownOnesLeftOut)
{
    const HttpResult answered = ask({kAnswered, kHeld, QStringLiteral("no-such-question")});
    ASSERT_EQ(answered.status, 200) << answered.body.toStdString();
    EXPECT_TRUE(answered.header("Content-Type").startsWith("application/json"));
    const QJsonArray answers = answered.json().value(QStringLiteral("vecanswer")).toArray();
    ASSERT_EQ(answers.size(), 2);
    const QJsonObject first = answers.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("questno")).toString(), kAnswered);
    EXPECT_EQ(first.value(QStringLiteral("flag")).toInt(), 1);
    EXPECT_FALSE(first.value(QStringLiteral("answer")).toString().isEmpty());
    EXPECT_LT(first.value(QStringLiteral("ask_time")).toInteger(), first.value(QStringLiteral("answer_time")).toInteger());
    EXPECT_EQ(answers.at(1).toObject().value(QStringLiteral("flag")).toInt(), 0);
    EXPECT_FALSE(answers.at(1).toObject().contains(QStringLiteral("answer")));
    EXPECT_TRUE(ask({kAnswered}, QStringLiteral("2")).json().value(QStringLiteral("vecanswer")).toArray().isEmpty()) << "another product's";

    // The seed's second open question answers itself two seconds after start.
    EXPECT_TRUE(testsupport::waitUntil([&] { return flags({kAnsweredSoon}).value(kAnsweredSoon) == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(flags({kHeld}).value(kHeld), 0) << "the held one waits for the control";
}

TEST_F(FeedbackTest, AQuestionIsAnsweredByTheControlOrAfterTheDelay)
{
    control(QStringLiteral("/control/feedback"), {{QStringLiteral("delayMs"), 0}});
    const QString held = QStringLiteral("a1b2c3d4-0000-4000-8000-000000000001");
    const HttpResult sent = suggest(held);
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    EXPECT_EQ(sent.json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(flags({held}).value(held), 0);
    control(QStringLiteral("/control/feedback/answer"), {{QStringLiteral("questno"), held}, {QStringLiteral("answer"), QStringLiteral("可以，在设置里导出。")}});
    const QJsonObject answer = ask({held}).json().value(QStringLiteral("vecanswer")).toArray().first().toObject();
    EXPECT_EQ(answer.value(QStringLiteral("flag")).toInt(), 1);
    EXPECT_EQ(answer.value(QStringLiteral("answer")).toString(), QStringLiteral("可以，在设置里导出。"));

    control(QStringLiteral("/control/feedback"), {{QStringLiteral("delayMs"), 100}});
    const QString delayed = QStringLiteral("a1b2c3d4-0000-4000-8000-000000000002");
    ASSERT_EQ(suggest(delayed).status, 200);
    EXPECT_TRUE(testsupport::waitUntil([&] { return flags({delayed}).value(delayed) == 1; }, std::chrono::seconds(10)));

    const struct {
        const char* what;
        HttpResult result;
    } refusals[] = {
        {"no question", suggest(QStringLiteral("a1b2c3d4-0000-4000-8000-000000000003"), QStringLiteral("  "))},
        {"a product id of letters", suggest(QStringLiteral("a1b2c3d4-0000-4000-8000-000000000004"), QStringLiteral("(1)x"), QStringLiteral("one"))},
        {"no number", suggest(QString())},
        {"answers without a list", http().postJson(QStringLiteral("/getanswer"), {{QStringLiteral("productid"), kProduct}})},
    };
    for (const auto& test : refusals) {
        EXPECT_EQ(test.result.status, 400) << test.what;
        EXPECT_TRUE(test.result.hasMessage()) << test.what;
    }
    expectControlRefusals({
        {QStringLiteral("/control/feedback/answer"), {{QStringLiteral("questno"), QStringLiteral("no-such-question")}}},
        {QStringLiteral("/control/feedback"), {{QStringLiteral("delayMs"), -1}}},
        {QStringLiteral("/control/feedback"), {{QStringLiteral("html"), QStringLiteral("yes")}}},
    });
}

TEST_F(FeedbackTest, ASwitchSendsTheRepliesAsHtml)
{
    control(QStringLiteral("/control/feedback"), {{QStringLiteral("html"), true}});
    for (const HttpResult& answer : {ask({kAnswered}), suggest(QStringLiteral("a1b2c3d4-0000-4000-8000-000000000005"))}) {
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(answer.header("Content-Type").startsWith("text/html")) << answer.header("Content-Type").toStdString();
        EXPECT_TRUE(QJsonDocument::fromJson(answer.body).isObject()) << "the body is still JSON";
    }
    for (const ScriptedReply& test : scriptedReplies(200, {{QStringLiteral("code"), 500}}, {{QStringLiteral("vecanswer"), QJsonArray()}})) {
        control(QStringLiteral("/control/script"), [&] {
            QJsonObject script = test.script;
            script.insert(QStringLiteral("path"), QStringLiteral("/getanswer"));
            return script;
        }());
        const HttpResult scripted = ask({kAnswered});
        EXPECT_EQ(scripted.status, test.status) << test.what;
        EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what;
        control(QStringLiteral("/control/script"), {{QStringLiteral("path"), QStringLiteral("/getanswer")}, {QStringLiteral("times"), 0}});
    }
}
