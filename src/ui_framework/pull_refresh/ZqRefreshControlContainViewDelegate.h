#pragma once

class ZqRefreshControl;

// What a refresh control's content view may hear. Every callback is optional: the defaults do
// nothing, and a view that does not answer zq_refreshControlCanTriggered lets every release
// trigger.
class ZqRefreshControlContainViewDelegate {
public:
    virtual ~ZqRefreshControlContainViewDelegate() = default;

    // On every state update: the pulled distance (0 to the threshold, whole points) and the
    // progress (0 to 1).
    virtual void zq_refreshControl(ZqRefreshControl* /*control*/, double /*draggedOffset*/, double /*progress*/) {}
    // When the user lets go beyond the threshold; false cancels the trigger.
    virtual bool zq_refreshControlCanTriggered(ZqRefreshControl* /*control*/) { return true; }
    // When a refresh starts, before the list is opened.
    virtual void zq_refreshControlWillTriggerRefresh(ZqRefreshControl* /*control*/) {}
    // When a refresh ends, before the list is closed.
    virtual void zq_refreshControlWillFinishRefresh(ZqRefreshControl* /*control*/) {}
};
