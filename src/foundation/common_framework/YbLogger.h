#pragma once

#include "platform/Format.h"

#include <QString>

#include <cstdint>

// Levels of the older framework's logger; the numbers are what YbLogCore::allowType() takes.
enum class YbLogType : std::int32_t { Debug = 0, Info = 1, Important = 2, Warning = 3, Error = 4, Fatal = 5 };

// The older framework's logging facade, in front of the one YbLogCore. It is separate from the
// application's logging facility: its lines go to the console or to its own file.
class YbLogger {
public:
    // Creates the core on first use; later calls do nothing.
    static void confirmLogCore();

    // Writes the message when its level is on, prefixed with "[file:line] " when the location
    // flag is on. `file` is a source path; only its last component is written.
    static void logInFileDebug(const char* file, int line, const QString& message);
    static void logInFileInfo(const char* file, int line, const QString& message);
    static void logInFileImportant(const char* file, int line, const QString& message);
    static void logInFileWarning(const char* file, int line, const QString& message);
    static void logInFileError(const char* file, int line, const QString& message);
    static void logInFileFatal(const char* file, int line, const QString& message);
    static void logInFile(const char* file, int line, YbLogType type, const QString& message);

    // Level switches; they act only in simulator mode and are ignored in device mode.
    static void hideDebug(bool hide);
    static void hideInfo(bool hide);
    static void hideImportant(bool hide);
    static void hideWarning(bool hide);
    static void hideError(bool hide);
    static void hideFatal(bool hide);
    static void hideLocation(bool hide);
    // File logging on or off; acts only in simulator mode.
    static void logToTxt(bool toTxt);

    // Chooses simulator mode (every level to the console) or device mode (levels from the
    // switch file); answers the mode in force before the call.
    static bool runAsInSimulatorMode(bool simulator);
    static void runInSimulatorMode(bool simulator);
};

// Logging with the platform's format texts: YBLOG_ERROR("fail to create dir %@", path).
#define YBLOG_AT(type, ...) YbLogger::logInFile(__FILE__, __LINE__, type, ::platform::format(__VA_ARGS__))
#define YBLOG_DEBUG(...) YBLOG_AT(YbLogType::Debug, __VA_ARGS__)
#define YBLOG_INFO(...) YBLOG_AT(YbLogType::Info, __VA_ARGS__)
#define YBLOG_IMPORTANT(...) YBLOG_AT(YbLogType::Important, __VA_ARGS__)
#define YBLOG_WARNING(...) YBLOG_AT(YbLogType::Warning, __VA_ARGS__)
#define YBLOG_ERROR(...) YBLOG_AT(YbLogType::Error, __VA_ARGS__)
#define YBLOG_FATAL(...) YBLOG_AT(YbLogType::Fatal, __VA_ARGS__)
