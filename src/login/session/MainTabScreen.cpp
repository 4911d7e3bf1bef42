#include "login/session/MainTabScreen.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <chrono>
#include <mutex>

namespace {

constexpr std::chrono::milliseconds kDismissDelay{100};

std::mutex g_mainTabScreenMutex;
std::shared_ptr<MainTabScreen> g_mainTabScreen; // guarded by g_mainTabScreenMutex

} // namespace

std::shared_ptr<MainTabScreen> MainTabScreen::current()
{
    std::lock_guard lock(g_mainTabScreenMutex);
    if (!g_mainTabScreen)
        g_mainTabScreen = std::make_shared<MainTabScreen>();
    return g_mainTabScreen;
}

void MainTabScreen::install(std::shared_ptr<MainTabScreen> screen)
{
    std::lock_guard lock(g_mainTabScreenMutex);
    g_mainTabScreen = std::move(screen);
}

void MainTabScreen::present(UIViewController* /*presenter*/, std::function<void()> completion)
{
    LOG_INFO("no main tab screen is installed: the login stays on the login screen");
    platform::DispatchQueue::main()->async(std::move(completion));
}

void MainTabScreen::dismiss(std::function<void()> completion)
{
    platform::DispatchQueue::main()->after(kDismissDelay, std::move(completion));
}
