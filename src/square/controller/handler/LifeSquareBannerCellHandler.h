#pragma once

#include "square/model/SquareScopeRecords.h"
#include "square/view/LifeSquareBannerCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QList>

#include <memory>

// The first link of the square home's chain: the banner strip in section 0 when the home record
// has banners. A tapped banner opens its team, its community's jump screen, the welcome screen
// the welcome module chooses, or the data-bundle page; any other kind opens nothing. Main thread.
class LifeSquareBannerCellHandler : public ZqBaseCellHandler, public LifeSquareBannerViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareBannerCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void onLifeSquareBannerClick(qint64 index) override;

    // The banners of the record last drawn.
    const QList<std::shared_ptr<BannerInfo>>& bannersArray() const { return m_bannersArray; }

private:
    QList<std::shared_ptr<BannerInfo>> m_bannersArray;
};
