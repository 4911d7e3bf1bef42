#pragma once

#include "org/tree/TreeNode.h"

#include <cstdint>
#include <memory>

// One link of the chain that fills the organisation tree lazily: a handler answers one node
// type, replacing the node's children with what the stores hold, and hands every other node to
// its successor. Handlers read the stores synchronously on the caller's thread (a background
// queue, under the loader's lock during a build) and never touch the user interface.
class NodeHandler {
public:
    virtual ~NodeHandler() = default;

    // Does nothing here; a handler rebuilds the children of the nodes of its type.
    virtual void getTreeChildren(const TreeNodePtr& /*node*/) {}

    const std::shared_ptr<NodeHandler>& successor() const { return m_successor; }
    void setSuccessor(std::shared_ptr<NodeHandler> successor) { m_successor = std::move(successor); }

protected:
    // True when the node is of the type (the handler then serves it); otherwise the node goes
    // on to the successor unchanged.
    bool takes(const TreeNodePtr& node, std::int32_t type) const;

private:
    std::shared_ptr<NodeHandler> m_successor;
};
