// The conditional friend search's result rows against their floor in the same program: 20 rows
// configured from 20 found people (name, class, the full home-town name of a district, sex and
// follow marks), each home town three region look-ups through the guide module on the shipped
// region database, against the 60 bare look-ups they stand for, one statement prepared once on
// the same file. No user module is registered, so the avatars show their placeholder: the
// figure is the rows' own work and the region names.
#include "find_friend/core/FindFriendResultModel.h"
#include "find_friend/view/ConditionalSearchFriendCellHandler.h"
#include "find_friend/view/FindResultTableViewCell.h"

#include "register/GuideInterface.h"
#include "register/core/RegionDao.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/Sandbox.h"

#include "uikit/UILabel.h"

#include "BarePlaceNameLookups.h"
#include "WidgetsRatioMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 20;

// The handler's row configuration, reachable from here.
class MeasuredRows final : public ConditionalSearchFriendCellHandler {
public:
    using ConditionalSearchFriendCellHandler::ConditionalSearchFriendCellHandler;
    using ConditionalSearchFriendCellHandler::configureCell;
};

struct Environment {
    QTemporaryDir dir;
    std::unique_ptr<MeasuredRows> rows;
    std::vector<std::unique_ptr<FindResultTableViewCell>> cells; // the shown rows, reused
    QVariantList people;
    QStringList districtCodes;
    std::shared_ptr<DbQueue> raw; // a second connection for the baseline
};

Environment* g_env = nullptr;

// The first 20 districts of the shipped file: the people's home towns.
QStringList districtCodes(DbQueue& queue)
{
    QStringList codes;
    queue.inDatabase([&](DbConnection& db) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db.sqliteHandle(),
                           "SELECT code FROM administrative_regions_item WHERE level = 3 ORDER BY code LIMIT ?",
                           -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, kRows);
        while (sqlite3_step(statement) == SQLITE_ROW)
            codes << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    });
    return codes;
}

// Made on first use, inside the application object the rows need.
Environment* environment()
{
    if (g_env)
        return g_env;
    auto env = std::make_unique<Environment>();
    if (!env->dir.isValid() || !platform::Sandbox::setDataRoot(QDir(env->dir.path()).filePath(QStringLiteral("data"))))
        return nullptr;
    GuideInterface::registerInterface(InterfaceFactory::factory());
    const std::shared_ptr<RegionDao> regions = RegionDao::shareRegionDao(); // the shipped file, copied into place
    env->raw = DbQueue::databaseQueueWithPath(QDir(platform::Sandbox::documentsDirectory()).filePath(RegionDao::kDatabaseName));
    if (!regions || !env->raw)
        return nullptr;
    env->districtCodes = districtCodes(*env->raw);
    if (env->districtCodes.size() != kRows)
        return nullptr;
    env->rows = std::make_unique<MeasuredRows>(nullptr, nullptr);
    for (int row = 0; row < kRows; ++row) {
        env->cells.push_back(std::unique_ptr<FindResultTableViewCell>(ZqBaseTableViewCell::create<FindResultTableViewCell>(
            UITableViewCellStyle::Default, SearchFriendBaseCellHandler::kReuseIdentifier)));
        FindFriendResultModel person;
        person.uid = 200001 + quint64(row);
        person.name = QStringLiteral("同学%1").arg(row);
        person.className = QStringLiteral("计算机科学与技术2025级");
        person.nativeCode = env->districtCodes.at(row);
        person.gender = row % 3;
        person.isFollow = row % 2 == 0;
        env->people << QVariant::fromValue(person);
    }
    g_env = env.release();
    return g_env;
}

void BM_ConfigureConditionalRows(benchmark::State& state)
{
    Environment* env = environment();
    if (!env) {
        state.SkipWithError("the region database or the rows could not be set up");
        return;
    }
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row)
            env->rows->configureCell(*env->cells[std::size_t(row)], env->people.at(row));
    }
    if (env->cells.back()->addressLabel()->text().isEmpty())
        state.SkipWithError("the rows named no home town");
}
BENCHMARK(BM_ConfigureConditionalRows)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BareRegionLookups(benchmark::State& state)
{
    if (Environment* env = environment())
        benchsupport::stepBarePlaceNameLookups(state, *env->raw, env->districtCodes);
    else
        state.SkipWithError("the region database or the rows could not be set up");
}
BENCHMARK(BM_BareRegionLookups)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"20 conditional result rows configured (three region look-ups each) vs 60 bare prepared look-ups",
          "BM_ConfigureConditionalRows/real_time", "BM_BareRegionLookups/real_time"}},
        [] {
            if (!g_env)
                return;
            g_env->raw->close();
            delete g_env;
            g_env = nullptr;
        });
}
