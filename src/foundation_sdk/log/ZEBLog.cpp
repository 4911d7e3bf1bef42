#include "foundation_sdk/log/ZEBLog.h"

#include "foundation_sdk/log/RollingFileSink.h"
#include "foundation_sdk/log/ZEBCompressingLogFileManager.h"
#include "foundation_sdk/log/ZEBCustomLogFormatter.h"
#include "foundation_sdk/log/detail/ProcessName.h"
#include "foundation_sdk/log/detail/SystemLogSink.h"

#include "platform/Sandbox.h"
#include "platform/SpdlogSink.h"

#include <QDir>

#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include <mutex>

namespace {

struct LogSetup {
    std::mutex mutex;
    std::vector<std::shared_ptr<spdlog::sinks::sink>> loggers; // guarded by mutex
};

LogSetup& logSetup()
{
    static auto* setup = new LogSetup; // lives as long as the loggers, to the process's end
    return *setup;
}

// Gives the logger a formatter of its own: a formatter serves one logger at a time.
void attachFormatter(spdlog::sinks::sink& logger)
{
    auto formatter = std::make_unique<ZEBCustomLogFormatter>();
    formatter->didAddToLogger();
    logger.set_formatter(std::move(formatter));
}

} // namespace

void ZEBLog::init()
{
    static std::once_flag once;
    std::call_once(once, &ZEBLog::initZEBLog);
}

void ZEBLog::initZEBLog()
{
    std::vector<std::shared_ptr<spdlog::sinks::sink>> loggers;

    auto systemLog = zeb::detail::makeSystemLogSink(zeb::detail::processName());
    attachFormatter(*systemLog);
    loggers.push_back(std::move(systemLog));

    // Colours where stderr is a terminal; a redirected console gets plain lines.
    auto console = std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>(spdlog::color_mode::automatic);
    attachFormatter(*console);
    loggers.push_back(std::move(console));

    auto files = std::make_shared<RollingFileSink>(ZEBCompressingLogFileManager::create(logsDirectory()));
    files->setDoNotReuseLogFiles(false);
    attachFormatter(*files);
    loggers.push_back(std::move(files));

    {
        std::lock_guard lock(logSetup().mutex);
        logSetup().loggers = loggers;
    }
    // One route into the three: every record is made into one spdlog message, which each
    // logger lays out with its own formatter.
    platform::log::removeAllSinks();
    platform::log::addSink(std::make_shared<platform::log::SpdlogSink>(
        std::make_shared<spdlog::sinks::dist_sink_mt>(std::move(loggers))));
}

std::vector<std::shared_ptr<spdlog::sinks::sink>> ZEBLog::loggers()
{
    std::lock_guard lock(logSetup().mutex);
    return logSetup().loggers;
}

QString ZEBLog::logsDirectory()
{
    return QDir(platform::Sandbox::cachesDirectory()).filePath(QStringLiteral("Logs"));
}
