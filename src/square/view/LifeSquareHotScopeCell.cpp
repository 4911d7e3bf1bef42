#include "square/view/LifeSquareHotScopeCell.h"

#include "square/model/CommunityInfo.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <QUrl>

namespace {

const QString kScopeAvatarPlaceholder = QStringLiteral("createCommunity_avatar_new.png");

UILabel* makeScopeLabel(qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

} // namespace

LifeSquareHotScopeCell::LifeSquareHotScopeCell(const QString& reuseIdentifier, Look look)
    : LifeSquareBaseCell(UITableViewCellStyle::Default, reuseIdentifier), m_look(std::move(look))
{
}

void LifeSquareHotScopeCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_bgView = makeLifeSquareItemCard(m_look.card);
    contentView()->addSubview(m_bgView);
    m_avatarView = new CircleAvatarView(QRectF());
    contentView()->addSubview(m_avatarView);
    m_nameLabel = makeScopeLabel(14, Qt::black);
    addHighlightedLabel(m_nameLabel);
    contentView()->addSubview(m_nameLabel);
    m_introductionLabel = makeScopeLabel(12, Qt::gray);
    m_introductionLabel->setNumberOfLines(2);
    addHighlightedLabel(m_introductionLabel);
    contentView()->addSubview(m_introductionLabel);
    m_tagImage = new UIImageView(QRectF());
    m_tagImage->setImage(UIImage::imageNamed(m_look.tagImage));
    contentView()->addSubview(m_tagImage);
    m_numberLabel = makeScopeLabel(13, Qt::lightGray);
    addHighlightedLabel(m_numberLabel);
    contentView()->addSubview(m_numberLabel);
    contentView()->addSubview(makeLifeSquareItemSeparator());
    initWithControlFrame();
}

void LifeSquareHotScopeCell::initWithControlFrame()
{
    m_avatarView->setFrame(m_look.avatar);
    m_nameLabel->setFrame(m_look.name);
    m_introductionLabel->setFrame(m_look.introduction);
    m_tagImage->setFrame(m_look.tag);
    m_numberLabel->setFrame(m_look.number);
}

void LifeSquareHotScopeCell::clearSubViewsContents()
{
    m_avatarView->cancelCurrentImageLoad();
    m_avatarView->setImage(UIImage());
    m_nameLabel->setText(QString());
    m_introductionLabel->setText(QString());
    m_numberLabel->setText(QString());
}

void LifeSquareHotScopeCell::setLifeSquareInfo(const QVariant& info)
{
    clearSubViewsContents();
    const std::optional<Content> content = contentOf(info);
    if (!content)
        return;
    m_avatarView->setRemoteImageWithURL(QUrl(content->avatar), UIImage::imageNamed(kScopeAvatarPlaceholder));
    m_nameLabel->setText(content->name);
    m_introductionLabel->setText(content->intro);
    m_numberLabel->setText(platform::format("%tu人", content->count));
}

LifeSquareHotCommunityCell::LifeSquareHotCommunityCell(UITableViewCellStyle, const QString& reuseIdentifier)
    : LifeSquareHotScopeCell(reuseIdentifier,
                             {QRectF(12, 0, 303, 80), QRectF(22, 13, 27, 27), QRectF(61, 10, 240, 20), QRectF(61, 27, 220, 36),
                              QRectF(250, 60, 12, 12), QRectF(264, 58, 55, 16),
                              QStringLiteral("square_hotcommunity_tag.png")})
{
}

std::optional<LifeSquareHotScopeCell::Content> LifeSquareHotCommunityCell::contentOf(const QVariant& info) const
{
    const auto community = info.value<std::shared_ptr<CommunityInfo>>();
    if (!community)
        return std::nullopt;
    return Content{community->avatar, community->name, community->intro, community->membersTotal};
}

LifeSquareHotTeamCell::LifeSquareHotTeamCell(UITableViewCellStyle, const QString& reuseIdentifier)
    : LifeSquareHotScopeCell(reuseIdentifier,
                             {QRectF(6, 0, 303, 80), QRectF(258, 13, 27, 27), QRectF(22, 13, 240, 20), QRectF(22, 32, 220, 36),
                              QRectF(244, 62, 14, 10), QRectF(260, 58, 55, 16), QStringLiteral("square_hotteam_tag.png")})
{
}

std::optional<LifeSquareHotScopeCell::Content> LifeSquareHotTeamCell::contentOf(const QVariant& info) const
{
    const auto team = info.value<std::shared_ptr<TeamInfo>>();
    if (!team)
        return std::nullopt;
    return Content{team->avatar, team->name, team->intro, team->followTotal};
}
