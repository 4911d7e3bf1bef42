#pragma once

#include <QString>

#include <memory>
#include <optional>

// Where the SDK keeps files: the application's sandbox folders, shared or per module and user.
// A module sandbox (a domain and a unique user name) answers <folder>/<domain>/<user> for each
// folder and creates it on first read; a sandbox missing either name answers the plain folders.
// The folders lie in the platform's data root (Documents, Library, Library/Caches, tmp) and the
// resource folder; "Preferences" lies inside Documents. Each path is worked out on first read
// and then kept: the first read of one object's path must not happen on two threads at once.
class ZEBSandbox {
public:
    ZEBSandbox() = default;
    ZEBSandbox(QString domain, QString uniqueUserName);

    // The shared sandbox, without domain or user name; lives for the process.
    static std::shared_ptr<ZEBSandbox> sharedInstance();
    // A new module sandbox on every call.
    static std::shared_ptr<ZEBSandbox> sandboxWithDomain(const QString& domain, const QString& uniqueUserName);

    const QString& domain() const { return m_domain; }
    const QString& uniqueUserName() const { return m_uniqueUserName; }

    QString appPath();
    QString docPath();
    QString docInboxPath();
    QString libPath();
    QString libPrefPath();
    QString libCachePath();
    QString tmpPath();

    // A set path is answered as it is.
    void setAppPath(const QString& path) { m_appPath = path; }
    void setDocPath(const QString& path) { m_docPath = path; }
    void setDocInboxPath(const QString& path) { m_docInboxPath = path; }
    void setLibPath(const QString& path) { m_libPath = path; }
    void setLibPrefPath(const QString& path) { m_libPrefPath = path; }
    void setLibCachePath(const QString& path) { m_libCachePath = path; }
    void setTmpPath(const QString& path) { m_tmpPath = path; }

    // The origin itself, or origin/domain/user (created) for a module sandbox; nothing for no
    // origin. The module folder is answered even when it cannot be created.
    std::optional<QString> domainPathWithOriginPath(const QString& origin) const;
    // Creates the folder with its missing parents; true when it exists afterwards.
    static bool touch(const QString& path);

private:
    QString keptPath(std::optional<QString>& field, const QString& origin) const;

    QString m_domain;
    QString m_uniqueUserName;
    std::optional<QString> m_appPath;
    std::optional<QString> m_docPath;
    std::optional<QString> m_docInboxPath;
    std::optional<QString> m_libPath;
    std::optional<QString> m_libPrefPath;
    std::optional<QString> m_libCachePath;
    std::optional<QString> m_tmpPath;
};

// The user-domain folders a search for a directory answers.
enum class ZEBSearchPathDirectory { Document, Library, Caches };

// The sandbox's folders as the bundle names them.
QString zeb_directory(ZEBSearchPathDirectory directory);
QString zeb_documentsDirectory();
QString zeb_cachesDirectory();
QString zeb_tmpDirectory();
QString zeb_homeDirectory();
// "<home>/<executable>.app/_CodeSignature/CodeResources" and "<home>/<executable>.app/<executable>",
// the executable named by the main bundle's "CFBundleExecutable".
QString zeb_codeResourcesPath();
QString zeb_binaryPath();
