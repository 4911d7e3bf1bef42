#pragma once

class UITableView;
class UITableViewCell;
class UIViewController;

// The row a community's or a team's post list shows while it has no post: 300 points, the
// invitation to write the first post, its button going to the screen (a HotEmptyCellDelegate;
// a screen that is none gets a row whose button does nothing). Main thread.
namespace community_empty_post_row {

inline constexpr double kHeight = 300;

UITableViewCell* emptyCell(UITableView* tableView, UIViewController* screen);

} // namespace community_empty_post_row
