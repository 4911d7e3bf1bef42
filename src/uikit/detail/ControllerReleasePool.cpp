#include "uikit/detail/ControllerReleasePool.h"

#include "uikit/UIViewController.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace detail {

namespace {

struct PendingReleases {
    QList<QPointer<UIViewController>> controllers;
    bool drainScheduled = false;
    bool postRoutineAdded = false;
};

PendingReleases& pendingReleases()
{
    static PendingReleases pending;
    return pending;
}

} // namespace

void ControllerReleasePool::release(UIViewController* controller)
{
    PendingReleases& pending = pendingReleases();
    if (!controller || pending.controllers.contains(controller))
        return;
    pending.controllers << controller;
    if (!pending.postRoutineAdded && QCoreApplication::instance()) {
        pending.postRoutineAdded = true;
        qAddPostRoutine(&ControllerReleasePool::drain);
    }
    if (!pending.drainScheduled) {
        pending.drainScheduled = true;
        platform::DispatchQueue::main()->async([] { drain(); });
    }
}

void ControllerReleasePool::drain()
{
    PendingReleases& pending = pendingReleases();
    pending.drainScheduled = false;
    // Deleting a controller may release others (its own children were already deleted with it,
    // but a destructor may let go of more): loop until nothing is pending.
    while (!pending.controllers.isEmpty()) {
        const QPointer<UIViewController> next = pending.controllers.takeFirst();
        if (next && !next->isOwnedByContainer())
            delete next.data();
    }
}

} // namespace detail
