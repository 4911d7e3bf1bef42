#pragma once

#include "platform/UrlOpener.h"

namespace platform::detail {

// Opens URLs with the desktop's handlers (QDesktopServices). Local files are not opened: a URL
// from a page or a message must not start a program that happens to lie on the disk.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openURL(const QUrl& url) override;
};

} // namespace platform::detail
