#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

using platform::UserDefaults;

TEST(UserDefaults, StoresAndReadsTypedValues)
{
    testsupport::TempDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("d.plist")));
    defaults.setBool(true, QStringLiteral("PublicRecentRedDotIsShow"));
    defaults.setInteger(10003057, QStringLiteral("uid"));
    defaults.setDouble(2.5, QStringLiteral("ratio"));
    defaults.setObject(QStringLiteral("https://img.example.edu/guide.png"), QStringLiteral("myPictureUrl"));
    defaults.setObject(QVariantList{QStringLiteral("[微笑]"), QStringLiteral("[大笑]")}, QStringLiteral("recentSmileys"));

    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PublicRecentRedDotIsShow")));
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("uid")), 10003057);
    EXPECT_EQ(defaults.doubleForKey(QStringLiteral("ratio")), 2.5);
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("myPictureUrl")), QStringLiteral("https://img.example.edu/guide.png"));
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("recentSmileys")).toList().size(), 2);
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("kAppHasBootOneTime")).isValid());
}

TEST(UserDefaults, TypedReadsConvertAsThePlatformDoes)
{
    testsupport::TempDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("d.plist")));
    struct Row {
        QVariant stored;
        QString asString;
        bool asBool;
        qint64 asInteger;
        double asDouble;
    };
    const std::vector<Row> rows = {
        {QVariant(), QString(), false, 0, 0},
        {QStringLiteral("YES"), QStringLiteral("YES"), true, 0, 0},
        {QStringLiteral("true"), QStringLiteral("true"), true, 0, 0},
        {QStringLiteral("no"), QStringLiteral("no"), false, 0, 0},
        {QStringLiteral("42abc"), QStringLiteral("42abc"), true, 42, 42},
        {QStringLiteral(" 3.75"), QStringLiteral(" 3.75"), true, 3, 3.75},
        {qlonglong(0), QStringLiteral("0"), false, 0, 0},
        {qlonglong(-7), QStringLiteral("-7"), true, -7, -7},
        {3.9, QStringLiteral("3.9"), true, 3, 3.9},
        {true, QStringLiteral("1"), true, 1, 1},
        {QVariantList{1}, QString(), false, 0, 0},
        {QByteArray("x"), QString(), false, 0, 0},
    };
    for (const Row& row : rows) {
        defaults.setObject(row.stored, QStringLiteral("k"));
        const std::string what = row.stored.toString().toStdString();
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("k")), row.asString) << what;
        EXPECT_EQ(defaults.boolForKey(QStringLiteral("k")), row.asBool) << what;
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("k")), row.asInteger) << what;
        EXPECT_DOUBLE_EQ(defaults.doubleForKey(QStringLiteral("k")), row.asDouble) << what;
    }
}

TEST(UserDefaults, PersistsToAPropertyListFileAcrossInstances)
{
    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("Library/Preferences/d.plist"));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    {
        testsupport::LogRecorder recorder;
        UserDefaults defaults(path);
        EXPECT_TRUE(recorder.contains(platform::log::Level::Info, QStringLiteral("does not exist yet; starting empty")));
        defaults.setObject(QStringLiteral("x"), QStringLiteral("myPictureUrl"));
        defaults.setObject(when, QStringLiteral("myPictureTime"));
        defaults.setObject(QVariantMap{{QStringLiteral("a"), qlonglong(1)}}, QStringLiteral("map"));
        defaults.setInteger(1, QStringLiteral("gone"));
        defaults.removeObjectForKey(QStringLiteral("gone"));
        ASSERT_TRUE(defaults.synchronize().ok());
    }
    const auto file = platform::PropertyList::readFile(path);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.value().toMap().keys(), (QStringList{QStringLiteral("map"), QStringLiteral("myPictureTime"), QStringLiteral("myPictureUrl")}));

    UserDefaults again(path);
    EXPECT_EQ(again.stringForKey(QStringLiteral("myPictureUrl")), QStringLiteral("x"));
    EXPECT_EQ(again.objectForKey(QStringLiteral("myPictureTime")).toDateTime(), when);
    EXPECT_EQ(again.objectForKey(QStringLiteral("map")), QVariant(QVariantMap{{QStringLiteral("a"), qlonglong(1)}}));
    EXPECT_FALSE(again.objectForKey(QStringLiteral("gone")).isValid());
}

TEST(UserDefaults, ChangesAreWrittenWithoutAnExplicitSynchronize)
{
    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("d.plist"));
    UserDefaults defaults(path);
    defaults.setBool(true, QStringLiteral("kAppHasBootOneTime"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto file = platform::PropertyList::readFile(path);
        return file.ok() && file.value().toMap().value(QStringLiteral("kAppHasBootOneTime")).toBool();
    }));
}

TEST(UserDefaults, RefusesValuesWithoutAPlistFormAndKeepsTheOldOne)
{
    testsupport::TempDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("d.plist")));
    testsupport::LogRecorder recorder;
    defaults.setObject(QStringLiteral("kept"), QStringLiteral("k"));
    defaults.setObject(QUrl(QStringLiteral("https://example.edu")), QStringLiteral("k"));
    defaults.setObject(QVariantList{1, QVariant::fromValue(nullptr)}, QStringLiteral("k"));
    defaults.setObject(QStringLiteral("v"), QString());
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("k")), QStringLiteral("kept"));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Error, QStringLiteral("the value for \"k\" is not stored")));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Error, QStringLiteral("a value without a key")));
    EXPECT_TRUE(defaults.synchronize().ok());

    defaults.setObject(QVariant(), QStringLiteral("k")); // as setting nothing: removes
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("k")).isValid());
}

TEST(UserDefaults, AMalformedFileIsLoggedSetAsideAndStartsEmpty)
{
    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("d.plist"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<plist><dict><key>uid</key>");
    }
    testsupport::LogRecorder recorder;
    UserDefaults defaults(path);
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("uid")).isValid());
    EXPECT_TRUE(recorder.contains(platform::log::Level::Error, QStringLiteral("is malformed; starting empty")));
    QFile aside(path + QStringLiteral(".malformed"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("<plist><dict><key>uid</key>"));

    defaults.setInteger(5, QStringLiteral("uid"));
    ASSERT_TRUE(defaults.synchronize().ok());
    EXPECT_EQ(UserDefaults(path).integerForKey(QStringLiteral("uid")), 5);
}

TEST(UserDefaults, AnUnwritableFileFailsToSynchronize)
{
    testsupport::TempDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testsupport::LogRecorder recorder;
    UserDefaults defaults(dir.filePath(QStringLiteral("file/d.plist")));
    defaults.setBool(true, QStringLiteral("k"));
    const auto status = defaults.synchronize();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, UserDefaults::CannotWrite);
    EXPECT_TRUE(recorder.contains(platform::log::Level::Error, QStringLiteral("could not be written")));
}

TEST(UserDefaults, StandardDefaultsLiveInTheSandboxAndFollowIt)
{
    QString firstFile;
    {
        testsupport::TempSandbox first;
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        firstFile = defaults.filePath();
        EXPECT_EQ(firstFile, platform::Sandbox::preferencesDirectory() + QStringLiteral("/tovane.plist"));
        defaults.setObject(QStringLiteral("first"), QStringLiteral("where"));
        {
            testsupport::TempSandbox second;
            EXPECT_NE(defaults.filePath(), firstFile);
            EXPECT_FALSE(defaults.objectForKey(QStringLiteral("where")).isValid());
            defaults.setObject(QStringLiteral("second"), QStringLiteral("where"));
        }
        EXPECT_EQ(defaults.filePath(), firstFile);
        EXPECT_EQ(defaults.stringForKey(QStringLiteral("where")), QStringLiteral("first"));
        ASSERT_TRUE(defaults.synchronize().ok());
        EXPECT_EQ(platform::PropertyList::readFile(firstFile).value().toMap().value(QStringLiteral("where")), QVariant(QStringLiteral("first")));
    }
}

TEST(UserDefaults, ChangesPendingWhenATempSandboxEndsDoNotRecreateItsFolder)
{
    // A change is written on the main thread's next turn; a sandbox left before that turn must
    // take it along, not have it written later into its removed folder, which recreates it.
    QString root;
    {
        testsupport::TempSandbox sandbox;
        root = sandbox.root();
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("late"), QStringLiteral("pending"));
    }
    ASSERT_FALSE(QFileInfo::exists(root));
    EXPECT_FALSE(UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("pending")).isValid());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(QFileInfo::exists(root)) << root.toStdString();
}

TEST(UserDefaults, StandardDefaultsFirstReadOffTheMainThreadOpenAndWriteBack)
{
    // A background refresh may be the first to read the defaults of a new sandbox: opening them
    // there hands the settings to the main thread, which must not wait for the lock it holds.
    testsupport::TempSandbox sandbox;
    std::atomic<bool> stored{false};
    platform::DispatchQueue::global()->async([&stored] {
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("background"), QStringLiteral("firstReader"));
        stored = defaults.stringForKey(QStringLiteral("firstReader")) == QStringLiteral("background");
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return stored.load(); }, std::chrono::seconds(10)));
    // The pending write still reaches the file from the main thread's turn.
    const QString file = UserDefaults::standardUserDefaults().filePath();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const auto read = platform::PropertyList::readFile(file);
        return read && read.value().toMap().value(QStringLiteral("firstReader")) == QVariant(QStringLiteral("background"));
    }));
}

TEST(UserDefaults, ManyThreadsReadAndWriteSafely)
{
    testsupport::TempDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("d.plist")));
    auto group = platform::DispatchGroup::create();
    constexpr int kWriters = 8;
    constexpr int kWrites = 50;
    for (int w = 0; w < kWriters; ++w) {
        group->async(platform::DispatchQueue::global(), [&defaults, w] {
            for (int i = 0; i < kWrites; ++i) {
                defaults.setInteger(i, QStringLiteral("writer%1").arg(w));
                (void)defaults.integerForKey(QStringLiteral("writer%1").arg((w + 1) % kWriters));
            }
        });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return group->wait(std::chrono::milliseconds(0)); }, std::chrono::seconds(30)));
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(defaults.integerForKey(QStringLiteral("writer%1").arg(w)), kWrites - 1);
    ASSERT_TRUE(defaults.synchronize().ok());
}

TEST(UserDefaults, ALogSinkMayReadTheDefaultsWhileTheyReportAProblem)
{
    // A file log sink reads its switch from the standard defaults; the defaults' own error line
    // (here: their file is malformed) must reach it without a deadlock.
    testsupport::TempSandbox sandbox;
    {
        QFile file(platform::Sandbox::preferencesDirectory() + QStringLiteral("/tovane.plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a plist");
    }
    struct SwitchReadingSink final : platform::log::Sink {
        std::atomic<int> reads{0};
        void write(const platform::log::Record&) override
        {
            (void)UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("LogSwitch"));
            ++reads;
        }
    };
    auto sink = std::make_shared<SwitchReadingSink>();
    platform::log::addSink(sink);
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("LogSwitch")));
    platform::log::removeSink(sink);
    EXPECT_GE(sink->reads.load(), 1);
}
