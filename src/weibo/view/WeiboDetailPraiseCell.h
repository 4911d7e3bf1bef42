#pragma once

#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "uikit/UITableViewCell.h"

#include <functional>

class UIImageView;
class UILabel;

// A row of the detail page's card listing who praised the topic: the avatar (loaded by the
// page) and the name, always 60 high. Main thread.
class WeiboDetailPraiseCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("WeiboDetailPraiseCell");
    static constexpr double kHeight = 60;

    WeiboDetailPraiseCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initDataWithYbQXPraise(const YbQXEntpWeiboV2UserPtr& user, bool isLast);
    static double cellHeightForWeiboCell() { return kHeight; }
    void doClickPraisePortrait();

    std::function<void(const YbQXEntpWeiboV2UserPtr& user)> onAvatarClick;

    const YbQXEntpWeiboV2UserPtr& data() const { return m_data; }
    bool isLastCell() const { return m_bLastCell; }
    UIImageView* headView() const { return m_headView; }
    UIImageView* bkgView() const { return m_bkgView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* horizontalPartline() const { return m_horizontalPartline; }

private:
    YbQXEntpWeiboV2UserPtr m_data;
    bool m_bLastCell = false;
    // Subviews of the row.
    UIImageView* m_bkgView = nullptr;
    UIImageView* m_headView = nullptr;
    UILabel* m_nameLabel = nullptr;
    UIImageView* m_horizontalPartline = nullptr;
};
