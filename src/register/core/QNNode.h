#pragma once

#include "register/core/QNIndexFlag.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QNNode;
using QNNodePtr = std::shared_ptr<QNNode>;

// One region of the region picker's tree: a province (level 1), a city (2) or a district (3).
// A node owns its children, which are loaded when it is first opened and kept; its parent is
// held weakly. Nodes live on the main thread only.
class QNNode {
public:
    std::weak_ptr<QNNode> nodeParent; // none for a province
    QList<QNNodePtr> arrChildren;     // in list order
    QString strTitle;                 // name and suffix, as shown
    QString code;                     // six-digit region code
    QVariant data;
    bool bExpanded = false; // its children are shown
    qint32 level = 1;
    QNIndexFlag indexFlag;

    // A district, or one of the provinces without cities (Taiwan, Hong Kong, Macao), which is
    // chosen itself.
    bool isLastNode() const;
    // Whether `other` is one of this node's direct children (by place in the tree); never for
    // two nodes of the same level.
    bool isChildNodeWithData(const QNNode& other) const;
    bool isEqualWithNode(const QNNode& other) const { return indexFlag.isEqualWithIndexFlag(other.indexFlag); }
};
