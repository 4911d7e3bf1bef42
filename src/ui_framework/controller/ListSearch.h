#pragma once

#include "uikit/UISearchDisplayController.h"

#include <QPointer>
#include <QString>

#include <memory>

class UILabel;

// The search bar of the directory's list screens (organisation, groups): one look and one typing
// rule for all of them. Main thread.
namespace list_search {

// A search over `screen`, which answers the search and its results table; the results table has
// no separators, an empty footer and a grey centred status line 40 points down, kept in
// `statusLine` (owned by the table).
template <typename Screen>
std::unique_ptr<UISearchDisplayController> makeSearch(UISearchBar* bar, Screen* screen, QPointer<UILabel>& statusLine);

// Clears what makeSearch set, before the screen goes.
void detach(UISearchDisplayController& search);

// Blanks never reach these searches: a change carrying any is written without them (the caret
// after it, the search told as of a typed change) and false refuses the change as it came.
bool shouldChangeTextWithoutBlanks(UISearchBar* bar, NSRange range, const QString& replacement);

// As the search begins: the cancel button shows, in white without a shadow.
void showCancelButton(UISearchBar* bar);

// The results table's look of makeSearch; answers its status line.
UILabel* prepareResultsTable(UISearchDisplayController& search);

template <typename Screen>
std::unique_ptr<UISearchDisplayController> makeSearch(UISearchBar* bar, Screen* screen, QPointer<UILabel>& statusLine)
{
    auto search = std::make_unique<UISearchDisplayController>(bar, screen);
    search->setDelegate(screen);
    search->setSearchResultsDelegate(screen);
    search->setSearchResultsDataSource(screen);
    statusLine = prepareResultsTable(*search);
    return search;
}

} // namespace list_search
