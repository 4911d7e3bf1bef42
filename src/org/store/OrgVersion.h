#pragma once

#include <cstdint>
#include <memory>

// The server versions one local tree stands at (a row of `orgversion`).
struct OrgVersion {
    static constexpr std::int64_t kDepartmentTree = 1;
    static constexpr std::int64_t kClassTree = 2;

    std::int64_t type = kDepartmentTree;
    std::uint64_t orgver = 0;  // the tree's structure (skeleton)
    std::uint64_t unitver = 0; // unit records (department tree only)
    std::uint64_t deptver = 0; // department records (department tree only)
    std::uint64_t userver = 0; // people records
    std::uint64_t classver = 0; // class records (class tree only)

    bool operator==(const OrgVersion&) const = default;
};

using OrgVersionPtr = std::shared_ptr<OrgVersion>;
