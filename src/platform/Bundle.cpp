#include "platform/Bundle.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// A relative path that stays inside its folder.
bool isContained(const QString& relative)
{
    if (relative.isEmpty())
        return true;
    if (QDir::isAbsolutePath(relative))
        return false;
    const QString clean = QDir::cleanPath(relative);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

} // namespace

Bundle::Bundle(QString resourcePath)
    : m_resourcePath(absoluteClean(resourcePath))
{
}

Bundle& Bundle::mainBundle()
{
    static Bundle bundle(defaultResourcePath());
    return bundle;
}

void Bundle::setMainResourcePath(const QString& path)
{
    mainBundle().reset(path.isEmpty() ? defaultResourcePath() : path);
}

QString Bundle::defaultResourcePath()
{
    const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString beside = programDir + QStringLiteral("/resources");
    if (QFileInfo(beside).isDir())
        return absoluteClean(beside);
    return absoluteClean(programDir + QStringLiteral("/../share/tovane/resources"));
}

void Bundle::reset(QString resourcePath)
{
    std::lock_guard lock(m_mutex);
    m_resourcePath = absoluteClean(resourcePath);
    m_info.reset();
    m_tables.clear();
    m_reportedMissing.clear();
}

QString Bundle::resourcePath() const
{
    std::lock_guard lock(m_mutex);
    return m_resourcePath;
}

QString Bundle::pathForResource(const QString& name, const QString& type, const QString& subdirectory) const
{
    if (name.isEmpty() || !isContained(name) || !isContained(subdirectory) || type.contains(QLatin1Char('/')))
        return QString();
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QString folder = subdirectory.isEmpty() ? resourcePath() : resourcePath() + QLatin1Char('/') + subdirectory;
    const QString candidates[] = {folder + QLatin1Char('/') + fileName,
                                  folder + QLatin1Char('/') + kLocalization + QStringLiteral(".lproj/") + fileName};
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QVariantMap Bundle::infoDictionary() const
{
    QString problem; // logged once the lock is released, so a log sink may use the bundle
    QVariantMap info;
    {
        std::lock_guard lock(m_mutex);
        if (!m_info) {
            const QString path = m_resourcePath + QStringLiteral("/Info.plist");
            Result<QVariant> read = PropertyList::readFile(path);
            if (!read)
                problem = QStringLiteral("no information entries from %1: %2 %3")
                              .arg(path, read.error().localizedDescription(), read.error().localizedFailureReason());
            else if (read.value().typeId() != QMetaType::QVariantMap)
                problem = QStringLiteral("%1 holds no dictionary").arg(path);
            m_info = read ? read.value().toMap() : QVariantMap();
        }
        info = *m_info;
    }
    if (!problem.isEmpty())
        LOG_WARN("bundle: %@", problem);
    return info;
}

QVariant Bundle::objectForInfoDictionaryKey(const QString& key) const
{
    return infoDictionary().value(key);
}

const QHash<QString, QString>& Bundle::tableLocked(const QString& table, QString& problem) const
{
    auto it = m_tables.constFind(table);
    if (it != m_tables.cend())
        return *it;
    const QString path = m_resourcePath + QLatin1Char('/') + kLocalization + QStringLiteral(".lproj/") + table + QStringLiteral(".strings");
    Result<StringTable::Entries> entries = StringTable::readFile(path);
    if (!entries)
        problem = QStringLiteral("string table %1 unreadable: %2 %3")
                      .arg(path, entries.error().localizedDescription(), entries.error().localizedFailureReason());
    return *m_tables.insert(table, entries ? std::move(entries).value() : StringTable::Entries());
}

QString Bundle::localizedString(const QString& key, const QString& value, const QString& table) const
{
    const QString tableName = table.isEmpty() ? kDefaultTable : table;
    QString tableProblem; // both logged once the lock is released, so a log sink may use the bundle
    bool firstMiss = false;
    {
        std::lock_guard lock(m_mutex);
        const QHash<QString, QString>& entries = tableLocked(tableName, tableProblem);
        auto it = entries.constFind(key);
        if (it != entries.cend())
            return *it;
        const QString missing = tableName + QLatin1Char('\n') + key;
        firstMiss = !m_reportedMissing.contains(missing);
        m_reportedMissing.insert(missing);
    }
    if (!tableProblem.isEmpty())
        LOG_ERROR("bundle: %@", tableProblem);
    if (firstMiss)
        LOG_WARN("bundle: no text for the key \"%@\" in the table %@", key, tableName);
    return value.isEmpty() ? key : value;
}

QString localizedString(const QString& key, const QString& table)
{
    return Bundle::mainBundle().localizedString(key, QString(), table);
}

} // namespace platform
