// Heights of 100 rich-text application messages (one to four sentences with a smiley) as the
// message screen asks them of the application-message cell: the first pass (each message's
// document built and laid out at 175 points) and a repeat pass (the kept heights), against a
// bare QTextLayout of the same display texts at the same width, font and line spacing.
#include "app_center/msgcell/AppMsgCell.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "richtext/ImageManager.h"

#include "BareTextLayout.h"
#include "WidgetsRatioMain.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMessages = 100;
constexpr quint32 kAppId = 7017;
const QString kAppCode = QStringLiteral("701701");

QString richText(int i)
{
    const QString smiley = u'[' + ImageManager::instance().smileyNameForId(1 + i % 20) + u']';
    return (QStringLiteral("第%1期讲座报名已开始%2，地点在图书馆报告厅，请提前十分钟入场。").arg(i).arg(smiley))
        .repeated(1 + i % 4);
}

// Messages as the screen holds them after reading a page: decoded, their content models built,
// nothing laid out.
QList<ChatMsgPtr> makeMessages()
{
    QList<ChatMsgPtr> messages;
    const quint32 appType = ChatMsgProcess::appTypeFromAppid(kAppId, kAppCode);
    for (int i = 0; i < kMessages; ++i) {
        auto message = std::make_shared<ChatMsg>();
        message->type = 100;
        message->appId = kAppId;
        message->appCode = kAppCode;
        message->text = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("appid"), qint64(kAppId)},
                                                                    {QStringLiteral("permcode"), kAppCode},
                                                                    {QStringLiteral("bussid"), QStringLiteral("B1")},
                                                                    {QStringLiteral("msgbody"), richText(i)}})
                                              .toJson(QJsonDocument::Compact));
        ChatMsgProcess::decodeMessageContent(message);
        ChatMsgProcess::parseAppMsg(message, appType);
        messages << message;
    }
    return messages;
}

// The total height, or 0 when a message was not measured as rich text.
double heights(const QList<ChatMsgPtr>& messages)
{
    double total = 0;
    for (const ChatMsgPtr& message : messages) {
        const double height = AppMsgCell::cellHeightForMsg(message);
        if (height <= 0)
            return 0;
        total += height;
    }
    return total;
}

void BM_RichTextHeightsFirstPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QList<ChatMsgPtr> messages = makeMessages();
        state.ResumeTiming();
        if (heights(messages) <= 0) {
            state.SkipWithError("a message is not rich text");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_RichTextHeightsFirstPass)->Unit(benchmark::kMillisecond);

void BM_RichTextHeightsRepeatPass(benchmark::State& state)
{
    const QList<ChatMsgPtr> messages = makeMessages();
    heights(messages);
    for (auto _ : state) {
        if (heights(messages) <= 0) {
            state.SkipWithError("a message is not rich text");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_RichTextHeightsRepeatPass)->Unit(benchmark::kMillisecond);

void BM_BareTextLayout(benchmark::State& state)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(int(AppMsgCell::kFontSize));
    QStringList texts;
    for (const ChatMsgPtr& message : makeMessages())
        texts << message->decodeText;
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : std::as_const(texts))
            total += layOutBareText(text, font, {.width = AppMsgCell::kLayoutWidth, .spacing = AppMsgCell::kLineSpacing});
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"100 rich-text application message heights, first pass vs a bare QTextLayout of their texts",
          "BM_RichTextHeightsFirstPass", "BM_BareTextLayout"},
         {"100 rich-text application message heights, repeat pass vs a bare QTextLayout of their texts",
          "BM_RichTextHeightsRepeatPass", "BM_BareTextLayout"}});
}
