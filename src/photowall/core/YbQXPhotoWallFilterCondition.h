#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// The organisation choice of a people filter (the rankings' and the microblog's): an
// organisation node, or the whole unit when none is chosen, with the node's title; whether the
// flower ranking is meant; and a sex (0 both). A new condition is the whole school's default.
// A plain value; any thread.
class YbQXPhotoWallFilterCondition {
public:
    // A copy of the chosen node's key; none when the whole unit is chosen.
    std::optional<QVariant> getTreeNodeKey() const { return m_treeNodeKey; }
    // None chooses the whole unit.
    void setTreeNodeKey(std::optional<QVariant> key) { m_treeNodeKey = std::move(key); }

    const QString& treeNodeTitle() const { return m_treeNodeTitle; }
    void setTreeNodeTitle(const QString& title) { m_treeNodeTitle = title; }

    bool isFlowerRanking() const { return m_flowerRanking; }
    void setFlowerRanking(bool flowerRanking) { m_flowerRanking = flowerRanking; }

    std::uint32_t sex() const { return m_sex; }
    void setSex(std::uint32_t sex) { m_sex = sex; }

private:
    std::optional<QVariant> m_treeNodeKey;
    QString m_treeNodeTitle = QStringLiteral("");
    bool m_flowerRanking = false;
    std::uint32_t m_sex = 0;
};
