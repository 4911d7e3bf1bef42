#pragma once

#include "register/core/QNNode.h"

#include "register/core/QNSectionDataModel.h"

#include <QList>

#include <functional>

// What the region picker shows and remembers, apart from its widgets: the tree of regions
// opened so far, the visible rows (`datas`: a province, then the rows of its open branch, then
// the next province...), the tapped and the confirmed leaf. At most one province is open, and in
// it at most one city. A host keeps this object between showings of the picker, so the open
// branches, the tick and the confirmed region survive; every row index it is handed is checked
// against the rows.
class RegionPickerRows {
public:
    // A node's children as the region database lists them (a province's cities, a city's
    // districts).
    using ChildLoader = std::function<QList<QNSectionDataModel>(const QNNode& parent)>;
    // The children from the shared region database.
    static ChildLoader regionDatabaseLoader();

    enum class Tap {
        Ignored,       // no such row
        LeafChosen,    // a leaf became the selected node: confirming is allowed
        BranchToggled, // a branch opened or closed: confirming waits for a new leaf
    };

    explicit RegionPickerRows(ChildLoader loader);

    // The province rows, one per record in record order; the tree starts again.
    void initialDatasWithArray(const QList<QNSectionDataModel>& provinces);
    const QList<QNNodePtr>& datas() const { return m_datas; }

    // A tap on the row: a leaf is selected (see recordCellSelectedStatus); a branch opens (closing the branch tapped before it
    // when that lies elsewhere) or closes. `currentIndex` becomes the tapped node's flag.
    Tap handleCellAddOrDeleteWithNode(int row);

    // Child nodes of `parent` made from the records, at `level`, closed.
    static QList<QNNodePtr> getNodeArrayWithArray(const QList<QNSectionDataModel>& records, qint32 level,
                                                  const QNNodePtr& parent);
    // Loads the node's children once.
    void addArrChildWithNode(const QNNodePtr& node);
    // The number of visible rows under the node, closing its open descendants; with
    // `isNeedJudging` a closed node counts none, and the node itself is closed too.
    static int getDeletingElementLengthWithNode(QNNode& node, bool isNeedJudging);
    // The number of visible rows under the province that holds the node, closing that province
    // and its open city; `preMoveLen` says how many rows below the province's the node stands.
    static int getDeletingLevelOneNode(const QNNodePtr& node, int& preMoveLen);

    // The row of the branch tapped last (-1 before any) and the one before it (0 at first).
    int currentSelectedElementIndex() const { return m_currentSelectedElementIndex; }
    int previousSelectedElementIndex() const { return m_previousSelectedElementIndex; }

    // The leaf tapped last and the flag of the node tapped last (rows tick against it).
    QNNodePtr selectedNode() const { return m_selectedNode; }
    const QNIndexFlag& currentIndex() const { return m_currentIndex; }
    // Forgets the tapped node's flag (no tick), as a new picker screen starts.
    void resetCurrentIndex() { m_currentIndex = {}; }

    // The node last confirmed (none before) and its flag; a cancel returns to them.
    QNNodePtr showNode() const { return m_showNode; }
    void confirm(const QNNodePtr& chosen);
    void cancel();

    // Whether a toggling picker shows the tick of the selected leaf: a tap on a new leaf shows
    // it, each further tap on the same leaf turns it over. It follows the taps, not the rows'
    // redraws, so scrolling a row away and back keeps it.
    bool recordCellSelectedStatus() const { return m_recordCellSelectedStatus; }

private:
    void insertChildrenBelow(const QNNodePtr& node, int row);
    // Removes `count` rows from `first` when they lie inside the list.
    bool removeRows(int first, int count);
    // Opens the closed branch at `row`, closing the one at the previous tap's row when it lies
    // outside it.
    void openBranch(const QNNodePtr& node, int row);

    ChildLoader m_loader;
    QList<QNNodePtr> m_provinces; // owns the tree
    QList<QNNodePtr> m_datas;
    int m_previousSelectedElementIndex = 0;
    int m_currentSelectedElementIndex = -1;
    QNNodePtr m_selectedNode;
    QNIndexFlag m_currentIndex;
    QNNodePtr m_showNode;
    QNIndexFlag m_showIndex;
    bool m_recordCellSelectedStatus = false;
};
