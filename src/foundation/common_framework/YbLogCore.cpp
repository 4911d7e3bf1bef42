#include "foundation/common_framework/YbLogCore.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/common_framework/detail/YbConsole.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString kLogFileName = QStringLiteral("WvokLog");
const QString kLogFileExtension = QStringLiteral("txt");
constexpr int kMaxAsideIndex = 10000;

// The console prefix of each level, 11 characters wide.
const std::array<QString, 6>& levelPrefixes()
{
    static const std::array<QString, 6> prefixes = {
        QStringLiteral("[  DEBUG  ]"), QStringLiteral("[  INFO   ]"), QStringLiteral("[IMPORTANT]"),
        QStringLiteral("[ WARNING ]"), QStringLiteral("[  ERROR  ]"), QStringLiteral("[  FATAL  ]"),
    };
    return prefixes;
}

const std::array<QString, 8>& switchKeys()
{
    static const std::array<QString, 8> keys = {
        QStringLiteral("debug"), QStringLiteral("info"),  QStringLiteral("important"), QStringLiteral("warning"),
        QStringLiteral("error"), QStringLiteral("fatal"), QStringLiteral("location"),  QStringLiteral("txt"),
    };
    return keys;
}

} // namespace

YbLogCore& YbLogCore::getInstance()
{
    static YbLogCore core;
    return core;
}

YbLogCore::YbLogCore()
{
    for (auto& level : m_levels)
        level = false;
    runAsInSimulatorMode(true);
}

void YbLogCore::loadSwitch(const QVariantMap& switches)
{
    YbMutexLocker lock(m_mutex);
    const auto isOn = [&](const QString& key) {
        const QVariant value = switches.value(key);
        return value.typeId() == QMetaType::QString && !YbCommonFunc::stringIsNullOrEmpty(value.toString());
    };
    const auto& keys = switchKeys();
    for (size_t level = 0; level < m_levels.size(); ++level)
        m_levels[level] = isOn(keys[level]);
    m_location = isOn(keys[6]);
    m_fileLog = isOn(keys[7]);
}

bool YbLogCore::allowType(std::int32_t type) const
{
    return isLevel(type) && m_levels[static_cast<size_t>(type)];
}

void YbLogCore::logToTxt(bool toTxt)
{
    YbMutexLocker lock(m_mutex);
    if (m_fileLog == toTxt)
        return;
    m_fileLog = toTxt;
    if (toTxt)
        reopenLogTxt();
}

void YbLogCore::reopenLogTxt()
{
    YbMutexLocker lock(m_mutex);
    const QString documents = YbCommonFunc::getDocumentsDir();
    if (documents.isEmpty())
        return;
    const QDir folder(documents);
    m_logFilePath = folder.filePath(kLogFileName + QLatin1Char('.') + kLogFileExtension);
    if (QFile::exists(m_logFilePath)) {
        for (int index = 0; index < kMaxAsideIndex; ++index) {
            const QString aside = folder.filePath(kLogFileName + QString::number(index) + QLatin1Char('.') + kLogFileExtension);
            if (!QFile::exists(aside)) {
                QFile::rename(m_logFilePath, aside);
                break;
            }
        }
    }
    std::FILE* file = std::fopen(QFile::encodeName(m_logFilePath).constData(), "w");
    if (!file) {
        const int error = errno;
        yb_detail::printToConsole(platform::format("fail to create log file:%d - msg: %s", error, std::strerror(error)));
        m_fileLog = false;
        return;
    }
    std::fclose(file);
}

void YbLogCore::recLog(const QString& message, std::int32_t type)
{
    if (!isLevel(type))
        return;
    // The framework's lines pass the same redaction as the application's, so no secret that a
    // caller put into a message reaches the console or the file.
    const QString safe = platform::log::redact(message);
    YbMutexLocker lock(m_mutex);
    if (m_fileLog)
        fileLog(safe, type);
    else
        yb_detail::printToConsole(levelPrefixes()[static_cast<size_t>(type)] + QLatin1Char(' ') + safe);
}

void YbLogCore::fileLog(const QString& message, std::int32_t type)
{
    if (!isLevel(type))
        return;
    YbMutexLocker lock(m_mutex);
    const QString line = platform::format("%@ [%p] %@ %@\n", YbCommonFunc::commonFormatCurrentTime(),
                                          reinterpret_cast<quintptr>(QThread::currentThreadId()),
                                          levelPrefixes()[static_cast<size_t>(type)], message);
    if (m_logFilePath.isEmpty())
        return;
    std::FILE* file = std::fopen(QFile::encodeName(m_logFilePath).constData(), "a");
    if (!file)
        return;
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), file);
    std::fflush(file);
    ::fsync(fileno(file));
    std::fclose(file);
}

bool YbLogCore::runAsInSimulatorMode(bool simulator)
{
    YbMutexLocker lock(m_mutex);
    const bool previous = m_simulator;
    const bool changed = !m_modeChosen || simulator != previous;
    m_modeChosen = true;
    m_simulator = simulator;
    if (!changed)
        return previous;
    if (simulator) {
        for (auto& level : m_levels)
            level = true;
        m_location = false;
        m_fileLog = false;
    } else if (const auto switches = readSwitchFile()) {
        loadSwitch(*switches);
    }
    if (m_fileLog && (allowInfo() || allowImportant() || allowWarning() || allowError()))
        reopenLogTxt();
    return previous;
}

QString YbLogCore::switchFilePath()
{
    const QString documents = YbCommonFunc::getDocumentsDir();
    if (documents.isEmpty())
        return {};
    return QDir(documents).filePath(QStringLiteral("WvAppProdCommon/Log/YbLogSwitch.plist"));
}

std::optional<QVariantMap> YbLogCore::readSwitchFile()
{
    const QString path = switchFilePath();
    if (path.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    const platform::Result<QVariant> plist = platform::PropertyList::readFile(path);
    if (!plist || plist.value().typeId() != QMetaType::QVariantMap) {
        yb_detail::printToConsole(QStringLiteral("YbLogCore: unreadable switch file %1").arg(path));
        return std::nullopt;
    }
    return plist.value().toMap();
}

QString YbLogCore::logFilePath() const
{
    YbMutexLocker lock(m_mutex);
    return m_logFilePath;
}
