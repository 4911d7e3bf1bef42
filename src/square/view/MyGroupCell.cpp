#include "square/view/MyGroupCell.h"

#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kMyGroupTextLeft = MyGroupCell::kAvatarSide + 10;
constexpr qreal kMyGroupTextRightGap = 10;
constexpr int kMyGroupDetailLines = 2;
constexpr qint64 kMyGroupCreatorRole = 2;
constexpr qint64 kMyGroupManagerRole = 3;

UILabel* makeLabelMyGroup(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

MyGroupCell::~MyGroupCell() = default;

void MyGroupCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* selected = new UIView(bounds());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    const QRectF content = contentView()->bounds();
    m_cellBackImageView = new UIImageView(QRectF(5, 0, content.width() - 10, content.height() - 15));
    m_cellBackImageView->setBackgroundColor(Qt::white);
    m_cellBackImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_cellBackImageView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_cellBackImageView);

    m_groupImageView = new UIImageView(QRectF(0, 0, kAvatarSide, kAvatarSide));
    m_cellBackImageView->addSubview(m_groupImageView);
    m_managerTagImageView = new UIImageView(QRectF(31, 31, 40, 40));
    m_managerTagImageView->setImage(UIImage::imageNamed(QStringLiteral("square_mygroup_manager.png")));
    m_cellBackImageView->addSubview(m_managerTagImageView);

    const qreal textWidth = m_cellBackImageView->frame().width() - kMyGroupTextLeft - kMyGroupTextRightGap;
    m_groupTitleLabel = makeLabelMyGroup(QRectF(kMyGroupTextLeft, 0, textWidth, kNameHeight), 18, Qt::black);
    m_cellBackImageView->addSubview(m_groupTitleLabel);
    m_groupDetailLabel = makeLabelMyGroup(QRectF(kMyGroupTextLeft, 0, textWidth, kNameHeight), 14, QColor(114, 114, 114));
    m_groupDetailLabel->setNumberOfLines(kMyGroupDetailLines);
    m_cellBackImageView->addSubview(m_groupDetailLabel);
}

void MyGroupCell::drawCellWithAvatar(const QString& avatar, const QString& name, const QString& detail, qint64 role)
{
    m_managerTagImageView->setHidden(true);
    square_images::setImageWithURL(m_groupImageView, avatar, UIImage::imageNamed(QStringLiteral("createCommunity_avatar_new.png")),
                                   m_avatarLoad);
    m_groupTitleLabel->setText(name);
    m_groupDetailLabel->setText(detail);

    // Name and introduction stand together, centred on the avatar.
    const QRectF detailFrame = m_groupDetailLabel->frame();
    const qreal detailHeight = detail.isEmpty()
        ? 0
        : m_groupDetailLabel->textRectForBounds(QRectF(0, 0, detailFrame.width(), 1e6), kMyGroupDetailLines).height();
    QRectF nameFrame = m_groupTitleLabel->frame();
    nameFrame.moveTop((kAvatarSide - (detailHeight + kNameHeight)) / 2);
    m_groupTitleLabel->setFrame(nameFrame);
    m_groupDetailLabel->setFrame(QRectF(kMyGroupTextLeft, nameFrame.bottom(), detailFrame.width(), detailHeight));

    m_managerTagImageView->setHidden(role != kMyGroupCreatorRole && role != kMyGroupManagerRole);
}

void MyGroupSectionTitleCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_sectionImageView = new UIImageView(QRectF(5, 20, 16, 13));
    contentView()->addSubview(m_sectionImageView);
    m_sectionTitleLabel = makeLabelMyGroup(QRectF(26, 15, contentView()->frame().width() - 31, 23), 16, Qt::black);
    contentView()->addSubview(m_sectionTitleLabel);
}
