// Heights of 1,000 community join-request rows as the message screen asks them: the first pass
// (every request's text laid out) and a repeat pass (the kept layouts), against a bare
// QTextLayout of the same texts at the rows' width of 200 points.
#include "square/view/appmsg/ApplyJoinCommunityMsgCell.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentCommunity.h"

#include "uikit/UIFont.h"

#include "BareTextLayout.h"
#include "WidgetsRatioMain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;
constexpr quint32 kCommunityAppType = 25;

QString requestXml(int i)
{
    return QStringLiteral("<msg><body appid=\"11\" permcode=\"1113\" bussid=\"b%1\" type=\"1\" fmt=\"3\">"
                          "<app business=\"LIFE_COMMUNITY_APPROVE\"><communityid>8</communityid><im_gid>500002</im_gid>"
                          "<name>摄影社</name><ts>1700000200</ts><avatar>fk9</avatar>"
                          "<verify_info>%2</verify_info><user><uid>%3</uid><name>申请人%1</name><avatar>a2</avatar></user>"
                          "</app></body></msg>")
        .arg(i)
        .arg(QString(QStringLiteral("我喜欢拍照，周末常去湖边拍日落。")).repeated(1 + i % 4))
        .arg(100000 + i);
}

// Fresh requests whose documents are made but not laid out.
QList<std::shared_ptr<MessageContentJoinCommunityApprove>> makeRequests()
{
    QList<std::shared_ptr<MessageContentJoinCommunityApprove>> requests;
    for (int i = 0; i < kRows; ++i) {
        auto message = std::make_shared<ChatMsg>();
        message->text = requestXml(i);
        ChatMsgProcess::parseAppMsg(message, kCommunityAppType);
        auto request = std::dynamic_pointer_cast<MessageContentJoinCommunityApprove>(message->content);
        request->document();
        requests << request;
    }
    return requests;
}

double heights(const QList<std::shared_ptr<MessageContentJoinCommunityApprove>>& requests)
{
    double total = 0;
    for (const auto& request : requests)
        total += ApplyJoinCommunityMsgCell::cellHeightForSTDocument(request->document());
    return total;
}

void BM_RequestHeightsFirstPass(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto requests = makeRequests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(heights(requests));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RequestHeightsRepeatPass(benchmark::State& state)
{
    const auto requests = makeRequests();
    heights(requests);
    for (auto _ : state)
        benchmark::DoNotOptimize(heights(requests));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareTextLayout(benchmark::State& state)
{
    const QFont font = UIFont::systemFontOfSize(12);
    QStringList texts;
    for (const auto& request : makeRequests())
        texts << request->detailString();
    for (auto _ : state) {
        double total = 0;
        for (const QString& text : std::as_const(texts))
            total += layOutBareText(text, font, {.width = 200});
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_RequestHeightsFirstPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestHeightsRepeatPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTextLayout)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"1,000 join-request row heights, first pass vs a bare QTextLayout of their texts", "BM_RequestHeightsFirstPass",
          "BM_BareTextLayout"},
         {"1,000 join-request row heights, repeat pass vs a bare QTextLayout of their texts",
          "BM_RequestHeightsRepeatPass", "BM_BareTextLayout"}});
}
