#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UILabel.h"

#include <QPointer>

#include <functional>


// One account found by the server search: its logo (a tap on it calls tapAvatarAction), name,
// description and follower count. Rows are 60 points high.
class PublicSearchCell : public ZqBaseTableViewCell {
public:
    static constexpr double kHeight = 60;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    static double publicSearchCellDefaultHeight() { return kHeight; }

    void initSubViews() override;
    void drawPublicCellWithPublicInfo(const PublicSrvInfo& info);

    const PublicSrvInfo& pspInfo() const { return m_pspInfo; }
    void setTapAvatarAction(std::function<void(const PublicSrvInfo&)> action) { m_tapAvatarAction = std::move(action); }
    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    UILabel* publicTitleLabel() const { return m_publicTitleLabel; }
    UILabel* publicDetailLabel() const { return m_publicDetailLabel; }
    UILabel* publicFollowLabel() const { return m_publicFollowLabel; }
    // The logo's tap.
    void tapAvatarAction();

private:
    PublicSrvInfo m_pspInfo;
    std::function<void(const PublicSrvInfo&)> m_tapAvatarAction;
    QPointer<CircleAvatarView> m_avatarImageView; // owned by the content view
    QPointer<UILabel> m_publicTitleLabel;         // owned by the content view
    QPointer<UILabel> m_publicDetailLabel;        // owned by the content view
    QPointer<UILabel> m_publicFollowLabel;        // owned by the content view
};
