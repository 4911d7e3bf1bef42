#include "platform/UrlOpener.h"

#include "platform/Log.h"

namespace platform {

void UrlOpener::setInstallerLinkHandler(InstallerLinkHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_installerLinkHandler = std::move(handler);
}

bool UrlOpener::isInstallerLink(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("itms-services"), Qt::CaseInsensitive) == 0;
}

void UrlOpener::showInstallerLink(const QUrl& link)
{
    InstallerLinkHandler handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_installerLinkHandler;
    }
    if (handler)
        handler(link);
    else
        LOG_INFO("url opener: installer link not run: %@", link.toString());
}

} // namespace platform
