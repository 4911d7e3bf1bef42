// The microblog editor's text rules at their limit of 2,000 UTF-16 units: the weighted length,
// counted after every keystroke, against a bare loop that reads every unit of the same QString
// (the bar: 50 µs a count); and the conversion of a text holding 20 picked mentions against one
// QString::replace per mention of the same markup.
#include "weibo/model/WeiboEditorText.h"

#include "RatioMain.h"

#include <QList>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr qsizetype kUnits = 2000;
constexpr int kMentions = 20;

const QString& filler()
{
    static const QString text = QStringLiteral("周末一起去图书馆 read books\t[微笑]\n#读书会#，");
    return text;
}

const QString& editorText()
{
    static const QString text = [] {
        QString made;
        while (made.size() < kUnits)
            made += filler();
        return made.left(kUnits);
    }();
    return text;
}

struct MentionText {
    QString text;
    weibo_editor_text::AtNamesDictionary table;
};

// 20 people picked, among them 张三 and 张三丰, so one name begins another.
const MentionText& mentionText()
{
    static const MentionText made = [] {
        MentionText mentions;
        QString text;
        for (int i = 0; i < kMentions; ++i) {
            const QString name = i == 1 ? QStringLiteral("张三丰") : QStringLiteral("张三") + (i ? QString::number(i) : QString());
            text += filler() + weibo_editor_text::addPickedMention(mentions.table, quint64(100001 + i), name);
        }
        while (text.size() < kUnits)
            text += filler();
        mentions.text = text.left(kUnits);
        return mentions;
    }();
    return made;
}

void BM_WeightedLengthOfContent(benchmark::State& state)
{
    const QString& text = editorText();
    for (auto _ : state)
        benchmark::DoNotOptimize(weibo_editor_text::weightedLengthOfContent(text));
}

void BM_BareUnitLoop(benchmark::State& state)
{
    const QString& text = editorText();
    for (auto _ : state) {
        int sum = 0;
        for (const QChar unit : text)
            sum += unit.unicode() > 0x7f ? 2 : 1;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ProcessAtMsg(benchmark::State& state)
{
    const MentionText& made = mentionText();
    for (auto _ : state) {
        const weibo_editor_text::ProcessedAtMsg sent = weibo_editor_text::processAtMsg(made.text, made.table);
        if (sent.text.count(QStringLiteral("<M ")) != kMentions)
            state.SkipWithError("a mention was not written once");
        benchmark::DoNotOptimize(sent.text.constData());
    }
}

// The longest name first, so the shorter never splits it; no organisation look-up.
void BM_ReplacePerKey(benchmark::State& state)
{
    const MentionText& made = mentionText();
    QStringList keys = made.table.keys();
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (auto _ : state) {
        QString sent = made.text;
        sent.detach();
        for (const QString& key : keys)
            sent.replace(key, made.table.value(key));
        sent.replace(u'\n', u'\r');
        benchmark::DoNotOptimize(sent.constData());
    }
}

} // namespace

BENCHMARK(BM_WeightedLengthOfContent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareUnitLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcessAtMsg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplacePerKey)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return benchsupport::runWithRatios(
        argc, argv,
        {{"weighted length of 2,000 units vs a bare loop over them", "BM_WeightedLengthOfContent", "BM_BareUnitLoop"},
         {"processAtMsg of 20 mentions in 2,000 units vs a replace per key", "BM_ProcessAtMsg", "BM_ReplacePerKey"}});
}
