#pragma once

class UITableView;

// Scrolls so the content's end sits at the bottom inset; nothing when the content, below the top
// inset, is lower than the table.
void scrollsToBottom(UITableView* tableView, bool animated);
// Reloads keeping what the user sees in place when rows were added above it (the offset moves
// by the content's growth once the content is taller than the table).
void reloadDataWithoutScroll(UITableView* tableView);
// Removes (and deletes) the table's header view, moving the offset by the change of the
// content's height so the rows stay where they were, but never past the content's top.
void removeTableHeaderViewWithoutScroll(UITableView* tableView);
