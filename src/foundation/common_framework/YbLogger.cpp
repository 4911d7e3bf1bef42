#include "foundation/common_framework/YbLogger.h"

#include "foundation/common_framework/YbLogCore.h"

#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace {

// Set once the core exists, so later calls skip the class-wide lock.
std::atomic<YbLogCore*> g_ybLogCore{nullptr};
std::mutex g_ybLogCoreMutex;

YbLogCore& ybLogCore()
{
    YbLogger::confirmLogCore();
    return *g_ybLogCore.load(std::memory_order_acquire);
}

} // namespace

void YbLogger::confirmLogCore()
{
    if (g_ybLogCore.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(g_ybLogCoreMutex);
    if (!g_ybLogCore.load(std::memory_order_relaxed))
        g_ybLogCore.store(&YbLogCore::getInstance(), std::memory_order_release);
}

void YbLogger::logInFile(const char* file, int line, YbLogType type, const QString& message)
{
    YbLogCore& core = ybLogCore();
    const auto level = static_cast<std::int32_t>(type);
    if (!core.allowType(level))
        return;
    if (core.containLocation()) {
        const QString fileName = QFileInfo(QString::fromUtf8(file ? file : "")).fileName();
        core.recLog(platform::format("[%@:%d] %@", fileName, line, message), level);
    } else {
        core.recLog(message, level);
    }
}

void YbLogger::logInFileDebug(const char* file, int line, const QString& message)
{
    logInFile(file, line, YbLogType::Debug, message);
}

void YbLogger::logInFileInfo(const char* file, int line, const QString& message)
{
    logInFile(file, line, YbLogType::Info, message);
}

void YbLogger::logInFileImportant(const char* file, int line, const QString& message)
{
    logInFile(file, line, YbLogType::Important, message);
}

void YbLogger::logInFileWarning(const char* file, int line, const QString& message)
{
    logInFile(file, line, YbLogType::Warning, message);
}

void YbLogger::logInFileError(const char* file, int line, const QString& message)
{
    logInFile(file, line, YbLogType::Error, message);
}

void YbLogger::logInFileFatal(const char* file, int line, const QString& message)
{
    logInFile(file, line, YbLogType::Fatal, message);
}

// The level switches act only in simulator mode: in device mode the switch file rules.
#define YB_SIMULATOR_ONLY(call)                                                                    \
    do {                                                                                           \
        YbLogCore& core = ybLogCore();                                                             \
        if (core.simulator())                                                                      \
            core.call;                                                                             \
    } while (false)

void YbLogger::hideDebug(bool hide) { YB_SIMULATOR_ONLY(hideDebug(hide)); }
void YbLogger::hideInfo(bool hide) { YB_SIMULATOR_ONLY(hideInfo(hide)); }
void YbLogger::hideImportant(bool hide) { YB_SIMULATOR_ONLY(hideImportant(hide)); }
void YbLogger::hideWarning(bool hide) { YB_SIMULATOR_ONLY(hideWarning(hide)); }
void YbLogger::hideError(bool hide) { YB_SIMULATOR_ONLY(hideError(hide)); }
void YbLogger::hideFatal(bool hide) { YB_SIMULATOR_ONLY(hideFatal(hide)); }
void YbLogger::hideLocation(bool hide) { YB_SIMULATOR_ONLY(hideLocation(hide)); }
void YbLogger::logToTxt(bool toTxt) { YB_SIMULATOR_ONLY(logToTxt(toTxt)); }

#undef YB_SIMULATOR_ONLY

bool YbLogger::runAsInSimulatorMode(bool simulator)
{
    return ybLogCore().runAsInSimulatorMode(simulator);
}

void YbLogger::runInSimulatorMode(bool simulator)
{
    ybLogCore().runInSimulatorMode(simulator);
}
