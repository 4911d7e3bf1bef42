#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace testsupport {

// Records the URLs handed to it instead of opening them; installer links still go to the
// installer-link handler, as on the desktop. Answers `opens` for every other URL.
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

    QList<QUrl> opened;
    bool opens = true;
};

} // namespace testsupport
