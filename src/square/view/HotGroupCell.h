#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <memory>

class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;
struct TeamInfo;

// A title band of the team browse's hot-team page ("热门小组", "全部分类"). Main thread.
class HotGroupTitleCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotGroupTitleCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;

    UIImageView* titleBackImageView() const { return m_titleBackImageView; }
    UILabel* groupTitleLabel() const { return m_groupTitleLabel; }

private:
    UIImageView* m_titleBackImageView = nullptr; // owned by the content view
    UILabel* m_groupTitleLabel = nullptr;        // owned by the content view
};

// A hot team: avatar, name, introduction and follower count on a white card, with a separator
// line at its foot. Main thread.
class HotGroupCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotGroupCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~HotGroupCell() override;

    void initSubViews() override;
    void drawCellWithTeamInfo(const std::shared_ptr<TeamInfo>& team, bool needShowLine);

    UIImageView* cellBackImageView() const { return m_cellBackImageView; }
    UIImageView* faceImageView() const { return m_faceImageView; }
    UILabel* groupTitleLabel() const { return m_groupTitleLabel; }
    UILabel* groupDetailLabel() const { return m_groupDetailLabel; }
    UILabel* noticeCountLabel() const { return m_noticeCountLabel; }
    UIImageView* seperatorImageView() const { return m_seperatorImageView; }

private:
    UIImageView* m_cellBackImageView = nullptr;  // owned by the content view
    UIImageView* m_faceImageView = nullptr;      // owned by the content view
    UILabel* m_groupTitleLabel = nullptr;        // owned by the content view
    UILabel* m_groupDetailLabel = nullptr;       // owned by the content view
    UILabel* m_noticeCountLabel = nullptr;       // owned by the content view
    UIImageView* m_seperatorImageView = nullptr; // owned by the content view
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};

// Receives the tap on the create button of the empty hot-team row.
class HotTeamEmptyCellDelegate {
public:
    virtual ~HotTeamEmptyCellDelegate() = default;
    virtual void createButtonClick() = 0;
};

// The row in place of the hot teams when there are none: a message, a picture and a button to
// create a team. Main thread.
class HotTeamEmptyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotEmptyCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void onClickCreateButton();

    UILabel* tipLabel() const { return m_tipLabel; }
    UIImageView* iconImageView() const { return m_iconImageView; }
    UIButton* createButton() const { return m_createButton; }
    void setDelegate(HotTeamEmptyCellDelegate* delegate) { m_delegate = delegate; }

private:
    UILabel* m_tipLabel = nullptr;          // owned by the content view
    UIImageView* m_iconImageView = nullptr; // owned by the content view
    UIButton* m_createButton = nullptr;     // owned by the content view
    HotTeamEmptyCellDelegate* m_delegate = nullptr; // not owned: the handler that made the cell
};
