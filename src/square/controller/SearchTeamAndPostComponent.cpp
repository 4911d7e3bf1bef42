#include "square/controller/SearchTeamAndPostComponent.h"

void SearchTeamAndPostComponent::beginSearch()
{
    if (UISearchBar* bar = getSearchBarView())
        bar->becomeFirstResponder();
}

void SearchTeamAndPostComponent::endSearch()
{
    if (UISearchBar* bar = getSearchBarView())
        bar->resignFirstResponder();
}
