#pragma once

#include "square/model/SquareInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UITableView.h"

#include <QVariant>

#include <memory>

class UIViewController;

// What the square home's row handlers share: the home record travels as their data, and each
// hot list is the section numbered by the non-empty lists before it. Main thread.
namespace life_square_home {

enum class HomeList { Banners, Posts, Communities, Teams };

inline QVariant dataOf(const std::shared_ptr<SquareInfo>& info)
{
    return QVariant::fromValue(info);
}

inline std::shared_ptr<SquareInfo> squareInfoOf(const QVariant& data)
{
    return data.value<std::shared_ptr<SquareInfo>>();
}

// The number of non-empty lists before `list`, in the order banners, posts, communities, teams.
qint64 sectionOfList(const SquareInfo& info, HomeList list);

// The cell of that identifier from the table's pool, or a new one.
template<typename Cell>
Cell* reusedOrNew(UITableView* tableView, const QString& identifier)
{
    if (auto* cell = dynamic_cast<Cell*>(tableView->dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    return ZqBaseTableViewCell::create<Cell>(UITableViewCellStyle::Default, identifier);
}

// Pushes the screen, animated, from `from`; nothing for no screen, and without a screen to
// push from the new one is dropped.
void pushScreen(UIViewController* from, UIViewController* screen);

} // namespace life_square_home
