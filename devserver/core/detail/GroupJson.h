#pragma once

#include "devserver/core/detail/DemoData.h"

#include <QJsonObject>

namespace devserver::detail {

// The JSON forms of groups, discussions and members in the group REST replies.
namespace GroupJson {

// "/group/info": "gid", "creatorid", "category", "level", "membernum", "updatetime", "gname",
// "notice", "introduction", "joinperm", "viewperm", "videotype", "isservice", "project",
// "club", "spell1", "spell2".
QJsonObject record(const Group& group);
// An item of "/group/list", "/group/deptgroups" and "/group/classgroups": the record's
// numbers and names with "updatetime2", "deptid" and "classid", without the texts.
QJsonObject listItem(const Group& group);
// A "/group/search" result: the record with "updatetime2" and "deptid".
QJsonObject searchItem(const Group& group);
// "/discussion/info" and the items of "/discussion/list": "gid", "gname", "user_count",
// "create_time", "notice", "spell1", "spell2".
QJsonObject discussion(const Group& group);
// A group member: "uid", "grade" (3 owner, 2 manager, 1 member), "sex", "nick", "updatetime".
QJsonObject member(const Group& group, quint64 uid, const Person* person);

} // namespace GroupJson

} // namespace devserver::detail
