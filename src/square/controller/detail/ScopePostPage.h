#pragma once

#include "square/cache/SquareCacheManager.h"

#include "platform/NotificationCenter.h"

#include "uikit/UITableView.h"

#include <any>
#include <functional>
#include <limits>

class UIButton;
class UIView;

// Parts shared by the screens that list one community's or team's posts. Main thread.

// The round floating refresh button at the lower right corner of `view` (52 points, 62 above
// the bottom), added to it; a tap runs `tapped`.
UIButton* addSupsensionButton(UIView* view, std::function<void()> tapped);

// "ReloadPost" (a quint64) for such a screen: the scope's own id reloads the whole table; the id
// of a listed post reloads its row in `section` when the row is one of the first `shownRows`;
// anything else changes nothing. `postIdOf` reads an entry's post id (0 for none).
template<typename Entry, typename PostIdOf>
void reloadForScopePostNote(UITableView* table, const platform::Notification& note, quint64 scopeId,
                            const SquareCacheListPtr<Entry>& posts, int section, PostIdOf postIdOf,
                            qsizetype shownRows = std::numeric_limits<qsizetype>::max())
{
    const quint64* id = std::any_cast<quint64>(&note.object);
    if (!id)
        return;
    if (*id == scopeId) {
        table->reloadData();
        return;
    }
    if (!posts)
        return;
    const auto& entries = posts->getAllObjects();
    for (qsizetype row = 0; row < entries.size(); ++row) {
        if (entries.at(row) && postIdOf(*entries.at(row)) == *id) {
            if (row < shownRows)
                table->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(int(row), section)}, UITableViewRowAnimation::None);
            return;
        }
    }
}
