#pragma once

#include "platform/Pasteboard.h"

namespace platform::detail {

// The general pasteboard on QClipboard: text as text/plain, the URL as a URI list (and as the
// text when there is no other), the app's own kinds under their MIME types.
class DesktopPasteboard final : public Pasteboard {
public:
    PasteboardItem item() const override;
    void setItem(const PasteboardItem& item) override;
};

} // namespace platform::detail
