#pragma once

#include "org/tree/OrgLoadDelegate.h"
#include "org/tree/TreeNode.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

// What the background work of a screen showing an organisation tree holds instead of the
// screen: the working copy of the display list, which builds and branch edits change one at a
// time on background queues, and the way back to the screen on the main thread while it lives.
// `Screen` is a QObject with a public doFinishBuildOrgTree(displayNodes), and
// applyDisplayList(nodes, sequence) and reloadTableBranchCellByNodeKey(key) that this class may
// call (a friend).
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

    // Opens a branch, on a background queue: loads its members the first time, adds its children
    // to the working list, then on the main queue shows the edited list, or only redraws the
    // branch's row when nothing is under it. `Loader` has getTreeChildren(node) and
    // updateDisplayNodesWhileExpanding(node, list).
    template<typename Loader>
    static void openBranch(const std::weak_ptr<OrgTreeLink>& weak, Loader& loader, const TreeNodePtr& node)
    {
        const std::shared_ptr<OrgTreeLink> link = weak.lock();
        if (!link)
            return;
        if (!node->canLoadUserNode()) {
            node->setCanLoadUserNode(true);
            loader.getTreeChildren(node);
        }
        auto [nodes, sequence] = link->edit(
            [&loader, &node](QList<TreeNodePtr>& working) { loader.updateDisplayNodesWhileExpanding(node, working); });
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, node, nodes = std::move(nodes), sequence = sequence] {
            const std::shared_ptr<OrgTreeLink> shownLink = weak.lock();
            Screen* shown = shownLink ? shownLink->screen() : nullptr;
            if (!shown)
                return;
            if (node->hasChildren())
                shown->applyDisplayList(nodes, sequence);
            else
                shown->reloadTableBranchCellByNodeKey(node->nodeKey());
        });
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
