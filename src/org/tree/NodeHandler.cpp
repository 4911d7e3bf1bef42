#include "org/tree/NodeHandler.h"

bool NodeHandler::takes(const TreeNodePtr& node, std::int32_t type) const
{
    if (node->nNodeType() == type)
        return true;
    if (m_successor)
        m_successor->getTreeChildren(node);
    return false;
}
