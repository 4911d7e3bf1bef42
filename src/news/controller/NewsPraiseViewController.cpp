#include "news/controller/NewsPraiseViewController.h"

#include "news/view/NewsPraisePicCell.h"

#include "square/service/LifeSquareCommonAction.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UICollectionViewFlowLayout.h"

NewsPraiseViewController::~NewsPraiseViewController()
{
    if (m_newsPraiseCollectionView) {
        m_newsPraiseCollectionView->setDelegate(nullptr);
        m_newsPraiseCollectionView->setDataSource(nullptr);
    }
}

void NewsPraiseViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(QStringLiteral("#F0F0F0")));
}

void NewsPraiseViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::format(
        platform::localizedString(QStringLiteral("NewsPraiseViewController_commonHeader_title_Prasie")), newsPraiseTotal));
}

void NewsPraiseViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    auto layout = std::make_unique<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Vertical);
    layout->setItemSize(QSizeF(40, 40));
    layout->setSectionInset(UIEdgeInsets());
    layout->setMinimumLineSpacing(15);
    layout->setMinimumInteritemSpacing(10);
    const QRectF bounds = view()->bounds();
    m_newsPraiseCollectionView = new UICollectionView(
        QRectF(20, gNavigationHeaderHeight, bounds.width() - 40, bounds.height() - gNavigationHeaderHeight), std::move(layout));
    // The grid starts 20 points below the header, and scrolls back there.
    m_newsPraiseCollectionView->setContentInset(UIEdgeInsets{20, 0, 0, 0});
    m_newsPraiseCollectionView->setContentOffset(QPointF(0, -20));
    m_newsPraiseCollectionView->setAlwaysBounceVertical(true);
    m_newsPraiseCollectionView->setBackgroundColor(Qt::transparent);
    m_newsPraiseCollectionView->registerClass(NewsPraisePicCell::kIdentifier, [] { return new NewsPraisePicCell(); });
    m_newsPraiseCollectionView->setDataSource(this);
    m_newsPraiseCollectionView->setDelegate(this);
    view()->addSubview(m_newsPraiseCollectionView);
}

int NewsPraiseViewController::numberOfItemsInSection(UICollectionView* /*collectionView*/, int /*section*/)
{
    return int(newsPraiseArray.size());
}

UICollectionViewCell* NewsPraiseViewController::cellForItemAtIndexPath(UICollectionView* collectionView,
                                                                       const NSIndexPath& indexPath)
{
    auto* cell = static_cast<NewsPraisePicCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(NewsPraisePicCell::kIdentifier, indexPath));
    cell->setAvatarShowInView(NewsPraisePicCell::InPraiseList);
    const std::shared_ptr<PraiseInfo> praise = newsPraiseArray.value(indexPath.item());
    const std::shared_ptr<ReplyUserInfo> user = praise ? praise->user : nullptr;
    setAvatarWithUid(cell->avatarImageView(), user ? user->uid : 0,
                     user ? qint64(user->sysavatar) : avatar_with_uid::kUnknownSysAvatar);
    return cell;
}

void NewsPraiseViewController::didSelectItemAtIndexPath(UICollectionView* /*collectionView*/, const NSIndexPath& indexPath)
{
    const std::shared_ptr<PraiseInfo> praise = newsPraiseArray.value(indexPath.item());
    const quint64 uid = praise && praise->user ? praise->user->uid : 0;
    LOG_INFO("跳转到个人主页%llu", uid);
    LifeSquareCommonAction::JumpToUserHome(uid, this);
}
