#pragma once

#include <QHashFunctions>
#include <QList>

#include <compare>

// A row of a table or an item of a collection: its section and its place in the section.
// The default value is no path (as a nil index path), e.g. a refused selection.
class NSIndexPath {
public:
    constexpr NSIndexPath() = default;
    static constexpr NSIndexPath indexPathForRow(int row, int section) { return NSIndexPath(section, row); }
    static constexpr NSIndexPath indexPathForItem(int item, int section) { return NSIndexPath(section, item); }

    constexpr int section() const { return m_section; }
    constexpr int row() const { return m_index; }
    constexpr int item() const { return m_index; }
    constexpr bool isValid() const { return m_section >= 0 && m_index >= 0; }

    constexpr auto operator<=>(const NSIndexPath&) const = default;

private:
    constexpr NSIndexPath(int section, int index) : m_section(section), m_index(index) {}

    int m_section = -1;
    int m_index = -1;
};

inline size_t qHash(const NSIndexPath& path, size_t seed = 0) noexcept
{
    return qHashMulti(seed, path.section(), path.row());
}
