#include "login/session/MainTabScreen.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kDismissDelay{100};

} // namespace

void MainTabScreen::present(UIViewController* /*presenter*/, std::function<void()> completion)
{
    LOG_INFO("no main tab screen is installed: the login stays on the login screen");
    platform::DispatchQueue::main()->async(std::move(completion));
}

void MainTabScreen::dismiss(std::function<void()> completion)
{
    platform::DispatchQueue::main()->after(kDismissDelay, std::move(completion));
}
