#pragma once

#include "org/tree/NodeHandler.h"

#include <cstdint>

// The current user's classes (type 6): for staff the classes they manage, each counted without
// its managers; for a student the class he is a student of (his classmates), not every class of
// the unit; for any other user every class. So the grades, stored as classes too but managed by
// no one and holding no students, never show beside the classes.
class PYXClassRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// Every class of the unit (type 6) with its full count.
class ClassRootNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};

// A class (type 7): for a student its instructors first, then the students when the node may
// load people.
class PYXClassNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;

    // One instructor leaf for the manager; nothing for id 0 or when no profile is to be had.
    void getInstructorNode(const TreeNodePtr& node, std::uint64_t classManagerid) const;
    void getStudentNode(const TreeNodePtr& node) const;
};

// A class (type 7) as groups by the current user's duty: students (not for parents), teachers,
// parents (not for students).
class ClassNodeHandler : public NodeHandler {
public:
    void getTreeChildren(const TreeNodePtr& node) override;
};
