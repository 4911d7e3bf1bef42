#include "uikit/detail/DisplayCycle.h"

#include "uikit/UIApplication.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>

namespace detail {

void DisplayCycle::schedule()
{
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    platform::DispatchQueue::main()->async([] {
        pending = false;
        UIApplication::sharedApplication()->layoutAllWindows();
    });
}

} // namespace detail
