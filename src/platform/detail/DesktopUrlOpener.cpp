#include "platform/detail/DesktopUrlOpener.h"

#include "platform/Log.h"

#include <QDesktopServices>

namespace platform::detail {

DesktopUrlOpener::DesktopUrlOpener(DesktopSchemeHandlers schemeHandlers) : m_schemeHandlers(std::move(schemeHandlers))
{
}

bool DesktopUrlOpener::canOpenURL(const QUrl& url) const
{
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile())
        return false;
    return isInstallerLink(url) || m_schemeHandlers.hasHandler(url.scheme());
}

bool DesktopUrlOpener::openURL(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty()) {
        LOG_WARN("url opener: not a URL: %@", url.toString());
        return false;
    }
    if (isInstallerLink(url)) {
        showInstallerLink(url);
        return true;
    }
    if (url.isLocalFile()) {
        LOG_WARN("url opener: local files are not opened: %@", url.toString());
        return false;
    }
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        LOG_WARN("url opener: no handler opened %@", url.toString());
    return opened;
}

} // namespace platform::detail
