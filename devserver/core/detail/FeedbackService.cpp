#include "devserver/core/detail/FeedbackService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qsizetype kLongestQuestion = 2000;
constexpr qsizetype kMostAskedAtOnce = 200;

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The product id as the client sends it: decimal digits, as a text or a number.
std::optional<QString> productOf(const QJsonValue& value)
{
    if (value.isString())
        return isDigits(value.toString()) ? std::optional<QString>(value.toString()) : std::nullopt;
    if (const auto number = JsonReader::toUnsigned(value))
        return QString::number(*number);
    return std::nullopt;
}

} // namespace

void FeedbackService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/sendsuggest"),
               delayedHandler(m_switches.latencyMs, [this](const HttpRequest& request) { return suggest(request); }));
    router.add("POST", QStringLiteral("/getanswer"),
               delayedHandler(m_switches.latencyMs, [this](const HttpRequest& request) { return answers(request); }));
}

HttpResponse FeedbackService::reply(const QJsonObject& body, int status) const
{
    if (!m_switches.html)
        return jsonReply(body, status);
    return HttpResponse::bytes(QJsonDocument(body).toJson(QJsonDocument::Compact), "text/html; charset=utf-8", status);
}

HttpResponse FeedbackService::suggest(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    FeedbackQuestion question;
    question.questno = reader.text(QStringLiteral("questno")).trimmed();
    question.quest = reader.text(QStringLiteral("quest"));
    const auto product = productOf(body->value(QStringLiteral("productid")));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (question.questno.isEmpty() || question.quest.trimmed().isEmpty() || question.quest.size() > kLongestQuestion)
        return errorReply(400, QStringLiteral("须有问题编号和不超过 2000 字的问题"));
    if (!product)
        return errorReply(400, QStringLiteral("productid 须为数字"));
    question.productid = *product;
    question.askMs = nowMs();
    if (m_switches.delayMs > 0)
        question.dueMs = question.askMs + m_switches.delayMs;
    m_model.ask(std::move(question));
    return reply(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("msg"), QStringLiteral("反馈已提交")}});
}

HttpResponse FeedbackService::answers(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QJsonArray asked = reader.array(QStringLiteral("vecquestno"));
    const auto product = productOf(body->value(QStringLiteral("productid")));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!product)
        return errorReply(400, QStringLiteral("productid 须为数字"));
    if (asked.size() > kMostAskedAtOnce)
        return errorReply(400, QStringLiteral("一次最多问 200 个问题"));
    m_model.settle(nowMs());
    QJsonArray found;
    for (const QJsonValue& value : asked) {
        const QJsonValue questno = value.toObject().value(QStringLiteral("questno"));
        if (!questno.isString())
            return errorReply(400, QStringLiteral("vecquestno 的每一项须有 questno"));
        const FeedbackQuestion* question = m_model.find(questno.toString());
        if (!question || question->productid != *product)
            continue;
        QJsonObject entry{{QStringLiteral("questno"), question->questno}, {QStringLiteral("flag"), question->answered ? 1 : 0}};
        if (question->answered) {
            entry.insert(QStringLiteral("answer"), question->answer);
            entry.insert(QStringLiteral("ask_time"), question->askMs / 1000);
            entry.insert(QStringLiteral("answer_time"), question->answerMs / 1000);
        }
        found.append(entry);
    }
    return reply(QJsonObject{{QStringLiteral("vecanswer"), found}, {QStringLiteral("msg"), QString()}});
}

} // namespace devserver::detail
