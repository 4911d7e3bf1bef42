#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIGeometry.h"

#include <QList>
#include <QString>

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;
struct TeamInfo;

// A found team in the square's search results: avatar, name and introduction with the keyword
// in red, and the follower count behind a tag. Main thread.
class SearchTeamResultCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("scopeCell");

    SearchTeamResultCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~SearchTeamResultCell() override;

    void initSubViews() override;
    // Fills the row for the team; every occurrence of `keyword` in the name and the
    // introduction shows red.
    void drawCellWithSearchScope(const std::shared_ptr<TeamInfo>& team, const QString& keyword);
    void layoutSubviews() override;
    void clearSubViewsContents() override {}

    static QList<NSRange> rangesOfString(const QString& keyword, const QString& text);

    UIImageView* avatarView() const { return m_avatarView; }
    UILabel* titleLab() const { return m_titleLab; }
    UILabel* introductionLab() const { return m_introductionLab; }
    UIImageView* tagImg() const { return m_tagImg; }
    UILabel* numberLab() const { return m_numberLab; }
    UIImageView* line() const { return m_line; }

private:
    // All owned by the cell as its subviews.
    UIImageView* m_avatarView = nullptr;
    UILabel* m_titleLab = nullptr;
    UILabel* m_introductionLab = nullptr;
    UIImageView* m_tagImg = nullptr;
    UILabel* m_numberLab = nullptr;
    UIImageView* m_line = nullptr;
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};
