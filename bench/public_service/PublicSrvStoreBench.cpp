// The public-service message table and the typed text's smiley cut against the raw work they
// cannot avoid: a chat page of 15 through PublicSrvDao (rows read, parts and content decoded) vs
// the same SELECT raw, for a busy and a rare account among 200,000 rows of 50 accounts on a keyed
// file; and a 4 KB text with 100 smileys cut by the document writer vs one scan with a name->id
// map built once.
#include "public_service/db/PublicSrvDao.h"
#include "public_service/xml/PublicSrvParser.h"

#include "richtext/ImageManager.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "platform/Bundle.h"

#include "RatioMain.h"
#include "KeyedPspTable.h"
#include "RawRows.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kTableRows = 200000;
constexpr int kAccounts = 50;
constexpr int kPageRows = 15;
// The rare account has one row in this many; the busy ones share the rest.
constexpr int kRareEvery = 1000;
const QString kRareAccount = QStringLiteral("90000");

QString accountOf(int row)
{
    return row % kRareEvery == 0 ? kRareAccount : QString::number(10000 + row % (kAccounts - 1));
}

QString payloadOf(int row)
{
    return QStringLiteral("{\"msg\":\"<msg><time>%1</time><type>1</type><body><span>第%1条通知：明天上午九点图书馆闭馆维护"
                          "</span></body></msg>\",\"uid\":10086}")
        .arg(row);
}

class KeyedDatabase {
public:
    KeyedDatabase()
        : m_table(kTableRows, [](int i) { return bench_psp::PspRow{accountOf(i), payloadOf(i), 1700000000 + i, true}; })
    {
    }

    int rawPage(const QString& gid)
    {
        int rows = 0;
        const QByteArray account = gid.toUtf8();
        m_table.queue().inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "SELECT * FROM pspmsg WHERE gid=? AND id<? ORDER BY id DESC LIMIT ?",
                               -1, &select, nullptr);
            sqlite3_bind_text(select, 1, account.constData(), static_cast<int>(account.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(select, 2, kTableRows + 1);
            sqlite3_bind_int64(select, 3, kPageRows);
            rows = bench_message::readAllColumns(select);
        });
        return rows;
    }

    PublicSrvDao& dao() { return m_table.dao(); }

private:
    bench_psp::KeyedPspTable m_table;
};

KeyedDatabase& database()
{
    static KeyedDatabase* made = new KeyedDatabase;
    return *made;
}

const QString kBusyAccount = QStringLiteral("10001");

// The table is filled before the first timed iteration.
void pageThroughDao(benchmark::State& state, const QString& gid)
{
    KeyedDatabase& filled = database();
    for (auto _ : state) {
        if (filled.dao().getPSPMsgEarlierThan(gid, kTableRows + 1, kPageRows).size() != kPageRows)
            state.SkipWithError("page short");
    }
}

void pageRaw(benchmark::State& state, const QString& gid)
{
    KeyedDatabase& filled = database();
    for (auto _ : state) {
        if (filled.rawPage(gid) != kPageRows)
            state.SkipWithError("page short");
    }
}

void BM_BusyPageThroughDao(benchmark::State& state)
{
    pageThroughDao(state, kBusyAccount);
}
BENCHMARK(BM_BusyPageThroughDao)->Unit(benchmark::kMicrosecond);

void BM_BusyPageRaw(benchmark::State& state)
{
    pageRaw(state, kBusyAccount);
}
BENCHMARK(BM_BusyPageRaw)->Unit(benchmark::kMicrosecond);

void BM_RarePageThroughDao(benchmark::State& state)
{
    pageThroughDao(state, kRareAccount);
}
BENCHMARK(BM_RarePageThroughDao)->Unit(benchmark::kMicrosecond);

void BM_RarePageRaw(benchmark::State& state)
{
    pageRaw(state, kRareAccount);
}
BENCHMARK(BM_RarePageRaw)->Unit(benchmark::kMicrosecond);

// About 4 KB of typed text holding 100 smileys by name.
QString typedText()
{
    const ImageManager& smileys = ImageManager::instance();
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("今天的讲座在三号楼 [%1]").arg(smileys.smileyNameForId(1 + i % 50));
    while (text.size() < 2048)
        text += QStringLiteral("补充说明");
    return text;
}

void BM_SmileyCut(benchmark::State& state)
{
    const QString text = typedText();
    for (auto _ : state) {
        const QList<PublicSrvXmlElement> segments = PublicSrvParser::smileyAndText(text);
        benchmark::DoNotOptimize(segments);
    }
}
BENCHMARK(BM_SmileyCut)->Unit(benchmark::kMicrosecond);

// One scan of the text, each bracketed name looked up in a map built once.
void BM_SmileyScanWithMap(benchmark::State& state)
{
    const QString text = typedText();
    QHash<QString, QString> idByName;
    const QHash<QString, QString>& names = ImageManager::instance().dicSmileyText();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        idByName.insert(it.value(), it.key());
    for (auto _ : state) {
        QStringList pieces;
        qsizetype start = 0;
        for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
            const qsizetype close = text.indexOf(u']', open);
            if (close < 0)
                break;
            const auto id = idByName.constFind(text.mid(open + 1, close - open - 1));
            if (id == idByName.cend())
                continue;
            pieces << text.mid(start, open - start) << *id;
            start = close + 1;
            open = close;
        }
        pieces << text.mid(start);
        benchmark::DoNotOptimize(pieces);
    }
}
BENCHMARK(BM_SmileyScanWithMap)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    return benchsupport::runWithRatios(
        argc, argv,
        {{"a 15-row page of a busy account among 200,000 rows through PublicSrvDao vs the SELECT raw",
          "BM_BusyPageThroughDao", "BM_BusyPageRaw"},
         {"a 15-row page of a rare account among 200,000 rows through PublicSrvDao vs the SELECT raw",
          "BM_RarePageThroughDao", "BM_RarePageRaw"},
         {"a 4 KB text with 100 smileys cut for its document vs one scan with a name->id map",
          "BM_SmileyCut", "BM_SmileyScanWithMap"}});
}
