#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// Records the URLs handed to it instead of opening them; installer links still go to the
// installer-link handler, as on the desktop. Answers `opens` for every other URL. It can open
// the schemes of `openableSchemes` (and installer links).
class RecordingUrlOpener final : public platform::UrlOpener {
public:
    bool openURL(const QUrl& url) override
    {
        opened.append(url);
        if (isInstallerLink(url)) {
            showInstallerLink(url);
            return true;
        }
        return opens;
    }

    bool canOpenURL(const QUrl& url) const override
    {
        return isInstallerLink(url) || openableSchemes.contains(url.scheme(), Qt::CaseInsensitive);
    }

    QList<QUrl> opened;
    bool opens = true;
    QStringList openableSchemes;
};

} // namespace testsupport
