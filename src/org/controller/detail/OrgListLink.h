#pragma once

#include "org/controller/OrgListViewController.h"
#include "org/tree/OrgTreeLink.h"

// What the organisation list's background work holds instead of the screen.
class OrgListLink : public OrgTreeLink<OrgListViewController> {
public:
    using OrgTreeLink::OrgTreeLink;
};
