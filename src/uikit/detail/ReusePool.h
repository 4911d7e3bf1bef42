#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace detail {

// Cells that scrolled away, by reuse identifier, waiting to show another row or item. The
// pool owns them while they wait; dequeue() hands one back ready for reuse.
template<typename Cell>
class ReusePool {
public:
    // A cell without an identifier is never reused: it is deleted.
    void enqueue(Cell* cell)
    {
        if (cell->reuseIdentifier().isEmpty()) {
            delete cell;
            return;
        }
        cell->removeFromSuperview();
        m_cells[cell->reuseIdentifier()].emplace_back(cell);
    }

    Cell* dequeue(const QString& identifier)
    {
        auto it = m_cells.find(identifier);
        if (it == m_cells.end() || it->second.empty())
            return nullptr;
        Cell* cell = it->second.back().release();
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }

private:
    std::map<QString, std::vector<std::unique_ptr<Cell>>> m_cells;
};

} // namespace detail
