#pragma once

#include "square/controller/HotPostAndTeamPages.h"

#include "uikit/UIViewController.h"

#include <QList>

// The hot posts and teams container as far as the hot post list needs it: the pages it was
// asked to show.
class HotPagesStandIn : public UIViewController, public HotPostAndTeamPages {
public:
    void changeIndex(qint64 index) override { shownPages << index; }
    QList<qint64> shownPages;
};
