#pragma once

#include "backpack/core/MyItemList.h"

#include "uikit/UITableViewCell.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIControl;
class UIImageView;
class UILabel;

// Told of a tapped item of a backpack row.
class MyBackpackTableViewCellDelegate {
public:
    virtual ~MyBackpackTableViewCellDelegate() = default;
    virtual void photoClickeWithIndex(const MyItemList& /*item*/) {}
};

// One row of the backpack list: up to three items side by side on a strip of grass, each on a
// stand with its picture, a table cloth with its name and count badge, and, for an item that
// expires, a deadline badge (red name when at most a day is left, counted from the server's
// time). A tap on a slot hands its item to the delegate. The list sets `datas`, `index` and
// `serverTime`; the slots are filled at every layout. Main thread.
class MyBackpackTableViewCell : public UITableViewCell {
public:
    static constexpr int kSlotCount = 3;
    static constexpr qreal kRowHeight = 140;
    static constexpr qreal kClothWidth = 92;
    // The count badge never reaches past this inside the cloth.
    static constexpr qreal kBadgeRightLimit = 87;
    // More than this much time left (microseconds) is not urgent.
    static constexpr std::int64_t kUrgentMicros = 86'400'000'000;

    // The views of one slot; the row owns them.
    struct Slot {
        UIImageView* goodFoot = nullptr;
        UIImageView* goodImage = nullptr;
        UIImageView* tableCloth = nullptr;
        UILabel* goodName = nullptr;
        UIImageView* goodCountBg = nullptr;
        UILabel* goodCount = nullptr;
        UIImageView* goodDeadlineBg = nullptr;
        UILabel* goodDeadline = nullptr;
        UIControl* control = nullptr;
        std::shared_ptr<ImageLoadOperation> iconLoad;
    };

    // Where a slot's name, count badge and count label go inside its cloth.
    struct NameAndCountFrames {
        QRectF name;
        QRectF countBadge;
        QRectF countLabel; // inside the badge
    };

    MyBackpackTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~MyBackpackTableViewCell() override;

    // How many items the list put into the row (0 to 3).
    std::int64_t index = 0;
    // The server's time of the last list reply (microseconds); deadlines count from it.
    std::uint64_t serverTime = 0;
    QList<MyItemList> datas;
    MyBackpackTableViewCellDelegate* delegate = nullptr; // not owned; the list outlives its rows

    const Slot& slot(int k) const { return m_slots.at(static_cast<std::size_t>(k)); }

    void layoutSubviews() override;

    // The deadline text, "|" and the urgency flag: "1" when at most a day is left or the
    // deadline has passed. The date shows the year only outside the present year and the time
    // only when it is not midnight.
    static QString goodDeadlineTextWithDelTime(std::uint64_t delTime, std::uint64_t serverTime);
    // "999+" from 1000 on.
    static QString countText(std::int64_t packNum);
    static NameAndCountFrames nameAndCountFrames(const QString& title, std::int64_t packNum);

    // The tap action of the slots' tap areas.
    void recognizerHandle(UIControl* sender);

private:
    void initSubViews();
    bool isSlotShown(int k) const;
    void hiddenPanelWithHidden(bool hidden, int k);
    void tableClothFrameSetWithName(const MyItemList& item, Slot& slot);
    void deadlineSettingWithText(const QString& text, Slot& slot);
    void hiddenDeadline(bool hidden, Slot& slot);

    std::array<Slot, kSlotCount> m_slots;
};
