#include "platform/UserDefaults.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

namespace platform {

namespace detail {

// QSettings writes pending changes from an event on its own thread; taking the defaults' lock
// there keeps that write from racing the other threads' reads and writes. Only that event takes
// it: the others are sent synchronously by calls made under the lock (moving the settings to the
// main thread sends ThreadChange from open(), on whichever thread first reads the defaults).
class LockedSettings final : public QSettings {
public:
    LockedSettings(const QString& filePath, Format format, std::mutex& mutex)
        : QSettings(filePath, format)
        , m_mutex(mutex)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QSettings::event(event);
        std::lock_guard lock(m_mutex);
        return QSettings::event(event);
    }

private:
    std::mutex& m_mutex; // not owned; the defaults' lock, which outlives this
};

// Holds the defaults' lock. What went wrong meanwhile is logged after the lock is released, so
// a log sink may itself read the defaults.
class DefaultsLock {
public:
    explicit DefaultsLock(std::mutex& mutex) : m_lock(mutex) {}
    ~DefaultsLock()
    {
        m_lock.unlock();
        for (const auto& [level, line] : m_lines)
            TV_LOG_AT(level, "user defaults: %@", line);
    }
    DefaultsLock(const DefaultsLock&) = delete;
    DefaultsLock& operator=(const DefaultsLock&) = delete;

    void log(log::Level level, const QString& line) { m_lines.emplace_back(level, line); }

private:
    std::unique_lock<std::mutex> m_lock;
    std::vector<std::pair<log::Level, QString>> m_lines;
};

} // namespace detail

namespace {

const QString kStandardFileName = QStringLiteral("tovane.plist");

bool readPlistSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray data = device.readAll();
    if (data.trimmed().isEmpty())
        return true;
    Result<QVariant> root = PropertyList::fromData(data);
    if (!root || root.value().typeId() != QMetaType::QVariantMap)
        return false;
    map = root.value().toMap();
    return true;
}

bool writePlistSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    Result<QByteArray> data = PropertyList::toData(map, PropertyListFormat::Xml);
    return data && device.write(data.value()) == data.value().size();
}

QSettings::Format plistSettingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("plist"), readPlistSettings, writePlistSettings, Qt::CaseSensitive);
    return format;
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The number at the start of a text, as the platform's text-to-number readings take it.
double leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && (trimmed[end].isDigit() || QStringView(u"+-.eE").contains(trimmed[end])))
        ++end;
    for (; end > 0; --end) {
        bool ok = false;
        const double number = trimmed.left(end).toDouble(&ok);
        if (ok)
            return number;
    }
    return 0;
}

} // namespace

UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults{FollowSandbox{}};
    return defaults;
}

UserDefaults::UserDefaults(const QString& filePath)
    : m_followsSandbox(false)
{
    detail::DefaultsLock lock(m_mutex);
    open(filePath, lock);
}

UserDefaults::UserDefaults(FollowSandbox)
    : m_followsSandbox(true)
{
}

UserDefaults::~UserDefaults() = default; // QSettings writes what is pending as it goes

void UserDefaults::open(const QString& filePath, detail::DefaultsLock& lock) const
{
    m_settings.reset();
    m_filePath = filePath;
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_settings = std::make_unique<detail::LockedSettings>(filePath, plistSettingsFormat(), m_mutex);
    if (!QFileInfo::exists(filePath)) {
        lock.log(log::Level::Info, QStringLiteral("%1 does not exist yet; starting empty").arg(filePath));
    } else if (m_settings->status() == QSettings::FormatError) {
        // Keep what the file held for a person to look at, and start afresh.
        const QString aside = filePath + QStringLiteral(".malformed");
        QFile::remove(aside);
        const bool moved = QFile::rename(filePath, aside);
        lock.log(log::Level::Error, QStringLiteral("%1 is malformed; starting empty%2")
                                        .arg(filePath, moved ? QStringLiteral(", the file is kept as ") + aside
                                                             : QStringLiteral(" (the file could not be set aside)")));
        m_settings = std::make_unique<detail::LockedSettings>(filePath, plistSettingsFormat(), m_mutex);
    }
    // Pending changes are written from an event on the settings' thread, so that thread must
    // run an event loop: the main thread does.
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
        m_settings->moveToThread(app->thread());
}

detail::LockedSettings& UserDefaults::settings(detail::DefaultsLock& lock) const
{
    if (m_followsSandbox && (!m_settings || m_sandboxGeneration != Sandbox::generation())) {
        if (m_settings)
            m_settings->sync();
        m_sandboxGeneration = Sandbox::generation();
        open(Sandbox::preferencesDirectory() + QLatin1Char('/') + kStandardFileName, lock);
    }
    return *m_settings;
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    detail::DefaultsLock lock(m_mutex);
    return settings(lock).value(key);
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    if (key.isEmpty()) {
        LOG_ERROR("user defaults: a value without a key is not stored");
        return;
    }
    if (!value.isValid() || value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    if (Status storable = PropertyList::checkStorable(value); !storable) {
        LOG_ERROR("user defaults: the value for \"%@\" is not stored: %@", key, storable.error().localizedFailureReason());
        return;
    }
    detail::DefaultsLock lock(m_mutex);
    settings(lock).setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    detail::DefaultsLock lock(m_mutex);
    settings(lock).remove(key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return isNumber(value) ? value.toString() : QString();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || leadingNumber(text) != 0;
    }
    return isNumber(value) && value.toDouble() != 0;
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return qint64(leadingNumber(value.toString()));
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return qint64(value.toDouble());
    return isNumber(value) ? value.toLongLong() : 0;
}

double UserDefaults::doubleForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString)
        return leadingNumber(value.toString());
    return isNumber(value) ? value.toDouble() : 0;
}

void UserDefaults::setBool(bool value, const QString& key)
{
    setObject(value, key);
}

void UserDefaults::setInteger(qint64 value, const QString& key)
{
    setObject(qlonglong(value), key);
}

void UserDefaults::setDouble(double value, const QString& key)
{
    setObject(value, key);
}

Status UserDefaults::synchronize()
{
    detail::DefaultsLock lock(m_mutex);
    detail::LockedSettings& file = settings(lock);
    file.sync();
    if (file.status() != QSettings::NoError) {
        lock.log(log::Level::Error, QStringLiteral("%1 could not be written").arg(m_filePath));
        return Error::make(kErrorDomain, CannotWrite, QStringLiteral("The settings could not be saved."), m_filePath);
    }
    return {};
}

QString UserDefaults::filePath() const
{
    detail::DefaultsLock lock(m_mutex);
    (void)settings(lock); // the standard defaults find their file on first use
    return m_filePath;
}

} // namespace platform
