#pragma once

#include <QSize>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>

class UISearchBar;
class UITableView;

namespace orgbench {

// The screen the search benchmarks lay their results out on.
inline const QSize kSearchScreen(320, 568);

// The keys the search benchmarks type, of 1 to 4 characters (Chinese, pinyin, digits): each one
// key more than the one before it, as typed.
inline const QStringList kSearchKeys{QStringLiteral("张"),   QStringLiteral("张子"), QStringLiteral("张子涵"), QStringLiteral("z"),
                                     QStringLiteral("zh"),   QStringLiteral("zha"),  QStringLiteral("zhan"),   QStringLiteral("2"),
                                     QStringLiteral("20"),   QStringLiteral("202"),  QStringLiteral("2021"),   QStringLiteral("李")};

// Types each key into `bar` as one change of its text and times it (see timeEachText) until its
// results are shown: `awaitKey`, asked just before the key, answers the condition that says the
// key's search has come back (30 s at most); the results table is then laid out on the screen and
// painted. `rows` answers what the key found. A key that never comes back fails the benchmark.
void timeKeysToRowsShown(benchmark::State& state, const QStringList& keys, UISearchBar* bar, UITableView* results,
                         const std::function<std::function<bool()>()>& awaitKey, const std::function<qsizetype()>& rows);

} // namespace orgbench
