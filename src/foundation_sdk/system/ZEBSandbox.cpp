#include "foundation_sdk/system/ZEBSandbox.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString executableName()
{
    return platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleExecutable")).toString();
}

// "<parent of Documents>/<executable>.app".
QString applicationFolder()
{
    return QFileInfo(platform::Sandbox::documentsDirectory()).path() + u'/' + executableName() + u".app";
}

} // namespace

ZEBSandbox::ZEBSandbox(QString domain, QString uniqueUserName)
    : m_domain(std::move(domain))
    , m_uniqueUserName(std::move(uniqueUserName))
{
}

std::shared_ptr<ZEBSandbox> ZEBSandbox::sharedInstance()
{
    static const auto shared = std::make_shared<ZEBSandbox>();
    return shared;
}

std::shared_ptr<ZEBSandbox> ZEBSandbox::sandboxWithDomain(const QString& domain, const QString& uniqueUserName)
{
    return std::make_shared<ZEBSandbox>(domain, uniqueUserName);
}

QString ZEBSandbox::appPath()
{
    return keptPath(m_appPath, platform::Bundle::mainBundle().resourcePath());
}

QString ZEBSandbox::docPath()
{
    return keptPath(m_docPath, platform::Sandbox::documentsDirectory());
}

QString ZEBSandbox::docInboxPath()
{
    return keptPath(m_docInboxPath, platform::Sandbox::documentsDirectory() + u"/Inbox");
}

QString ZEBSandbox::libPath()
{
    return keptPath(m_libPath, platform::Sandbox::libraryDirectory());
}

QString ZEBSandbox::libPrefPath()
{
    return keptPath(m_libPrefPath, platform::Sandbox::documentsDirectory() + u"/Preferences");
}

QString ZEBSandbox::libCachePath()
{
    return keptPath(m_libCachePath, platform::Sandbox::cachesDirectory());
}

QString ZEBSandbox::tmpPath()
{
    return keptPath(m_tmpPath, platform::Sandbox::tmpDirectory());
}

QString ZEBSandbox::keptPath(std::optional<QString>& field, const QString& origin) const
{
    if (!field)
        field = domainPathWithOriginPath(origin).value_or(QString());
    return *field;
}

std::optional<QString> ZEBSandbox::domainPathWithOriginPath(const QString& origin) const
{
    if (origin.isEmpty())
        return std::nullopt;
    if (m_domain.isEmpty() || m_uniqueUserName.isEmpty())
        return origin;
    const QString path = origin + u'/' + m_domain + u'/' + m_uniqueUserName;
    (void)touch(path);
    return path;
}

bool ZEBSandbox::touch(const QString& path)
{
    return QDir().mkpath(path);
}

QString zeb_directory(ZEBSearchPathDirectory directory)
{
    switch (directory) {
    case ZEBSearchPathDirectory::Document:
        return platform::Sandbox::documentsDirectory();
    case ZEBSearchPathDirectory::Library:
        return platform::Sandbox::libraryDirectory();
    case ZEBSearchPathDirectory::Caches:
        return platform::Sandbox::cachesDirectory();
    }
    return {};
}

QString zeb_documentsDirectory()
{
    return zeb_directory(ZEBSearchPathDirectory::Document);
}

QString zeb_cachesDirectory()
{
    return zeb_directory(ZEBSearchPathDirectory::Caches);
}

QString zeb_tmpDirectory()
{
    return platform::Sandbox::tmpDirectory();
}

QString zeb_homeDirectory()
{
    return platform::Sandbox::homeDirectory();
}

QString zeb_codeResourcesPath()
{
    return applicationFolder() + u"/_CodeSignature/CodeResources";
}

QString zeb_binaryPath()
{
    return applicationFolder() + u'/' + executableName();
}
