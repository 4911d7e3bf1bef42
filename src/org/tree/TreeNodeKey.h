#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>

// Names one place in the organisation tree: a unit, a department, a class, a group of a class's
// members or one person. A person's key keeps the unit, department or class it was found under.
// A plain value: every field is 0 in a new key.
struct TreeNodeKey {
    std::int32_t nodeType = 0;
    std::uint32_t dwUnitId = 0;
    std::uint32_t dwDeptId = 0;
    std::uint32_t dwClassId = 0;
    // Compared and hashed; every key the directory builds has 0.
    std::uint32_t dwGradeId = 0;
    std::uint64_t qwUserId = 0;
    // The person's id on the unified account platform; 0 when absent and for branches.
    std::uint64_t qwWemUid = 0;

    // A key of these values whose unified account id is 0.
    static TreeNodeKey makeNodeKey(std::int32_t nodeType, std::uint32_t unitId, std::uint32_t deptId,
                                   std::uint32_t classId, std::uint32_t gradeId, std::uint64_t userId);
    // The current user's unit: type 1 and the unit, all else 0.
    static TreeNodeKey makeCurrentUnitNodeKey();

    void copyValueFromOther(const TreeNodeKey& other) { *this = other; }
    bool isEqualNodeKey(const TreeNodeKey& other) const { return *this == other; }
    // The 32-bit exclusive-or of the five 32-bit fields and the low halves of the two user ids,
    // so keys that differ only in a user id's upper half hash alike.
    std::uint32_t hash() const;
    QString getDescription() const;

    bool operator==(const TreeNodeKey&) const = default;
};

inline size_t qHash(const TreeNodeKey& key, size_t seed = 0)
{
    return ::qHash(key.hash(), seed);
}

template<>
struct std::hash<TreeNodeKey> {
    size_t operator()(const TreeNodeKey& key) const noexcept { return key.hash(); }
};
