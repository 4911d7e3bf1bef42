// The post editor's mention markup on a text of 5,000 UTF-16 units holding 50 mentions: 25 users
// picked from the mention picker and 25 names typed by hand that the organisation store of the
// synced 30,000-student university knows, each looked up there on the main thread as the send
// does. Against one QString::replace per key of the same, already resolved markup (the bar: 5 ms
// a text).
#include "OffscreenByDefault.h"
#include "SeededTeacher.h"

#include "square/controller/post_editor/PostEditorViewController.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "weibo/controller/SelectAtViewController.h"

#include "platform/Bundle.h"

#include "RatioMain.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
constexpr qsizetype kUnits = 5000;
constexpr int kPicked = 25;
constexpr int kTyped = 25;

struct MentionText {
    QString text;
    QList<SelectAtUser> picked;
    // Every mention's key ("@name") and its markup, as the editor writes it.
    QList<std::pair<QString, QString>> markup;
};

MentionText& mentionText()
{
    static MentionText made;
    return made;
}

// Names that only one person of the store holds, written in characters a typed mention takes.
QList<SelectAtUser> distinctNames(int wanted)
{
    QList<SelectAtUser> users;
    static const QRegularExpression typeable(QStringLiteral("^[\\x{4E00}-\\x{9FA5}A-Za-z0-9_]+$"));
    orgbench::userQueue()->inDatabase([&](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral(
            "select min(i.uid), i.username from info i join deptuser d on d.uid = i.uid "
            "group by i.username having count(distinct i.uid) = 1 order by min(i.uid) limit 400"));
        if (!rows)
            return;
        while (rows.value().next() && users.size() < wanted) {
            SelectAtUser user;
            user.uid = quint64(rows.value().int64(0));
            user.strName = rows.value().text(1);
            if (typeable.match(user.strName).hasMatch())
                users << user;
        }
    });
    return users;
}

bool makeText()
{
    const QList<SelectAtUser> names = distinctNames(kPicked + kTyped);
    if (names.size() < kPicked + kTyped)
        return false;
    MentionText& made = mentionText();
    made.picked = names.mid(0, kPicked);
    const QString filler = QStringLiteral("周末一起去图书馆 read books [小脸]\n三楼新开了讨论区，");
    QString text;
    for (int i = 0; i < kPicked + kTyped; ++i) {
        const SelectAtUser& user = names.at(i);
        const QString key = QStringLiteral("@") + user.strName;
        text += filler + key + QStringLiteral(" ");
        made.markup.append({key, QStringLiteral("<M %1>%2</M>").arg(user.uid).arg(key)});
    }
    while (text.size() < kUnits)
        text += filler;
    made.text = text.left(kUnits);
    return made.text.count(QStringLiteral("@")) == kPicked + kTyped;
}

// Each text on a fresh editor, so every typed name is looked up in the store again.
void BM_ProcessAtMsg(benchmark::State& state)
{
    const MentionText& made = mentionText();
    for (auto _ : state) {
        auto* editor = ZqBaseViewController::create<PostEditorViewController>();
        editor->didSelectedAtComplete(made.picked);
        const auto start = std::chrono::steady_clock::now();
        const QString sent = editor->processAtMsg(made.text);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (sent.count(QStringLiteral("<M ")) != kPicked + kTyped)
            state.SkipWithError("a mention was not written");
        delete editor;
    }
}
BENCHMARK(BM_ProcessAtMsg)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReplacePerKey(benchmark::State& state)
{
    const MentionText& made = mentionText();
    for (auto _ : state) {
        QString sent = made.text;
        sent.detach();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [key, markup] : made.markup)
            sent.replace(key, markup);
        sent.replace(u'\n', u'\r');
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(sent.constData());
    }
}
BENCHMARK(BM_ReplacePerKey)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    orgbench::SyncedUniversity university;
    if (!orgbench::startSynced(university, kStudents, kStaff) || !makeText()) {
        std::fprintf(stderr, "the organisation store or the mention text could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"mention markup of 50 mentions (25 looked up) in 5,000 units vs a replace per key",
          "BM_ProcessAtMsg/manual_time", "BM_ReplacePerKey/manual_time"}});
    orgbench::tearDown();
    return status;
}
