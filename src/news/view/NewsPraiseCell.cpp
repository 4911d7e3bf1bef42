#include "news/view/NewsPraiseCell.h"

#include "news/view/NewsPraisePicCell.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <algorithm>

namespace {

constexpr double kStripX = 17;
constexpr double kStripHeight = 26;
constexpr double kAvatarPitch = 32;   // a 26-point avatar and the 6 between two
constexpr qsizetype kStripColumns = 6; // avatars on the strip's first line
const QString kPraiseMoreImage = QStringLiteral("news_comment_praise_more.png");

} // namespace

NewsPraiseCell::~NewsPraiseCell()
{
    if (m_newsPraisePicCollectionView) {
        m_newsPraisePicCollectionView->setDelegate(nullptr);
        m_newsPraisePicCollectionView->setDataSource(nullptr);
    }
}

void NewsPraiseCell::initSubViews()
{
    setBackgroundColor(QColor(QStringLiteral("#F5F5F5")));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const double width = contentView()->frame().width();

    m_praiseTextLabel = new UILabel(QRectF(13, 10, 36, 15));
    m_praiseTextLabel->setText(platform::localizedString(QStringLiteral("NewsCommentViewController_cell_lable_title_Praise")));
    m_praiseTextLabel->setFont(UIFont::systemFontOfSize(15));
    m_praiseTextLabel->setTextColor(QColor(QStringLiteral("#121212")));
    m_praiseTextLabel->setBackgroundColor(Qt::transparent);
    m_praiseTextLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_praiseTextLabel);

    m_lineView = new UIView(QRectF(m_praiseTextLabel->frame().right() + 10, 16, width - 69, 1));
    m_lineView->setBackgroundColor(QColor(QStringLiteral("#CFCFCF")));
    contentView()->addSubview(m_lineView);

    auto layout = std::make_unique<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Vertical);
    layout->setItemSize(QSizeF(26, 26));
    layout->setSectionInset(UIEdgeInsets());
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(6);
    m_newsPraisePicCollectionView =
        new UICollectionView(QRectF(kStripX, m_praiseTextLabel->frame().bottom() + 12, 0, kStripHeight), std::move(layout));
    m_newsPraisePicCollectionView->setBackgroundColor(Qt::transparent);
    m_newsPraisePicCollectionView->setShowsHorizontalScrollIndicator(false);
    m_newsPraisePicCollectionView->registerClass(NewsPraisePicCell::kIdentifier, [] { return new NewsPraisePicCell(); });
    m_newsPraisePicCollectionView->setDataSource(this);
    m_newsPraisePicCollectionView->setDelegate(this);
    contentView()->addSubview(m_newsPraisePicCollectionView);

    m_moreButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_moreButton->setImage(UIImage::imageNamed(kPraiseMoreImage), UIControlStateFlag::Normal);
    m_moreButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onMoreButtonClick(); });
    m_moreButton->setHidden(true);
    contentView()->addSubview(m_moreButton);
}

void NewsPraiseCell::drawCellWithData(const QList<std::shared_ptr<PraiseInfo>>& praises)
{
    m_dataArray = praises.mid(0, kMaxShown);
    const qsizetype count = praises.size();
    const double stripWidth = kAvatarPitch * double(std::min(count, kStripColumns));
    QRectF strip = m_newsPraisePicCollectionView->frame();
    strip.setWidth(stripWidth);
    m_newsPraisePicCollectionView->setFrame(strip);

    m_moreButton->setFrame(QRectF(strip.right() + 15, m_lineView->frame().bottom() + 30, 21, 5));
    m_moreButton->setHidden(count < kMaxShown);
    m_newsPraisePicCollectionView->reloadData();
}

int NewsPraiseCell::numberOfItemsInSection(UICollectionView* /*collectionView*/, int /*section*/)
{
    return int(m_dataArray.size());
}

UICollectionViewCell* NewsPraiseCell::cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath)
{
    auto* cell = static_cast<NewsPraisePicCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(NewsPraisePicCell::kIdentifier, indexPath));
    cell->setAvatarShowInView(NewsPraisePicCell::InPraiseRow);
    m_praiseInfo = m_dataArray.value(indexPath.item());
    const std::shared_ptr<ReplyUserInfo> user = m_praiseInfo ? m_praiseInfo->user : nullptr;
    setAvatarWithUid(cell->avatarImageView(), user ? user->uid : 0,
                     user ? qint64(user->sysavatar) : avatar_with_uid::kUnknownSysAvatar);
    return cell;
}

void NewsPraiseCell::didSelectItemAtIndexPath(UICollectionView* /*collectionView*/, const NSIndexPath& indexPath)
{
    m_praiseInfo = m_dataArray.value(indexPath.item());
    const quint64 uid = m_praiseInfo && m_praiseInfo->user ? m_praiseInfo->user->uid : 0;
    if (jumpToUserHome && uid != 0)
        jumpToUserHome(uid);
}

void NewsPraiseCell::onMoreButtonClick()
{
    if (delegate)
        delegate->onMorePraiseButtonClick();
}
