#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QFont>

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;
struct TeamInfo;

// A team of one category: avatar, name, an introduction of at most two lines and, at the right
// edge, the follower count with its icon; a long name stops before the icon. Main thread.
class CategoryTeamCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TeamCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~CategoryTeamCell() override;

    static qreal defaultHeight() { return 83; }
    // The width of the text on one line of `size`'s height in the font.
    static qreal getLabelWidthWithText(const QString& text, const QSizeF& size, const QFont& font);

    void initSubViews() override;
    void drawCellWithTeamInfo(const std::shared_ptr<TeamInfo>& team);

    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UILabel* groupTitleLabel() const { return m_groupTitleLabel; }
    UILabel* groupDetailLabel() const { return m_groupDetailLabel; }
    UIImageView* noticeImageView() const { return m_noticeImageView; }
    UILabel* noticeLabel() const { return m_noticeLabel; }

private:
    UIImageView* m_avatarImageView = nullptr; // owned by the content view
    UILabel* m_groupTitleLabel = nullptr;     // owned by the content view
    UILabel* m_groupDetailLabel = nullptr;    // owned by the content view
    UIImageView* m_noticeImageView = nullptr; // owned by the content view
    UILabel* m_noticeLabel = nullptr;         // owned by the content view
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};
