#include "platform/detail/DesktopSchemeHandlers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform::detail {

namespace {

// The groups whose entries name programs for a MIME type; "Removed Associations" takes some
// away again, but only from the added ones of the same file, so it never makes one appear.
bool isAssociationGroup(QStringView group)
{
    return group == u"[Default Applications]" || group == u"[Added Associations]" || group == u"[MIME Cache]";
}

bool fileNamesHandler(const QString& path, const QString& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inAssociations = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inAssociations = isAssociationGroup(line);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inAssociations || equals < 0)
            continue;
        if (QStringView(line).left(equals).trimmed().compare(mimeType, Qt::CaseInsensitive) != 0)
            continue;
        const QStringList programs = line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& program : programs) {
            if (!program.trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

QStringList DesktopSchemeHandlers::defaultAssociationFiles()
{
    QStringList files;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        files << QDir(folder).filePath(QStringLiteral("mimeapps.list"))
              << QDir(folder).filePath(QStringLiteral("mimeinfo.cache"));
    }
    return files;
}

DesktopSchemeHandlers::DesktopSchemeHandlers(QStringList associationFiles)
    : m_associationFiles(std::move(associationFiles))
{
}

bool DesktopSchemeHandlers::hasHandler(const QString& scheme) const
{
    if (scheme.isEmpty())
        return false;
    const QString mimeType = QStringLiteral("x-scheme-handler/") + scheme.toLower();
    for (const QString& file : m_associationFiles) {
        if (fileNamesHandler(file, mimeType))
            return true;
    }
    return false;
}

} // namespace platform::detail
