#pragma once

#include "personal_home/FloatingButton.h"

namespace shell_detail {

// The home page's floating button is the shell's SuspendButtonManager.
class FloatingButtonInstance final : public FloatingButton {
public:
    bool exists() const override;
    void setSuspendButtonStyle(std::int64_t style) override;
    void destroy() override;
};

} // namespace shell_detail
