#pragma once

#include "square/controller/SearchScopeAndPostComponent.h"

// The search of the team browse: its bar lies over the header while a search runs. The browse
// screen starts it with beginSearch() (the bar takes the keyboard) and ends it with endSearch()
// once the delegate heard that the search display ended. No search runs yet. Main thread.
class SearchTeamAndPostComponent : public SearchScopeAndPostComponent {
public:
    using SearchScopeAndPostComponent::SearchScopeAndPostComponent;

    void beginSearch();
    void endSearch();
};
