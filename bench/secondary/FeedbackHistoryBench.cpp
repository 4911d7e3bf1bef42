// The feedback history of 10,000 questions (beside 10,000 of other users) read through
// FeedbackInterfaceInstance's store, against a bare prepared SELECT of the same rows on the
// same file that reads the same five columns into the same texts.
#include "secondary/feedback/FeedbackInterfaceInstance.h"
#include "secondary/feedback/db/FeedbackDao.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr std::int64_t kAsker = 42;
constexpr std::int64_t kProduct = 1;
constexpr int kRows = 10000;

std::unique_ptr<FeedbackDao> g_dao;

bool fillHistory(FeedbackDao& dao)
{
    if (!dao.confirmDBOpen() || !dao.beginTransaction())
        return false;
    for (int i = 0; i < 2 * kRows; ++i) {
        FeedbackDBRec record;
        record.wem_uid = i % 2 == 0 ? kAsker : kAsker + 1 + i;
        record.prodcutId = kProduct;
        record.questNo = QStringLiteral("q-%1").arg(i);
        record.quest = QStringLiteral("第%1条建议：图书馆的开放时间能否延长到晚上十一点？").arg(i);
        record.askTime = QStringLiteral("2026-%1-%2 10:%3:00")
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'));
        if (i % 3 == 0) {
            record.answer = QStringLiteral("感谢您的建议，我们会转告图书馆。");
            record.answerTime = record.askTime;
            record.bAnswer = true;
        }
        if (!dao.insertFeedback(record))
            return false;
    }
    return dao.commitTransaction();
}

void BM_DaoHistory(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<FeedbackItem> history = g_dao->getFeedbackHistoryWithWemUid(kAsker, kProduct);
        if (history.size() != kRows)
            state.SkipWithError("the history is incomplete");
        benchmark::DoNotOptimize(history.size());
    }
}
BENCHMARK(BM_DaoHistory)->UseRealTime()->Unit(benchmark::kMillisecond);

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QStringLiteral("");
}

void BM_RawPreparedHistory(benchmark::State& state)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_dao->pathOfDBInstanceFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("the file does not open");
        return;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "select QUEST, ASK_TIME, ANSWER, ANSWER_TIME, FLAG from feedback where WEM_UID=? and "
                       "PRODUCT_ID=? order by ASK_TIME desc",
                       -1, &statement, nullptr);
    for (auto _ : state) {
        sqlite3_reset(statement);
        sqlite3_bind_int64(statement, 1, kAsker);
        sqlite3_bind_int64(statement, 2, kProduct);
        QList<FeedbackItem> history;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            FeedbackItem item;
            item.quest = columnText(statement, 0);
            item.askTime = columnText(statement, 1);
            item.answer = columnText(statement, 2);
            item.answerTime = columnText(statement, 3);
            item.bAnswer = sqlite3_column_int(statement, 4) == 1;
            history.append(std::move(item));
        }
        benchmark::DoNotOptimize(history.size());
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_RawPreparedHistory)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!platform::Sandbox::setDataRoot(folder.filePath(QStringLiteral("data")))) {
        std::fprintf(stderr, "no sandbox\n");
        return 1;
    }
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    g_dao = std::make_unique<FeedbackDao>(QStringLiteral("tovane/UserFeedback"), FeedbackInterfaceInstance::kTemplateName,
                                          FeedbackInterfaceInstance::kDBFileName);
    if (!fillHistory(*g_dao)) {
        std::fprintf(stderr, "the history could not be written\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"the history of 10,000 questions vs a bare prepared SELECT", "BM_DaoHistory/real_time",
          "BM_RawPreparedHistory/real_time"}});
    g_dao.reset();
    return status;
}
