#include "register/core/RegionPickerRows.h"

#include "register/core/RegionDao.h"

RegionPickerRows::ChildLoader RegionPickerRows::regionDatabaseLoader()
{
    return [](const QNNode& parent) {
        const auto regions = RegionDao::shareRegionDao();
        return parent.level == 1 ? regions->getCityDataWithCode(parent.code)
                                 : regions->getRegionDataWithCode(parent.code);
    };
}

RegionPickerRows::RegionPickerRows(ChildLoader loader)
    : m_loader(std::move(loader))
{
}

void RegionPickerRows::initialDatasWithArray(const QList<QNSectionDataModel>& provinces)
{
    m_provinces.clear();
    for (qsizetype i = 0; i < provinces.size(); ++i) {
        auto node = std::make_shared<QNNode>();
        node->strTitle = provinces[i].nameSetion;
        node->code = provinces[i].code;
        node->indexFlag.first = qint32(i);
        m_provinces << node;
    }
    m_datas = m_provinces;
    m_previousSelectedElementIndex = 0;
    m_currentSelectedElementIndex = -1;
}

QList<QNNodePtr> RegionPickerRows::getNodeArrayWithArray(const QList<QNSectionDataModel>& records, qint32 level,
                                                         const QNNodePtr& parent)
{
    QList<QNNodePtr> nodes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        auto node = std::make_shared<QNNode>();
        node->nodeParent = parent;
        node->strTitle = records[i].nameSetion;
        node->code = records[i].code;
        node->level = level;
        node->indexFlag.first = parent->indexFlag.first;
        if (level == 2) {
            node->indexFlag.second = qint32(i);
        } else {
            node->indexFlag.second = parent->indexFlag.second;
            node->indexFlag.third = qint32(i);
        }
        nodes << node;
    }
    return nodes;
}

void RegionPickerRows::addArrChildWithNode(const QNNodePtr& node)
{
    if (!node->arrChildren.isEmpty() || node->level >= 3 || !m_loader)
        return;
    node->arrChildren = getNodeArrayWithArray(m_loader(*node), node->level + 1, node);
}

int RegionPickerRows::getDeletingElementLengthWithNode(QNNode& node, bool isNeedJudging)
{
    if (isNeedJudging && !node.bExpanded)
        return 0;
    int count = 0;
    for (const QNNodePtr& child : node.arrChildren)
        count += 1 + getDeletingElementLengthWithNode(*child, true);
    if (isNeedJudging)
        node.bExpanded = false;
    return count;
}

int RegionPickerRows::getDeletingLevelOneNode(const QNNodePtr& node, int& preMoveLen)
{
    // Walk up to the province, counting the rows between each node and its parent's row: the
    // parent's row, then every earlier sibling with its open rows.
    preMoveLen = 0;
    QNNodePtr current = node;
    while (QNNodePtr parent = current->nodeParent.lock()) {
        for (const QNNodePtr& sibling : parent->arrChildren) {
            if (sibling == current)
                break;
            preMoveLen += 1 + (sibling->bExpanded ? int(sibling->arrChildren.size()) : 0);
        }
        preMoveLen += 1;
        current = parent;
    }
    return getDeletingElementLengthWithNode(*current, true);
}

void RegionPickerRows::insertChildrenBelow(const QNNodePtr& node, int row)
{
    addArrChildWithNode(node);
    for (qsizetype i = 0; i < node->arrChildren.size(); ++i)
        m_datas.insert(row + 1 + i, node->arrChildren[i]);
}

bool RegionPickerRows::removeRows(int first, int count)
{
    if (count <= 0 || first < 0 || first + count > m_datas.size())
        return false;
    m_datas.remove(first, count);
    return true;
}

RegionPickerRows::Tap RegionPickerRows::handleCellAddOrDeleteWithNode(int row)
{
    if (row < 0 || row >= m_datas.size())
        return Tap::Ignored;
    const QNNodePtr node = m_datas[row];
    const bool sameAsTicked = m_currentIndex.isEqualWithIndexFlag(node->indexFlag);
    m_currentIndex = node->indexFlag;
    if (node->isLastNode()) {
        m_selectedNode = node;
        m_recordCellSelectedStatus = !(sameAsTicked && m_recordCellSelectedStatus);
        return Tap::LeafChosen;
    }
    m_previousSelectedElementIndex = m_currentSelectedElementIndex;
    m_currentSelectedElementIndex = row;
    if (node->bExpanded)
        removeRows(row + 1, getDeletingElementLengthWithNode(*node, false));
    else
        openBranch(node, row);
    node->bExpanded = !node->bExpanded;
    return Tap::BranchToggled;
}

void RegionPickerRows::openBranch(const QNNodePtr& node, int row)
{
    const int previousRow = m_previousSelectedElementIndex;
    const QNNodePtr previous = previousRow >= 0 && previousRow < m_datas.size() ? m_datas[previousRow] : nullptr;
    if (!previous || previousRow == row || previous->isChildNodeWithData(*node)) {
        insertChildrenBelow(node, row);
        return;
    }
    // The branch tapped before closes: that node alone within the same province, else its
    // whole province, whose rows start directly below the province's row.
    int first = previousRow + 1;
    int count = 0;
    if (previous->indexFlag.first == node->indexFlag.first) {
        count = getDeletingElementLengthWithNode(*previous, true);
    } else {
        int preMoveLen = 0;
        count = getDeletingLevelOneNode(previous, preMoveLen);
        first = previousRow - preMoveLen + 1;
    }
    if (previousRow < row) {
        insertChildrenBelow(node, row);
        if (removeRows(first, count))
            m_currentSelectedElementIndex -= count;
    } else {
        removeRows(first, count);
        insertChildrenBelow(node, row);
    }
}

void RegionPickerRows::confirm(const QNNodePtr& chosen)
{
    m_showNode = chosen;
    m_showIndex = chosen ? chosen->indexFlag : QNIndexFlag{};
}

void RegionPickerRows::cancel()
{
    m_selectedNode = m_showNode;
    m_currentIndex = m_showIndex;
    m_recordCellSelectedStatus = bool(m_showNode);
}
