#pragma once

#include "square/controller/SearchScopeAndPostComponent.h"

// The team browse's search of teams and posts: the combined search without communities. Its bar
// lies over the browse's header while a search runs; the browse starts it with beginSearch() and
// ends it with endSearch() once the delegate heard that the search display ended. Main thread.
class SearchTeamAndPostComponent : public SearchScopeAndPostComponent {
public:
    SearchTeamAndPostComponent(UIViewController* controller, const QRectF& frame);
};
