#pragma once

#include "uikit/UIImage.h"

class UISearchBar;

// Gives the bar `image` as its background; a null image takes the bar's background away. No
// bar, nothing.
void changeSearchBarBackground(UISearchBar* searchBar, const UIImage& image);
