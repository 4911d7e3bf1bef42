#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <mutex>
#include <optional>

namespace platform {

// The application's resources, in the manner of the phone platform's bundle:
//
//   <resources>/Info.plist                        the bundle's information entries
//   <resources>/<name>.<type>                     resources, in sub-folders as they come
//   <resources>/zh-Hans.lproj/<Table>.strings     string tables ("Localizable" by default,
//                                                 "InfoPlist", "General", ...)
//
// The folder comes from `--resources`; by default it is "resources" beside the program, else
// "../share/tovane/resources" from it (the installed layout). Thread-safe.
class Bundle {
public:
    explicit Bundle(QString resourcePath);

    // The application's bundle. setMainResourcePath points it elsewhere (an empty path goes
    // back to the default) and forgets what it had read.
    static Bundle& mainBundle();
    static void setMainResourcePath(const QString& path);
    static QString defaultResourcePath();

    // The language whose ".lproj" folder holds the string tables: the one the app's users read.
    static inline const QString kLocalization = QStringLiteral("zh-Hans");
    static inline const QString kDefaultTable = QStringLiteral("Localizable");

    QString resourcePath() const;

    // The file of a resource, looked up in the folder, then in its localised folder; empty when
    // there is none. `type` is the extension without its dot (empty when `name` carries it).
    // Names that climb out of the resources ("..", absolute paths) find nothing.
    QString pathForResource(const QString& name, const QString& type = {}, const QString& subdirectory = {}) const;

    // Info.plist at the root; empty (and logged once) when it is missing or malformed.
    QVariantMap infoDictionary() const;
    QVariant objectForInfoDictionaryKey(const QString& key) const;

    // The text of a key in a string table. A key the table lacks gives `value`, or the key
    // itself when `value` is empty, and logs a warning once per key so a missing text is found.
    // A missing or malformed table is logged once and treated as empty.
    QString localizedString(const QString& key, const QString& value = {}, const QString& table = {}) const;

private:
    void reset(QString resourcePath);
    // m_mutex held; a table that cannot be read is described in `problem`, for logging later.
    const QHash<QString, QString>& tableLocked(const QString& table, QString& problem) const;

    mutable std::mutex m_mutex;
    QString m_resourcePath;                                   // guarded by m_mutex
    mutable std::optional<QVariantMap> m_info;                // guarded by m_mutex; read on first use
    mutable QHash<QString, QHash<QString, QString>> m_tables; // guarded by m_mutex; read on first use
    mutable QSet<QString> m_reportedMissing;                  // guarded by m_mutex
};

// The text of a key in the main bundle's table (Localizable unless named).
QString localizedString(const QString& key, const QString& table = {});

// Marks a string-table key written apart from the lookup that reads it (a table of keys, a
// switch answering one). The test of the shipped tables finds keys in the literal arguments of
// the lookups and inside these marks, so a key kept anywhere else goes unchecked.
constexpr const char* textKey(const char* key)
{
    return key;
}
constexpr const char16_t* textKey(const char16_t* key)
{
    return key;
}
inline QString textKey(QString key)
{
    return key;
}

} // namespace platform
