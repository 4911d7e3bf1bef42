#pragma once

#include <QString>
#include <QStringList>

namespace platform::detail {

// Whether the desktop has a program for a URL scheme, as the freedesktop.org associations of
// the MIME type "x-scheme-handler/<scheme>" record it: the default and added applications of
// the "mimeapps.list" files and the cache of the installed applications ("mimeinfo.cache").
// The files are read at each question, so a program installed meanwhile counts. Thread-safe.
class DesktopSchemeHandlers {
public:
    // The association files of this session, where the freedesktop.org specifications place
    // them (the user's before the system's).
    static QStringList defaultAssociationFiles();

    explicit DesktopSchemeHandlers(QStringList associationFiles = defaultAssociationFiles());

    bool hasHandler(const QString& scheme) const;

private:
    QStringList m_associationFiles;
};

} // namespace platform::detail
