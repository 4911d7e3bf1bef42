#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;

// One community or team of "我的群体": a white card with the avatar, a manager badge over the
// avatar's corner for a manager or creator, and the name above an introduction of at most two
// lines, the two centred together beside the avatar. Main thread.
class MyGroupCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyGroupCell");
    static constexpr qreal kAvatarSide = 71;
    static constexpr qreal kNameHeight = 25;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~MyGroupCell() override;

    void initSubViews() override;
    // Roles 2 and 3 (creator or manager) show the badge.
    void drawCellWithAvatar(const QString& avatar, const QString& name, const QString& detail, qint64 role);

    UIImageView* cellBackImageView() const { return m_cellBackImageView; }
    UIImageView* groupImageView() const { return m_groupImageView; }
    UILabel* groupTitleLabel() const { return m_groupTitleLabel; }
    UILabel* groupDetailLabel() const { return m_groupDetailLabel; }
    UIImageView* managerTagImageView() const { return m_managerTagImageView; }

private:
    UIImageView* m_cellBackImageView = nullptr;   // owned by the content view
    UIImageView* m_groupImageView = nullptr;      // owned by the card
    UILabel* m_groupTitleLabel = nullptr;         // owned by the card
    UILabel* m_groupDetailLabel = nullptr;        // owned by the card
    UIImageView* m_managerTagImageView = nullptr; // owned by the card
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};

// The title row of a section of "我的群体": an icon and the section's title. Main thread.
class MyGroupSectionTitleCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyGroupSectionTitleCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;

    UIImageView* sectionImageView() const { return m_sectionImageView; }
    UILabel* sectionTitleLabel() const { return m_sectionTitleLabel; }

private:
    UIImageView* m_sectionImageView = nullptr; // owned by the content view
    UILabel* m_sectionTitleLabel = nullptr;    // owned by the content view
};
