#pragma once

#include "backpack/core/RankingListRequestResultBean.h"

#include "uikit/UIImage.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QSizeF>

#include <cstdint>
#include <memory>

class RankingListMainTableViewCell;
class RankingListTableViewDelegate;
class UIImageView;

// A ranking as photo tiles: the first place as one wide tile, places two and three side by
// side, every further place three to a row; each tile shows the user's photo, name, count and
// the rank type's icon. The owner sets the rank type, the main delegate and the list, changes
// the list and reloads; taps come back as entry indexes, scrolling as the delegate's events.
// The first three photos are prepared for their tiles on a low-priority global queue. It is its
// own data source and delegate. Main thread.
class RankingListMainTableView : public UITableView, private UITableViewDataSource, private UITableViewDelegate {
public:
    static constexpr qreal kFirstRowHeight = 180;
    static constexpr qreal kSecondRowHeight = 120;
    static inline const QString kIdentifierFirst = QStringLiteral("identifierFirst");
    static inline const QString kIdentifierSecond = QStringLiteral("identifierSecond");
    static inline const QString kIdentifierOther = QStringLiteral("identifierOther");
    // The avatar specs of the photos: the 640-pixel one for the first three places.
    static constexpr int kTopThreeAvatarSpec = 3;
    static constexpr int kOtherAvatarSpec = 2;

    explicit RankingListMainTableView(const QRectF& frame = QRectF());
    ~RankingListMainTableView() override;

    // The table's own queries, beside the data source's of the same names below.
    using UITableView::cellForRowAtIndexPath;
    using UITableView::numberOfRowsInSection;

    // 0 flowers, 1 secret love: picks the tiles' icon.
    std::int64_t rankType() const { return m_rankType; }
    void setRankType(std::int64_t rankType) { m_rankType = rankType; }
    // Not owned; clear it before it goes.
    RankingListTableViewDelegate* mainDelegate() const { return m_mainDelegate; }
    void setMainDelegate(RankingListTableViewDelegate* delegate) { m_mainDelegate = delegate; }
    // The entries in rank order (index 0 the first place), shared with the owner, who changes
    // them and reloads the table.
    const std::shared_ptr<QList<RankingListRankBean>>& listData() const { return m_listData; }
    void setListData(std::shared_ptr<QList<RankingListRankBean>> listData);

    // The rows of n entries, the height of a row in a table `width` wide, the first entry index
    // of a row, and the entry a tap on slot k (1 to 3) of a row reports.
    static int numberOfRows(qsizetype entries);
    static qreal rowHeight(int row, qreal width);
    static std::int64_t firstIndexOfRow(int row);
    static std::int64_t tapIndex(int row, int slot);

    // Sends the tap on slot k of a row to the main delegate (from a tile's control).
    void reportTapAtRow(int row, int slot);

    // The image drawn into a non-opaque picture of `size` points at the main screen's scale.
    static UIImage scaleImage(const UIImage& image, const QSizeF& size);
    // A top-three photo prepared for its tile: places 2 and 3 (index 1, 2) fit inside 313 × 228
    // points; place 1 covers 630 × 390 points and is cut from the top-left. Any thread.
    static UIImage imageFitScreen(const UIImage& image, std::int64_t row);

    // The icon of the rank type into the view: a flower (0) or a heart (1); another type leaves
    // it as it is.
    void changeFlowerOrSecretImage(UIImageView* icon) const;

private:
    // UITableViewDataSource, UITableViewDelegate.
    int numberOfSectionsInTableView(UITableView*) override { return 1; }
    int numberOfRowsInSection(UITableView*, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) override {}
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    void firstCellSetting(std::int64_t index, RankingListMainTableViewCell* cell);
    void secondCellSetting(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag, int labelTag, int flowerTag);
    void otherCellSetting(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag, int labelTag, int flowerTag);
    // Fills slot `imageViewTag / 100` with the entry: texts, fonts, label frames, icon, photo.
    void fillSlot(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag, int labelTag, int flowerTag);
    // Shows slot `imageViewTag / 100` filled with the entry, or hides it past the end.
    void fillOrHideSlot(std::int64_t index, RankingListMainTableViewCell* cell, int imageViewTag);
    void requestImageViewTag(int imageViewTag, const QString& strURL, RankingListMainTableViewCell* cell, std::int64_t row);

    std::int64_t m_rankType = 0;
    RankingListTableViewDelegate* m_mainDelegate = nullptr;
    std::shared_ptr<QList<RankingListRankBean>> m_listData = std::make_shared<QList<RankingListRankBean>>();
};
