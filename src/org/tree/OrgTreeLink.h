#pragma once

#include "org/tree/OrgLoadDelegate.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <mutex>
#include <utility>

// What the background work of a screen showing an organisation tree holds instead of the
// screen: the working copy of the display list, which builds and branch edits change one at a
// time on background queues, and the way back to the screen on the main thread while it lives.
// `Screen` is a QObject with a public doFinishBuildOrgTree(displayNodes).
template<typename Screen>
class OrgTreeLink : public OrgLoadDelegate {
public:
    explicit OrgTreeLink(Screen* screen) : m_screen(screen) {}

    // Main thread only.
    Screen* screen() const { return m_screen.data(); }

    QList<TreeNodePtr> workingList() const
    {
        const std::lock_guard lock(m_mutex);
        return m_working;
    }

    // Edits the working list under the lock and answers the edited list with its number.
    template<typename Edit>
    std::pair<QList<TreeNodePtr>, std::uint64_t> edit(Edit&& change)
    {
        const std::lock_guard lock(m_mutex);
        change(m_working);
        return {m_working, ++m_sequence};
    }

    // The loader's answer, on the main queue.
    void doFinishBuildOrgTree(const QList<TreeNodePtr>& displayNodes) override
    {
        if (Screen* shown = screen())
            shown->doFinishBuildOrgTree(displayNodes);
    }

private:
    QPointer<Screen> m_screen;
    mutable std::mutex m_mutex;
    QList<TreeNodePtr> m_working; // guarded by m_mutex
    std::uint64_t m_sequence = 0; // guarded by m_mutex
};
