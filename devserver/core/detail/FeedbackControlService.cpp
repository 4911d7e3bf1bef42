#include "devserver/core/detail/FeedbackControlService.h"

#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

constexpr qint64 kLongestFeedbackWaitMs = 24LL * 3600 * 1000;
constexpr qint64 kLongestFeedbackLatencyMs = 60000;
constexpr qint64 kHourMs = 3600LL * 1000;
// The product id the client's configuration sends ("PRODUCT_CONFIG" "suggest_id").
const QString kProduct = QStringLiteral("1");

} // namespace

void FeedbackControlService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/control/feedback"), [this](const HttpRequest& request) { return switches(request); });
    router.add("POST", QStringLiteral("/control/feedback/answer"), [this](const HttpRequest& request) { return answer(request); });
}

HttpResponse FeedbackControlService::switches(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    FeedbackService::Switches& switches = m_feedback.switches();
    JsonReader reader(*body);
    const qint64 delay = reader.has(QStringLiteral("delayMs")) ? reader.integer(QStringLiteral("delayMs")) : switches.delayMs;
    const qint64 latency = reader.has(QStringLiteral("latencyMs")) ? reader.integer(QStringLiteral("latencyMs")) : switches.latencyMs;
    const bool html = reader.boolean(QStringLiteral("html"), switches.html);
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (delay < 0 || delay > kLongestFeedbackWaitMs || latency < 0 || latency > kLongestFeedbackLatencyMs)
        return errorReply(400, QStringLiteral("delayMs 须在 0 到 86400000 之间，latencyMs 在 0 到 60000 之间"));
    switches.delayMs = delay;
    switches.latencyMs = latency;
    switches.html = html;
    return jsonReply(QJsonObject{{QStringLiteral("delayMs"), delay}, {QStringLiteral("latencyMs"), latency}, {QStringLiteral("html"), html}});
}

HttpResponse FeedbackControlService::answer(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString questno = reader.text(QStringLiteral("questno"));
    const QString text = reader.optionalText(QStringLiteral("answer"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!m_model.answer(questno, text, m_clock.now().toMSecsSinceEpoch()))
        return errorReply(400, QStringLiteral("没有这个问题"));
    return jsonReply(QJsonObject{{QStringLiteral("questno"), questno}});
}

void FeedbackSeed::seed(FeedbackModel& model, qint64 nowMs)
{
    const auto question = [&](const QString& questno, const QString& quest, qint64 askMs) {
        FeedbackQuestion asked;
        asked.questno = questno;
        asked.productid = kProduct;
        asked.quest = quest;
        asked.askMs = askMs;
        return asked;
    };
    FeedbackQuestion answered = question(kAnswered, QStringLiteral("(100001)登录后头像不显示"), nowMs - 72 * kHourMs);
    answered.answered = true;
    answered.answer = QStringLiteral("已在新版本修复，请更新后再试。");
    answered.answerMs = nowMs - 48 * kHourMs;
    model.ask(std::move(answered));
    FeedbackQuestion soon = question(kAnsweredSoon, QStringLiteral("(100001)能否增加夜间模式？"), nowMs - 5 * kHourMs);
    soon.dueMs = nowMs + 2000;
    model.ask(std::move(soon));
    model.ask(question(kHeld, QStringLiteral("(100001)二手市场的照片加载很慢"), nowMs - kHourMs));
}

} // namespace devserver::detail
