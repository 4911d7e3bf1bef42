#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <utility>

// An ordered list for data that lives on one thread (the main thread, for the square and news
// caches). It adds no locking and no thread checks: every use of one instance comes from the
// same thread. A value type: holders that share one list keep it in a std::shared_ptr. Indexes and ranges must lie within the list; callers check them.
template <typename T>
class ZqMainThreadArray {
public:
    using Range = std::pair<qsizetype, qsizetype>; // start, length

    static constexpr qsizetype NotFound = -1;

    ZqMainThreadArray() = default;
    explicit ZqMainThreadArray(const QList<T>& list) : m_arrayCache(list) {}

    static ZqMainThreadArray array() { return ZqMainThreadArray(); }
    static ZqMainThreadArray arrayWithObject(const T& object) { return ZqMainThreadArray(QList<T>{object}); }
    static ZqMainThreadArray arrayWithArray(const QList<T>& list) { return ZqMainThreadArray(list); }

    // The backing list itself (not a copy): later changes show through it.
    QList<T>& getAllObjects() { return m_arrayCache; }

    void addObject(const T& object) { getAllObjects().append(object); }
    void addObjectsFromArray(const QList<T>& list) { getAllObjects().append(list); }
    void insertObject(const T& object, qsizetype index) { getAllObjects().insert(index, object); }
    void renewAllObjectsWithArray(const QList<T>& list)
    {
        removeAllObjects();
        addObjectsFromArray(list);
    }

    void removeLastObject() { getAllObjects().removeLast(); }
    void removeObjectAtIndex(qsizetype index) { getAllObjects().removeAt(index); }
    void removeAllObjects() { getAllObjects().clear(); }
    void removeObject(const T& object) { getAllObjects().removeAll(object); }
    void removeObject(const T& object, Range range)
    {
        QList<T>& list = getAllObjects();
        for (qsizetype i = range.first + range.second - 1; i >= range.first; --i) {
            if (list[i] == object)
                list.removeAt(i);
        }
    }
    void replaceObjectAtIndex(qsizetype index, const T& object) { getAllObjects().replace(index, object); }

    // Sorts in place with the objects' own ordering, or with the given comparison.
    void sortUsingSelector() { std::stable_sort(getAllObjects().begin(), getAllObjects().end()); }
    void sortUsingSelector(const std::function<bool(const T&, const T&)>& lessThan)
    {
        std::stable_sort(getAllObjects().begin(), getAllObjects().end(), lessThan);
    }
    // A sorted copy; the list itself keeps its order.
    QList<T> sortedArrayUsingSelector() const
    {
        QList<T> copy = list();
        std::stable_sort(copy.begin(), copy.end());
        return copy;
    }
    QList<T> sortedArrayUsingFunction(const std::function<bool(const T&, const T&)>& lessThan) const
    {
        QList<T> copy = list();
        std::stable_sort(copy.begin(), copy.end(), lessThan);
        return copy;
    }

    qsizetype count() const { return list().size(); }
    const T& objectAtIndex(qsizetype index) const { return list().at(index); }
    // The last object; a default value for an empty list.
    T lastObject() const { return list().isEmpty() ? T() : list().last(); }
    qsizetype indexOfObject(const T& object) const { return list().indexOf(object); }
    qsizetype indexOfObject(const T& object, Range range) const
    {
        for (qsizetype i = range.first; i < range.first + range.second; ++i) {
            if (list().at(i) == object)
                return i;
        }
        return NotFound;
    }

private:
    const QList<T>& list() const { return m_arrayCache; }

    QList<T> m_arrayCache;
};
