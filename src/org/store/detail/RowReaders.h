#pragma once

#include "org/core/ClassInfo.h"
#include "org/store/Dept.h"
#include "org/store/DeptUser.h"
#include "org/store/Guardian.h"
#include "org/store/Master.h"
#include "org/store/Student.h"
#include "org/store/Unit.h"

class DbResultSet;

// The organisation records from the rows of their tables (columns by name; NULL reads as 0
// or ""). People's profiles are left for the caller.
namespace org_rows {

UnitPtr unit(const DbResultSet& row);
DeptPtr dept(const DbResultSet& row);
DeptUserPtr deptUser(const DbResultSet& row);
ClassInfoPtr classInfo(const DbResultSet& row);
StudentPtr student(const DbResultSet& row);
MasterPtr master(const DbResultSet& row);
GuardianPtr guardian(const DbResultSet& row);

} // namespace org_rows
