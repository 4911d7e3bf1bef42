#include "square/view/TeamDetailInfoCell.h"

#include "square/model/TeamRecords.h"
#include "square/view/CommunityAndTeamIntroGotoCell.h"
#include "square/view/CommunityAvatarCell.h"

#include "forum_sdk/model/ForumTeamModels.h"

#include "platform/Bundle.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr double kTeamHeaderWidth = 320;
} // namespace

TeamDetailInfoCell::TeamDetailInfoCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    const double width = frame().width() > 0 ? frame().width() : kTeamHeaderWidth;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Qt::white);
    contentView()->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);

    m_avatarCell = new CommunityAvatarCell(QRectF(0, 0, width, 150));
    contentView()->addSubview(m_avatarCell);

    m_typeLabel = new UILabel(QRectF(36, 155, 32, 40));
    m_typeLabel->setText(platform::localizedString(QStringLiteral("CommunityAndTeam_Category")));
    m_typeLabel->setTextColor(QColor(QStringLiteral("#131313")));
    m_typeLabel->setFont(UIFont::systemFontOfSize(15));
    m_typeLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_typeLabel);

    m_typeShowLabel = new UILabel(QRectF(m_typeLabel->frame().right() + 10, 155, width - 113, 40));
    m_typeShowLabel->setTextColor(QColor(QStringLiteral("#949494")));
    m_typeShowLabel->setFont(UIFont::systemFontOfSize(14));
    m_typeShowLabel->setTextAlignment(NSTextAlignment::Right);
    m_typeShowLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_typeShowLabel);

    auto* separator = new UIImageView(QRectF(36, 194, width - 72, 1));
    separator->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    contentView()->addSubview(separator);

    m_introGotoCell = new CommunityAndTeamIntroGotoCell(QRectF(0, 195, width, 60));
    contentView()->addSubview(m_introGotoCell);
}

void TeamDetailInfoCell::drawTeamDetailInfoCellWithTeamInfo(const TeamDetailInfo& info)
{
    m_avatarCell->drawAvatarCellWithAvatar(info.avatar, info.name);
    m_typeShowLabel->setText(!info.categorys.isEmpty() && info.categorys.first() ? info.categorys.first()->name : QString());
    const double h = CommunityAndTeamIntroGotoCell::introTextHeight(info.intro);
    const double width = contentView()->bounds().width() > 0 ? contentView()->bounds().width() : kTeamHeaderWidth;
    m_introGotoCell->setFrame(QRectF(0, m_typeLabel->frame().bottom() + 1, width, h + 20));
    m_introGotoCell->setIntroShowLabelHeight(h);
    m_introGotoCell->drawIntroGotoCellWithIntro(info.intro);
}

double TeamDetailInfoCell::calculateTeamDetailCellHeight(const TeamDetailInfo& info) const
{
    return CommunityAndTeamIntroGotoCell::introTextHeight(info.intro) + m_typeLabel->frame().bottom() + 20;
}
