#include "square/view/CommunityDetailInfoCell.h"

#include "square/model/CommunityRecords.h"
#include "square/view/CommunityAndTeamIntroGotoCell.h"
#include "square/view/CommunityAvatarCell.h"
#include "square/view/CommunityTagGotoCell.h"

#include "platform/Bundle.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr double kCommunityHeaderWidth = 320;
} // namespace

CommunityDetailInfoCell::CommunityDetailInfoCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const double width = frame().width() > 0 ? frame().width() : kCommunityHeaderWidth;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(Qt::white);

    m_avatarCell = new CommunityAvatarCell(QRectF(0, 0, width, 145));
    contentView()->addSubview(m_avatarCell);

    m_typeLabel = new UILabel(QRectF(36, 150, 32, 40));
    m_typeLabel->setText(platform::localizedString(QStringLiteral("CommunityAndTeam_Category")));
    m_typeLabel->setTextColor(QColor(QStringLiteral("#131313")));
    m_typeLabel->setFont(UIFont::systemFontOfSize(15));
    m_typeLabel->setTextAlignment(NSTextAlignment::Right);
    m_typeLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_typeLabel);

    m_typeShowLabel = new UILabel(QRectF(width - 90, 150, 58, 40));
    m_typeShowLabel->setTextColor(QColor(QStringLiteral("#949494")));
    m_typeShowLabel->setFont(UIFont::systemFontOfSize(14));
    m_typeShowLabel->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_typeShowLabel);

    auto* separator = new UIImageView(QRectF(36, 189, width - 72, 1));
    separator->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    contentView()->addSubview(separator);

    m_tagGotoCell = new CommunityTagGotoCell(QRectF(0, 190, width, 70));
    contentView()->addSubview(m_tagGotoCell);

    m_introGotoCell = new CommunityAndTeamIntroGotoCell(QRectF(0, 261, width, 25));
    contentView()->addSubview(m_introGotoCell);
}

double CommunityDetailInfoCell::getbuttonWidthWithText(const QString& text, const QSizeF& size, const QFont& font)
{
    return NSStringSizeWithFont(text, font, size, NSLineBreakMode::ByCharWrapping).height();
}

void CommunityDetailInfoCell::drawCommunityDetailInfoCellWithCommunityInfo(const CommunityDetailInfo& info)
{
    m_avatarCell->drawAvatarCellWithAvatar(info.avatar, info.name);
    const bool hasCategory = info.categorys && !info.categorys->isEmpty() && info.categorys->first();
    m_typeShowLabel->setText(hasCategory ? info.categorys->first()->name : QString());

    const CommunityTagGotoCell::TagList tags = info.tags.value_or(CommunityTagGotoCell::TagList());
    m_tagGotoCell->drawTagGotoCellWithTagList(tags);
    // A plain member cannot change the tags, so an empty list shows no invitation either.
    if (tags.isEmpty() && info.role == CommunityRoleNormalMember)
        m_tagGotoCell->tipLabel()->setHidden(true);

    const double h = CommunityAndTeamIntroGotoCell::introTextHeight(info.intro);
    const double width = contentView()->bounds().width() > 0 ? contentView()->bounds().width() : kCommunityHeaderWidth;
    m_introGotoCell->setFrame(QRectF(0, m_tagGotoCell->frame().bottom() + 1, width, h + 20));
    m_introGotoCell->setIntroShowLabelHeight(h);
    m_introGotoCell->drawIntroGotoCellWithIntro(info.intro);
}

double CommunityDetailInfoCell::calculateCommunityDetailCellHeight(const CommunityDetailInfo& info) const
{
    const double h = CommunityAndTeamIntroGotoCell::introTextHeight(info.intro);
    return h + m_tagGotoCell->frame().bottom() + 20;
}
