// A program that uses the shared image loader ends on its own however it ends: after its event
// loop, without one, with its application object still there, or without ever having had one.
// The loader's disk queue cannot be waited for once the application object is gone, so a
// shutdown left to the process's statics waited for ever. The child
// (tests/support/imageloaderexit) is the program.
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(ImageLoaderExitTest, AProgramUsingTheSharedLoaderEndsOnItsOwnHoweverItEnds)
{
    for (const char* way : {"event-loop", "no-event-loop", "application-kept", "no-application"}) {
        SCOPED_TRACE(way);
        testsupport::TempDir sandbox;
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        bool finished = false;
        QObject::connect(&child, &QProcess::finished, [&finished] { finished = true; });
        child.start(QStringLiteral(TOVANE_IMAGE_LOADER_EXIT_CHILD), {QString::fromLatin1(way), sandbox.path()});
        ASSERT_TRUE(child.waitForStarted());

        // It ends in well under a second; a hung one waits on its disk queue until killed.
        const bool ended = testsupport::waitUntil([&finished] { return finished; }, std::chrono::seconds(30));
        if (!ended) {
            child.kill();
            (void)child.waitForFinished();
        }
        const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
        EXPECT_TRUE(ended) << "still running at the end of its main:\n" << output;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
    }
}

} // namespace
