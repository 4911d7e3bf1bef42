#pragma once

#include <cstdint>

class RankingListMainTableView;

// What a ranking table tells its owner: a tapped tile (the index of its entry in the table's
// list, not checked against it) and the table's scrolling, for a pull-to-refresh header and
// paging. Every method is optional. Main thread.
class RankingListTableViewDelegate {
public:
    virtual ~RankingListTableViewDelegate() = default;
    virtual void handleSingleTapWithIndex(std::int64_t /*index*/) {}
    virtual void rankingListScrollViewDidScroll(RankingListMainTableView* /*tableView*/) {}
    virtual void rankingListScrollViewDidEndDragging(RankingListMainTableView* /*tableView*/, bool /*willDecelerate*/) {}
};
