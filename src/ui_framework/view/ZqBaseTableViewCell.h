#pragma once

#include "uikit/UITableViewCell.h"

#include <utility>

// The base of the application's table cells: a cell builds its subviews once, in
// initSubViews(), and empties them in clearSubViewsContents() first thing when it is filled
// again, so a reused cell shows nothing of its previous row.
class ZqBaseTableViewCell : public UITableViewCell {
public:
    // Makes a cell and runs its initSubViews() once (a constructor cannot reach a subclass's).
    template<typename T, typename... Args>
    static T* create(Args&&... args)
    {
        auto* cell = new T(std::forward<Args>(args)...);
        cell->initSubViews();
        return cell;
    }

    ZqBaseTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    virtual void initSubViews() {}
    virtual void clearSubViewsContents() {}
};
