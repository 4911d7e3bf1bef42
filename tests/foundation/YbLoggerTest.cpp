#include "FoundationTestEnvironment.h"
#include "StderrCapture.h"
#include "TestText.h"

#include "foundation/common_framework/YbLogCore.h"
#include "foundation/common_framework/YbLogger.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class YbLoggerTest : public FoundationTestEnvironment {
protected:
    QString documentsFile(const QString& name) const { return QDir(documentsPath()).filePath(name); }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void writeSwitchFile(const QVariantMap& switches) const
    {
        const QString path = YbLogCore::switchFilePath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(platform::PropertyList::writeFile(path, switches, platform::PropertyListFormat::Xml).ok());
    }
};

} // namespace

TEST_F(YbLoggerTest, EveryLevelReachesTheConsoleByDefaultWithItsPrefix)
{
    StderrCapture console;
    YbLogger::logInFileDebug(__FILE__, __LINE__, utf8("d"));
    YbLogger::logInFileInfo(__FILE__, __LINE__, utf8("i"));
    YbLogger::logInFileImportant(__FILE__, __LINE__, utf8("m"));
    YbLogger::logInFileWarning(__FILE__, __LINE__, utf8("w"));
    YbLogger::logInFileError(__FILE__, __LINE__, utf8("e"));
    YbLogger::logInFileFatal(__FILE__, __LINE__, utf8("f"));
    EXPECT_EQ(console.lines(), QStringList({utf8("[  DEBUG  ] d"), utf8("[  INFO   ] i"), utf8("[IMPORTANT] m"),
                                            utf8("[ WARNING ] w"), utf8("[  ERROR  ] e"), utf8("[  FATAL  ] f")}));
}

TEST_F(YbLoggerTest, LocationAndHiddenLevelsInSimulatorMode)
{
    StderrCapture console;
    YbLogger::hideLocation(false);
    YbLogger::logInFileInfo("/some/where/Source.cpp", 42, utf8("with place"));
    YbLogger::hideLocation(true);
    YbLogger::hideDebug(true);
    YBLOG_DEBUG("hidden %d", 1);
    YBLOG_ERROR("shown %@", utf8("here"));
    EXPECT_EQ(console.lines(), QStringList({utf8("[  INFO   ] [Source.cpp:42] with place"), utf8("[  ERROR  ] shown here")}));
    EXPECT_FALSE(YbLogCore::getInstance().allowType(6));
    EXPECT_FALSE(YbLogCore::getInstance().allowType(-1));
}

TEST_F(YbLoggerTest, SecretsAreRedacted)
{
    StderrCapture console;
    YBLOG_INFO("request header Cookie: KIVSID=abc123; PHPSESSID=def");
    EXPECT_FALSE(console.contains(utf8("abc123")));
    EXPECT_TRUE(console.contains(utf8("***")));
}

TEST_F(YbLoggerTest, DeviceModeIgnoresTheFacadeSwitchesAndReadsTheSwitchFile)
{
    // Without a switch file the levels stay as they were.
    EXPECT_TRUE(YbLogger::runAsInSimulatorMode(false)); // answers the previous mode
    YbLogger::hideDebug(true);                           // ignored in device mode
    EXPECT_TRUE(YbLogCore::getInstance().allowDebug());
    EXPECT_FALSE(YbLogger::runAsInSimulatorMode(true));

    // A switch is on only for a text that is not blank.
    writeSwitchFile({{utf8("debug"), true}, {utf8("info"), utf8("1")}, {utf8("warning"), 1},
                     {utf8("error"), utf8("  ")}, {utf8("location"), utf8("yes")}});
    YbLogger::runAsInSimulatorMode(false);
    YbLogCore& core = YbLogCore::getInstance();
    EXPECT_FALSE(core.allowDebug());
    EXPECT_TRUE(core.allowInfo());
    EXPECT_FALSE(core.allowImportant());
    EXPECT_FALSE(core.allowWarning());
    EXPECT_FALSE(core.allowError());
    EXPECT_FALSE(core.allowFatal());
    EXPECT_TRUE(core.containLocation());
    EXPECT_FALSE(core.logsToTxt());

    // Asking for the mode in force changes nothing.
    core.hideError(false);
    YbLogger::runAsInSimulatorMode(false);
    EXPECT_TRUE(core.allowError());
}

TEST_F(YbLoggerTest, FileLinesAndOneRotationPerSwitch)
{
    writeFile(documentsFile(utf8("WvokLog.txt")), "old\n");
    YbLogger::logToTxt(true);
    YbLogger::logToTxt(true); // already on: no second rotation
    YBLOG_INFO("to the file");
    YbLogger::logToTxt(false);
    YBLOG_INFO("to the console");

    EXPECT_EQ(readFile(documentsFile(utf8("WvokLog0.txt"))), QByteArray("old\n"));
    EXPECT_FALSE(QFile::exists(documentsFile(utf8("WvokLog1.txt"))));
    const QString written = QString::fromUtf8(readFile(documentsFile(utf8("WvokLog.txt"))));
    const QRegularExpression line(utf8(R"(^2026-01-05 17:00:00 \[0x[0-9a-f]+\] \[  INFO   \] to the file\n$)"));
    EXPECT_TRUE(line.match(written).hasMatch()) << written.toStdString();
}

TEST_F(YbLoggerTest, RotationTakesTheFirstFreeIndex)
{
    writeFile(documentsFile(utf8("WvokLog.txt")), "current");
    writeFile(documentsFile(utf8("WvokLog0.txt")), "zero");
    writeFile(documentsFile(utf8("WvokLog1.txt")), "one");
    YbLogger::logToTxt(true);
    EXPECT_EQ(readFile(documentsFile(utf8("WvokLog2.txt"))), QByteArray("current"));
    EXPECT_EQ(readFile(documentsFile(utf8("WvokLog0.txt"))), QByteArray("zero"));
    EXPECT_EQ(readFile(documentsFile(utf8("WvokLog.txt"))), QByteArray());
}

TEST_F(YbLoggerTest, ALogFileThatCannotBeCreatedLeavesFileLoggingOff)
{
    // A link into a folder that does not exist: nothing to rename, nothing can be created.
    ASSERT_TRUE(QFile::link(utf8("/nonexistent-tovane-folder/log.txt"), documentsFile(utf8("WvokLog.txt"))));
    StderrCapture console;
    YbLogger::logToTxt(true);
    EXPECT_FALSE(YbLogCore::getInstance().logsToTxt());
    EXPECT_TRUE(console.contains(utf8("fail to create log file:2 - msg: No such file or directory")));
    YBLOG_WARNING("still here");
    EXPECT_TRUE(console.contains(utf8("[ WARNING ] still here")));
}

TEST_F(YbLoggerTest, DeviceModeWithFileLoggingRotatesWhenAnImportantLevelIsOn)
{
    writeFile(documentsFile(utf8("WvokLog.txt")), "before");
    writeSwitchFile({{utf8("txt"), utf8("1")}, {utf8("debug"), utf8("1")}});
    YbLogger::runAsInSimulatorMode(false);
    EXPECT_TRUE(QFile::exists(documentsFile(utf8("WvokLog.txt"))));
    EXPECT_FALSE(QFile::exists(documentsFile(utf8("WvokLog0.txt")))) << "debug alone does not start a file";

    YbLogger::runAsInSimulatorMode(true);
    writeSwitchFile({{utf8("txt"), utf8("1")}, {utf8("warning"), utf8("1")}});
    YbLogger::runAsInSimulatorMode(false);
    EXPECT_EQ(readFile(documentsFile(utf8("WvokLog0.txt"))), QByteArray("before"));
}
