#include "register/core/QNNode.h"

#include <QStringList>

bool QNNode::isLastNode() const
{
    static const QStringList provincesWithoutCities{QStringLiteral("710000"), QStringLiteral("810000"),
                                                    QStringLiteral("820000")};
    return level == 3 || provincesWithoutCities.contains(code);
}

bool QNNode::isChildNodeWithData(const QNNode& other) const
{
    if (level == other.level)
        return false;
    for (const QNNodePtr& child : arrChildren) {
        if (child->isEqualWithNode(other))
            return true;
    }
    return false;
}
