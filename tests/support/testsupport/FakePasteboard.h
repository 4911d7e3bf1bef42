#pragma once

#include "platform/Pasteboard.h"

namespace testsupport {

// A pasteboard of its own, so a test neither reads nor clobbers the desktop's clipboard.
class FakePasteboard final : public platform::Pasteboard {
public:
    platform::PasteboardItem item() const override { return m_item; }
    void setItem(const platform::PasteboardItem& item) override { m_item = item; }

private:
    platform::PasteboardItem m_item;
};

} // namespace testsupport
