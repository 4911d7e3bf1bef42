// A sanitizer report from a pooled thread prints its stacks and its summary and ends the process
// within seconds, whatever the main thread is doing: turning its event loop, or running the exit's
// leak check (which holds the loader's lock while it waits for the thread registry a report holds).
// The child (tests/support/sanitizerchild) makes the fault; the test reads what it printed.
#include "testsupport/Wait.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The child is built in the sanitized tree only.
#if defined(TOVANE_SANITIZER_CHILD)
constexpr const char* kChild = TOVANE_SANITIZER_CHILD;
#else
constexpr const char* kChild = nullptr;
#endif

struct ReportMoment {
    const char* name;
    const char* argument;
};

class SanitizerReportTest : public ::testing::TestWithParam<ReportMoment> {};

TEST_P(SanitizerReportTest, APooledThreadsUseAfterFreeEndsTheProcessWithItsStacks)
{
    if (kChild == nullptr)
        GTEST_SKIP() << "built without the sanitizers";

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    bool finished = false;
    QObject::connect(&child, &QProcess::finished, [&finished] { finished = true; });
    child.start(QString::fromLocal8Bit(kChild), {QString::fromLatin1(GetParam().argument)});
    ASSERT_TRUE(child.waitForStarted());

    // A hung report waited for ctest's ten minutes; one that works takes well under a second.
    const bool ended = testsupport::waitUntil([&finished] { return finished; }, std::chrono::seconds(20));
    if (!ended) {
        child.kill();
        (void)child.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(ended) << "the child still ran after its report began:\n" << output.toStdString();

    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(child.exitCode(), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("ERROR: AddressSanitizer: heap-use-after-free"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("in (anonymous namespace)::writeIntoFreedBlock()"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("SUMMARY: AddressSanitizer: heap-use-after-free"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Moments, SanitizerReportTest,
                         ::testing::Values(ReportMoment{"WhileTheMainThreadTurnsItsEventLoop", "event-loop"},
                                           ReportMoment{"AsTheExitsLeakCheckBegins", "exit-leak-check"}),
                         [](const ::testing::TestParamInfo<ReportMoment>& info) { return std::string(info.param.name); });

} // namespace
