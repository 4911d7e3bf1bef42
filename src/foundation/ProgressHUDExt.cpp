#include "foundation/ProgressHUDExt.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Log.h"

#include <mutex>

namespace {

std::mutex g_overlayMutex;
std::shared_ptr<ProgressHUDExt> g_overlay; // guarded by g_overlayMutex

std::shared_ptr<ProgressHUDExt> currentOverlay()
{
    std::lock_guard lock(g_overlayMutex);
    if (!g_overlay)
        g_overlay = std::make_shared<ProgressHUDExt>();
    return g_overlay;
}

} // namespace

ProgressHUDExt& ProgressHUDExt::instance()
{
    return *currentOverlay();
}

void ProgressHUDExt::registerInstance(std::shared_ptr<ProgressHUDExt> overlay)
{
    std::lock_guard lock(g_overlayMutex);
    g_overlay = std::move(overlay);
}

void ProgressHUDExt::show(bool animated, const QString& text)
{
    if (text.isEmpty())
        return;
    // Counted, so logout waits for a toast still on its way. The overlay is found again on the
    // main queue: one registered meanwhile shows it.
    dispatch_async_counted(platform::DispatchQueue::main(),
                           [animated, text] { currentOverlay()->presentTextToast(animated, text); });
}

void ProgressHUDExt::presentTextToast(bool, const QString& text)
{
    LOG_INFO("toast: %@", text);
}
