#include "login/session/LogoutMainScreen.h"

#include "platform/DispatchQueue.h"

#include <chrono>
#include <mutex>

namespace {

constexpr std::chrono::milliseconds kDismissDelay{100};

std::mutex g_mainScreenMutex;
std::shared_ptr<LogoutMainScreen> g_mainScreen; // guarded by g_mainScreenMutex

} // namespace

std::shared_ptr<LogoutMainScreen> LogoutMainScreen::current()
{
    std::lock_guard lock(g_mainScreenMutex);
    if (!g_mainScreen)
        g_mainScreen = std::make_shared<LogoutMainScreen>();
    return g_mainScreen;
}

void LogoutMainScreen::install(std::shared_ptr<LogoutMainScreen> screen)
{
    std::lock_guard lock(g_mainScreenMutex);
    g_mainScreen = std::move(screen);
}

void LogoutMainScreen::dismiss(std::function<void()> completion)
{
    platform::DispatchQueue::main()->after(kDismissDelay, std::move(completion));
}
