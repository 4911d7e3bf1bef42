// The post editor's weighted length, counted after every keystroke, on a text of 5,000 UTF-16
// units (mixed CJK, ASCII, blanks and line feeds) against a bare loop that reads every unit of
// the same QString (the bar: 50 µs a count).
#include "square/controller/post_editor/PostEditorViewController.h"

#include "RatioMain.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype kUnits = 5000;

const QString& postText()
{
    static const QString text = [] {
        QString made;
        while (made.size() < kUnits)
            made += QStringLiteral("周末一起去图书馆 read books\t[小脸]\n");
        return made.left(kUnits);
    }();
    return text;
}

void BM_LengthOfContentInPost(benchmark::State& state)
{
    const QString& text = postText();
    for (auto _ : state)
        benchmark::DoNotOptimize(PostEditorViewController::lengthOfContentInPost(text));
}

void BM_BareUnitLoop(benchmark::State& state)
{
    const QString& text = postText();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QChar unit : text)
            sum += unit.unicode() > 0x7f ? 2 : 1;
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_LengthOfContentInPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareUnitLoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return benchsupport::runWithRatios(
        argc, argv,
        {{"weighted length of 5,000 units vs a bare loop over them", "BM_LengthOfContentInPost", "BM_BareUnitLoop"}});
}
