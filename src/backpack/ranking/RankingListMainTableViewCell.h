#pragma once

#include "backpack/ranking/RankingListMainTableView.h"

#include "uikit/UITableViewCell.h"

#include <QPointer>
#include <QRectF>

#include <array>
#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIControl;
class UIView;

// One row of a ranking table: one wide tile (type 100), two (200) or three (300). A tile is a
// photo with a dark bar along its bottom holding the name, the count and a flower or heart
// icon, under a transparent tap control. The views of slot k (1 to 3, from the left) carry the
// tags 100·k + 1 (photo), + 2 (count), + 3 (icon), + 4 (tap control) and + 5 (name). Tile
// frames follow the width of the cell when it is made. Main thread.
class RankingListMainTableViewCell : public UITableViewCell {
public:
    static constexpr int kTypeOne = 100;
    static constexpr int kTypeTwo = 200;
    static constexpr int kTypeThree = 300;
    // Tag offsets inside a slot's hundred.
    static constexpr int kPhotoTag = 1;
    static constexpr int kCountTag = 2;
    static constexpr int kIconTag = 3;
    static constexpr int kControlTag = 4;
    static constexpr int kNameTag = 5;
    static constexpr qreal kBarHeight = 30;

    RankingListMainTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier, int type);
    ~RankingListMainTableViewCell() override;

    // The tile frames of a cell type in a content view `width` points wide, from the left.
    static QList<QRectF> tileFrames(int type, qreal width);

    int type() const { return m_type; }
    // The content view's width the tiles were laid out for.
    qreal tileWidth() const { return m_width; }

    // Not owned: the table that made the cell and outlives it (cleared with it).
    RankingListMainTableView* tableViewDelegate() const { return m_tableViewDelegate; }
    void setTableViewDelegate(RankingListMainTableView* table) { m_tableViewDelegate = table; }

    // The tap action of the tiles' controls: reports the tapped entry to the table.
    void handleSingleTap(UIControl* sender);
    // The cell above a view of its content view: the view's superview's superview when that is a
    // cell, else the next one up when it is one, else none.
    static RankingListMainTableViewCell* getCellFromContentviewSubview(UIView* view);

    // The photo load of slot k (1 to 3); a new one replaces (and cancels) the previous, so a
    // reused row never shows the photo of an earlier row.
    void setPhotoLoad(int slot, std::shared_ptr<ImageLoadOperation> load);
    // Counts the photo fills of slot k: a prepared photo made for an older fill is dropped.
    std::uint64_t nextPhotoNumber(int slot);
    std::uint64_t photoNumber(int slot) const;

private:
    void imageViewWithFrame(int nameTag, const QRectF& frame);
    void control(int nameTag, const QRectF& frame);

    struct SlotLoad {
        std::shared_ptr<ImageLoadOperation> load;
        std::uint64_t number = 0;
    };

    int m_type;
    qreal m_width;
    QPointer<RankingListMainTableView> m_tableViewDelegate;
    std::array<SlotLoad, 3> m_loads;
};
