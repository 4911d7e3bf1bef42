// The chat screen's rows against the raw work they cannot avoid, on a keyed (SQLCipher) file:
// opening a chat to its first page of 20 mixed rows (texts of several lengths and friend-news
// cards, split into time rows) with every row's height vs the page's SELECT raw, and vs that
// SELECT plus a bare QTextLayout of the rows' texts; a reload of
// 5,000 loaded rows, which must measure nothing again (the "remeasured" counter); and one cold
// measurement of a plain-text row vs a bare QTextLayout of the same text.
#include "chat/controller/TextCellHandlers.h"
#include "chat/view/ChatPlainTextCell.h"

#include "message/MsgBaseUtil.h"
#include "message/content/MessageContentDynamic.h"
#include "message/content/MessageContentText.h"
#include "message/db/MsgDao.h"

#include "uikit/UIFont.h"

#include "BareTextLayout.h"
#include "MixedChatRows.h"
#include "WidgetsRatioMain.h"
#include "KeyedUserDatabase.h"
#include "RawRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr quint64 kMe = 3000001;
constexpr quint64 kPeer = 3000002;
constexpr int kStoredMessages = 6000;
constexpr int kPage = 20;
constexpr int kReloadRows = 5000;
const char* const kPageSelect = "select * from msg where type in (?, ?, ?) and uidfrnd=? order by id desc limit ?";

class KeyedChat {
public:
    KeyedChat()
    {
        m_path = m_dir.filePath(QStringLiteral("user.db"));
        m_queue = bench_message::keyedUserDatabase(m_path);
        const auto queue = m_queue;
        const QString path = m_path;
        dao = std::make_unique<MsgDao>([queue] { return queue; }, [path] { return path; });
        for (int i = 0; i < kStoredMessages; ++i)
            (void)dao->addChatMsg(benchchat::mixedChatMessage(i, kMe, kPeer));
    }

    int rawPage(int rows)
    {
        int count = 0;
        m_queue->inDatabase([&](DbConnection& db) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), kPageSelect, -1, &select, nullptr);
            sqlite3_bind_int64(select, 1, 0);
            sqlite3_bind_int64(select, 2, 195);
            sqlite3_bind_int64(select, 3, 101);
            sqlite3_bind_int64(select, 4, sqlite3_int64(kPeer));
            sqlite3_bind_int64(select, 5, rows);
            count = bench_message::readAllColumns(select);
        });
        return count;
    }

    std::unique_ptr<MsgDao> dao;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::shared_ptr<ZqEncryptoDatabaseQueue> m_queue;
};

KeyedChat& chat()
{
    static KeyedChat* made = new KeyedChat;
    return *made;
}

// The one-to-one chain's text handlers, without a screen (heights need none).
std::unique_ptr<CellHandler> oneToOneHandlers()
{
    return std::make_unique<TypingCellHandler>(
        nullptr, std::make_unique<DynamicCellHandler>(nullptr, std::make_unique<PlainTextCellHandler>(nullptr, nullptr)));
}

double rowHeights(CellHandler& handlers, const MsgDisplayList& rows)
{
    double total = 0;
    for (const MsgDisplayItem& row : rows) {
        if (const auto* message = std::get_if<MsgBasePtr>(&row))
            total += handlers.cellHeightForMessage(*message);
        else
            total += 20;
    }
    return total;
}

void BM_OpenChatFirstPage(benchmark::State& state)
{
    KeyedChat& database = chat();
    const auto handlers = oneToOneHandlers();
    for (auto _ : state) {
        QList<MsgBasePtr> records;
        for (const ChatMsgPtr& message : database.dao->getLastFrndMsgs(kPeer, kPage))
            records.append(message);
        const MsgDisplayList rows = MsgBaseUtil::splitChatArray(records);
        benchmark::DoNotOptimize(rowHeights(*handlers, rows));
    }
}
BENCHMARK(BM_OpenChatFirstPage)->Unit(benchmark::kMicrosecond);

void BM_OpenChatFirstPageRaw(benchmark::State& state)
{
    KeyedChat& database = chat();
    for (auto _ : state)
        benchmark::DoNotOptimize(database.rawPage(kPage));
}
BENCHMARK(BM_OpenChatFirstPageRaw)->Unit(benchmark::kMicrosecond);

// The texts the first page's rows lay out: a text row's text, a card's title, content, detail and
// time.
QStringList firstPageTexts()
{
    QStringList texts;
    for (const ChatMsgPtr& message : chat().dao->getLastFrndMsgs(kPeer, kPage)) {
        if (const auto plain = std::dynamic_pointer_cast<MessageContentPlainText>(message->content))
            texts.append(plain->plainText);
        else if (const auto card = std::dynamic_pointer_cast<MessageContentDynamic>(message->content))
            texts << card->titleText << card->contentText << card->detailText << card->timeText;
    }
    texts.removeAll(QString());
    return texts;
}

// The floor of opening a chat: the page's SELECT raw plus a bare QTextLayout of its texts.
void BM_OpenChatFirstPageRawAndBareLayout(benchmark::State& state)
{
    KeyedChat& database = chat();
    const QStringList texts = firstPageTexts();
    const QFont font = UIFont::systemFontOfSize(14);
    BareTextLines lines;
    lines.width = ChatPlainTextCell::kTextWidth;
    lines.spacing = 0;
    lines.wrap = QTextOption::WrapAnywhere;
    for (auto _ : state) {
        benchmark::DoNotOptimize(database.rawPage(kPage));
        qreal height = 0;
        for (const QString& text : texts)
            height += layOutBareText(text, font, lines);
        benchmark::DoNotOptimize(height);
    }
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_OpenChatFirstPageRawAndBareLayout)->Unit(benchmark::kMicrosecond);

void BM_ReloadLoadedRows(benchmark::State& state)
{
    static const MsgDisplayList rows = [] {
        QList<MsgBasePtr> records;
        for (const ChatMsgPtr& message : chat().dao->getLastFrndMsgs(kPeer, kReloadRows))
            records.append(message);
        return MsgBaseUtil::splitChatArray(records);
    }();
    const auto handlers = oneToOneHandlers();
    rowHeights(*handlers, rows); // the first load measures
    qint64 remeasured = 0;
    for (auto _ : state) {
        for (const MsgDisplayItem& row : rows) {
            const auto* message = std::get_if<MsgBasePtr>(&row);
            if (!message)
                continue;
            const MessageContentPtr& content = (*message)->content;
            if (content && (content->cellHeight() <= 0 || content->needRecalculateHeight()))
                ++remeasured;
            benchmark::DoNotOptimize(handlers->cellHeightForMessage(*message));
        }
    }
    state.counters["rows"] = double(rows.size());
    state.counters["remeasured"] = double(remeasured);
}
BENCHMARK(BM_ReloadLoadedRows)->Unit(benchmark::kMicrosecond);

void BM_ColdPlainTextMeasure(benchmark::State& state)
{
    auto message = std::make_shared<ChatMsg>();
    auto content = std::make_shared<MessageContentPlainText>();
    content->plainText = benchchat::kLongText;
    message->content = content;
    for (auto _ : state) {
        content->setNeedRecalculateHeight(true);
        benchmark::DoNotOptimize(ChatPlainTextCell::cellHeightForMsg(message));
    }
}
BENCHMARK(BM_ColdPlainTextMeasure)->Unit(benchmark::kMicrosecond);

void BM_ColdPlainTextMeasureBareLayout(benchmark::State& state)
{
    const QFont font = UIFont::systemFontOfSize(14);
    for (auto _ : state) {
        QTextLayout layout(benchchat::kLongText, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(ChatPlainTextCell::kTextWidth);
            height += line.height();
        }
        layout.endLayout();
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_ColdPlainTextMeasureBareLayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The page's floor takes a third of a millisecond, and a run of it alone moved from 250 to
    // 450 us between runs a minute apart.
    benchsupport::preferInterleavedRepetitions(argc, argv, 5);
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"opening a chat: the first page of 20 mixed rows with their heights vs the page's SELECT raw",
          "BM_OpenChatFirstPage", "BM_OpenChatFirstPageRaw"},
         {"opening a chat: the first page of 20 mixed rows with their heights vs the page's SELECT raw and a bare "
          "QTextLayout of its texts",
          "BM_OpenChatFirstPage", "BM_OpenChatFirstPageRawAndBareLayout"},
         {"one cold plain-text row measurement vs a bare QTextLayout of the same text", "BM_ColdPlainTextMeasure",
          "BM_ColdPlainTextMeasureBareLayout"}});
}
