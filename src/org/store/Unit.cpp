#include "org/store/Unit.h"

#include "org/core/detail/OrgRecords.h"

QString Unit::name() const
{
    return org_records::nameOf(strUnitName, strShortName);
}

int Unit::compareUnitBySeq(const Unit& other) const
{
    return org_records::compareSeq(dwSeq, other.dwSeq);
}
