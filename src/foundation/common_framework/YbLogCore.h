#pragma once

#include "foundation/common_framework/YbLogger.h"
#include "foundation/common_framework/YbMutex.h"

#include <QString>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

// The one logging core behind YbLogger. Six levels, each on or off; lines go to the console,
// or, with file logging on, to "WvokLog.txt" in the Documents folder, which moves aside to
// "WvokLog<n>.txt" whenever file logging is switched on. In simulator mode (the default) every
// level is on and goes to the console; in device mode the levels come from the switch file
// "WvAppProdCommon/Log/YbLogSwitch.plist" under the Documents folder, when there is one.
// Every operation may run on any thread; one recursive lock keeps lines whole.
class YbLogCore {
public:
    static YbLogCore& getInstance();

    // Turns the eight switches off, then on for each key ("debug" ... "fatal", "location",
    // "txt") whose value is a text that is not blank.
    void loadSwitch(const QVariantMap& switches);

    // The level's flag; false for a number that is no level.
    bool allowType(std::int32_t type) const;
    bool allowDebug() const { return allowType(0); }
    bool allowInfo() const { return allowType(1); }
    bool allowImportant() const { return allowType(2); }
    bool allowWarning() const { return allowType(3); }
    bool allowError() const { return allowType(4); }
    bool allowFatal() const { return allowType(5); }
    bool containLocation() const { return m_location; }
    bool logsToTxt() const { return m_fileLog; }

    // Each flag becomes the opposite of the argument.
    void hideDebug(bool hide) { setLevel(YbLogType::Debug, !hide); }
    void hideInfo(bool hide) { setLevel(YbLogType::Info, !hide); }
    void hideImportant(bool hide) { setLevel(YbLogType::Important, !hide); }
    void hideWarning(bool hide) { setLevel(YbLogType::Warning, !hide); }
    void hideError(bool hide) { setLevel(YbLogType::Error, !hide); }
    void hideFatal(bool hide) { setLevel(YbLogType::Fatal, !hide); }
    void hideLocation(bool hide) { m_location = !hide; }

    // Switches file logging; switching it on starts a fresh file (and turns it off again when
    // the file cannot be created).
    void logToTxt(bool toTxt);
    // Moves the current log file aside and creates an empty one.
    void reopenLogTxt();
    // Writes one message of the level to the file or the console.
    void recLog(const QString& message, std::int32_t type);
    // Appends one line to the log file; dropped when the file cannot be opened.
    void fileLog(const QString& message, std::int32_t type);

    // Chooses the mode and answers the one in force before the call.
    bool runAsInSimulatorMode(bool simulator);
    void runInSimulatorMode(bool simulator) { runAsInSimulatorMode(simulator); }
    bool simulator() const { return m_simulator; }
    void setSimulator(bool simulator) { m_simulator = simulator; }

    // The log file's path; empty until a file was first prepared.
    QString logFilePath() const;
    // The switch file's path; empty when the Documents folder is not available.
    static QString switchFilePath();

private:
    YbLogCore();

    void setLevel(YbLogType type, bool on) { m_levels[static_cast<size_t>(type)] = on; }
    // The switch file's dictionary; nothing when it is missing or unreadable.
    static std::optional<QVariantMap> readSwitchFile();
    static bool isLevel(std::int32_t type) { return type >= 0 && type <= 5; }

    mutable YbMutex m_mutex;
    QString m_logFilePath; // guarded by m_mutex
    bool m_modeChosen = false; // guarded by m_mutex
    // Flags are read by every logging thread before it takes the lock.
    std::atomic<bool> m_fileLog{false};
    std::array<std::atomic<bool>, 6> m_levels{};
    std::atomic<bool> m_location{false};
    std::atomic<bool> m_simulator{true};
};
