#include "foundation/category/BundleExt.h"

#include "platform/Sandbox.h"

QString shortVersionString(const platform::Bundle& bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString();
}

QString versionString(const platform::Bundle& bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
}

QString displayNameString(const platform::Bundle& bundle)
{
    const QString key = QStringLiteral("CFBundleDisplayName");
    // A table without the key answers the key itself.
    const QString localised = bundle.localizedString(key, QString(), QStringLiteral("InfoPlist"));
    if (!localised.isEmpty() && localised != key)
        return localised;
    return bundle.objectForInfoDictionaryKey(key).toString();
}

QString directory(SearchPathDirectory kind)
{
    switch (kind) {
    case SearchPathDirectory::Documents:
        return platform::Sandbox::documentsDirectory();
    case SearchPathDirectory::Caches:
        return platform::Sandbox::cachesDirectory();
    case SearchPathDirectory::Library:
        return platform::Sandbox::libraryDirectory();
    }
    return QString();
}

QString documentsDirectory()
{
    return directory(SearchPathDirectory::Documents);
}

QString cachesDirectory()
{
    return directory(SearchPathDirectory::Caches);
}

QString tmpDirectory()
{
    return platform::Sandbox::tmpDirectory();
}

QString homeDirectory()
{
    return platform::Sandbox::homeDirectory();
}
