#pragma once

#include "platform/UrlOpener.h"
#include "platform/detail/DesktopSchemeHandlers.h"

namespace platform::detail {

// Opens URLs with the desktop's handlers (QDesktopServices). Local files are not opened: a URL
// from a page or a message must not start a program that happens to lie on the disk.
class DesktopUrlOpener final : public UrlOpener {
public:
    DesktopUrlOpener() = default;
    explicit DesktopUrlOpener(DesktopSchemeHandlers schemeHandlers);

    bool openURL(const QUrl& url) override;
    // A web page or any other scheme counts when the desktop has a program for its scheme.
    bool canOpenURL(const QUrl& url) const override;

private:
    DesktopSchemeHandlers m_schemeHandlers;
};

} // namespace platform::detail
