#pragma once

#include <QtGlobal>

// Who is who in the generated 2,000-student university that the stand-in backend serves.
namespace generated_university {

// The staff member who is in exactly 250 personal groups (one of them a video group).
constexpr quint64 kStaffIn250 = 200010;
// The large group for member paging, owned by the seeded teacher, with 1,000 members.
constexpr quint32 kLargeGroup = 810000;

} // namespace generated_university
