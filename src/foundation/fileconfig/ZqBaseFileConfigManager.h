#pragma once

#include "foundation/fileconfig/ClientInfo.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <mutex>
#include <optional>

// The configuration of the process: the property list "SysConfig.plist" names its server
// node ("selectNode") and holds the nodes, each with up to 19 sections of hosts, ports,
// identifiers and the request time-out; the sections are read through the accessors of
// FileConfigAccessors.h. The file is read once; nothing fails loudly: a missing file, node or
// section reads as empty.
//
// The file is the bundle's resource unless the application was pointed at another one
// (`--config FILE`). Beside the file, "Settings.plist" may hold the deployment's own settings:
// "ExtraCAFile", a PEM file (relative to the folder) of certificate authorities trusted
// besides the system's; "SecurityCenter", whose digest pair replaces the security centre's
// defaults; and whatever later parts of the system read from localSettings().
//
// Every field but the push token and the shared file server is written at creation only and
// read freely from any thread; those two are read and written under a lock.
class ZqBaseFileConfigManager {
public:
    static inline const QString kFileName = QStringLiteral("SysConfig.plist");
    static inline const QString kSettingsFileName = QStringLiteral("Settings.plist");
    static inline const QString kExtraCAFileKey = QStringLiteral("ExtraCAFile");
    static inline const QString kSecurityCenterKey = QStringLiteral("SecurityCenter");

    // Server types, by the selected node's exact name.
    static constexpr std::int64_t kOuterServer = 0;
    static constexpr std::int64_t kOuterServerSimulator = 1;
    static constexpr std::int64_t kInnerServer = 2;
    static constexpr std::int64_t kOtherServer = 255;

    // The process's configuration, read on first use from the configuration file.
    static ZqBaseFileConfigManager& shareManager();

    // Reads the configuration from this file instead of the bundle's resource. Call it before
    // the first use of shareManager(); later calls change nothing.
    static void useConfigurationFile(const QString& path);

    // A configuration read from the file (tests and tools make their own).
    explicit ZqBaseFileConfigManager(const QString& configurationFile);

    const QVariantMap& accountApiAttributes() const { return m_sections[0]; }
    const QVariantMap& albumApiAttributes() const { return m_sections[1]; }
    const QVariantMap& imsApiAttributes() const { return m_sections[2]; }
    const QVariantMap& itemsApiAttributes() const { return m_sections[3]; }
    const QVariantMap& lbsApiAttributes() const { return m_sections[4]; }
    const QVariantMap& middlewareApiAttributes() const { return m_sections[5]; }
    const QVariantMap& zqPayApiAttributes() const { return m_sections[6]; }
    const QVariantMap& networkingConfigAttributes() const { return m_sections[7]; }
    const QVariantMap& kivApiAttributes() const { return m_sections[8]; }
    const QVariantMap& organizationConfigAttributes() const { return m_sections[9]; }
    const QVariantMap& photoknowsApiAttributes() const { return m_sections[10]; }
    const QVariantMap& productConfigAttributes() const { return m_sections[11]; }
    const QVariantMap& publicPlatformApiAttributes() const { return m_sections[12]; }
    const QVariantMap& secondaryMarketApiAttributes() const { return m_sections[13]; }
    const QVariantMap& wemApiAttributes() const { return m_sections[14]; }
    const QVariantMap& weiboApiAttributes() const { return m_sections[15]; }
    const QVariantMap& forumSDKConfigAttributes() const { return m_sections[16]; }
    const QVariantMap& welcomeNewApiAttributes() const { return m_sections[17]; }
    const QVariantMap& curriculumApiAttributes() const { return m_sections[18]; }

    // The push token; the empty text until the platform delivers one.
    QString deviceTokenString() const;
    void setDeviceTokenString(const QString& token);
    // The shared file server of IM pictures, voice and files.
    QString shareFileServerURL() const;
    void setShareFileServerURL(const QString& url);

    const QString& strCurrentSelectNode() const { return m_strCurrentSelectNode; }
    // Stores the node name and derives the server type; the same name again changes nothing.
    void setStrCurrentSelectNode(const QString& name);
    std::int64_t serverType() const { return m_serverType; }
    const QString& cachePath() const { return m_cachePath; }
    const QString& sysDatabasePath() const { return m_sysDatabasePath; }
    const QString& jobNumberLoginDatabasePath() const { return m_jobNumberLoginDatabasePath; }
    const QString& snsDatabasePath() const { return m_snsDatabasePath; }
    const QVariantMap& serverNode() const { return m_serverNode; }

    // The deployment's settings read beside the configuration file; empty when there are none.
    const QVariantMap& localSettings() const { return m_localSettings; }
    const QString& configurationFile() const { return m_configurationFile; }

    // The client information sent with logins (the same for every manager of the process).
    static const QVariantMap& clientInfoDictionary();
    ClientInfo defaultClientInfo() const;

    // The name of an online status from the string table.
    static QString statusDesc(std::uint64_t status);
    // True when the dictionary holds at least one entry.
    static bool isAvailable(const QVariantMap& dictionary) { return !dictionary.isEmpty(); }

    // The file's root dictionary; none when it is missing or not a dictionary.
    static std::optional<QVariantMap> loadFromfile(const QString& path);
    // Takes "selectNode" from the root, stores it and answers it.
    QString selectServerNodeWithDictionary(const QVariantMap& root);

private:
    void loadLocalSettings();

    QVariantMap m_sections[19];
    mutable std::mutex m_mutex;
    QString m_deviceTokenString = QStringLiteral(""); // guarded by m_mutex
    QString m_shareFileServerURL;                     // guarded by m_mutex
    QString m_strCurrentSelectNode;
    std::int64_t m_serverType = kOuterServer;
    QString m_cachePath;
    QString m_sysDatabasePath;
    QString m_jobNumberLoginDatabasePath;
    QString m_snsDatabasePath;
    QVariantMap m_serverNode;
    QVariantMap m_localSettings;
    QString m_configurationFile;
};
