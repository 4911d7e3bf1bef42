#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"

#include "photowall/YbPWCommonFunc.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/detail/PhotoWallPeopleWall.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {

QList<std::uint64_t> followedPage(std::uint64_t offset)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return {};
    const QList<std::uint64_t> followed = sns->getFollowUidOfCurrentLogin();
    if (offset >= std::uint64_t(followed.size()))
        return {};
    return followed.mid(qsizetype(offset), qsizetype(YbQXVwCtrlModulePhotoWall::kPageAmount));
}

QList<std::uint64_t> schoolmatePage(std::uint64_t offset)
{
    const auto photoWall = PhotoWallInterfaceInstance::singleton();
    if (!photoWall)
        return {};
    YbQXPhotoWallSearchCondition condition;
    condition.offset = offset;
    condition.amount = YbQXVwCtrlModulePhotoWall::kPageAmount;
    // The first page searches the stores afresh: the directory may have changed since.
    return photoWall->getSchoolmateDetailUserInfoWithSearchCondition(condition, offset == 0);
}

QList<std::any> portraitsOf(const QList<std::uint64_t>& uids)
{
    QList<std::any> photos;
    for (const YbQXPeopleAvatarPtr& entry : YbPWCommonFunc::genArrPeoplePhotoForArrKivUid(uids, true)) {
        if (auto portrait = std::dynamic_pointer_cast<const YbQXPeoplePortrait>(entry))
            photos.append(YbQXPeoplePortraitPtr(std::move(portrait)));
    }
    return photos;
}

} // namespace

YbQXVwCtrlModulePhotoWall::YbQXVwCtrlModulePhotoWall(int styleType, int dataType)
    : m_styleType(styleType)
    , m_dataType(dataType)
{
}

YbQXVwCtrlModulePhotoWall::~YbQXVwCtrlModulePhotoWall()
{
    if (m_wall)
        m_wall->setDlgtVwPhotoWall(nullptr);
    releaseRankingListView();
}

void YbQXVwCtrlModulePhotoWall::initData()
{
    ZqBaseViewController::initData();
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns || !showsFollowedUsers())
        return;
    const auto reload = [this](const platform::Notification&) { reloadFollowedUsers(); };
    sns->loginUserFollowListUpdatedAddObserver(m_observers, reload);
    sns->userMakeANewFollowAddObserver(m_observers, reload);
    sns->userRemoveAFollowAddObserver(m_observers, reload);
}

void YbQXVwCtrlModulePhotoWall::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("YbQXVwCtrlModulePhotoWall_lb_title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void YbQXVwCtrlModulePhotoWall::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    createRankingListView();
    const qreal top = gNavigationHeaderHeight + kRankingStripHeight;
    m_wall = new photowall_detail::PhotoWallPeopleWall(
        QRectF(0, top, bounds.width(), bounds.height() - top), m_styleType != 0,
        [this](auto completion) { fetchNextPage(std::move(completion)); },
        [this](const YbQXPeoplePortraitPtr& portrait) { openHomePage(portrait->_id, portrait->name); });
    m_wall->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_wall);
    m_wall->reloadPhotos(true);
}

void YbQXVwCtrlModulePhotoWall::fetchNextPage(std::function<void(const QList<std::any>& photos)> completion)
{
    m_pageCompletion = std::move(completion);
    const bool followed = showsFollowedUsers();
    const std::uint64_t offset = m_nextOffset;
    const quint64 generation = m_generation;
    QPointer<YbQXVwCtrlModulePhotoWall> self(this);
    // The pages read the friend and user stores, which block.
    dispatch_async_counted(
        platform::DispatchQueue::global(platform::QueuePriority::Low),
        [self = std::move(self), followed, offset, generation]() mutable {
            const QList<std::uint64_t> uids = followed ? followedPage(offset) : schoolmatePage(offset);
            QList<std::any> photos = portraitsOf(uids);
            dispatch_async_counted(platform::DispatchQueue::main(), [self = std::move(self), offset, generation,
                                                                     fetched = uids.size(), photos = std::move(photos)] {
                if (!self || self->m_generation != generation || !self->m_pageCompletion)
                    return;
                self->m_nextOffset = offset + std::uint64_t(fetched);
                // A page whose people are all unknown here is skipped, not taken for the end.
                if (photos.isEmpty() && fetched > 0) {
                    self->fetchNextPage(std::exchange(self->m_pageCompletion, {}));
                    return;
                }
                std::exchange(self->m_pageCompletion, {})(photos);
            });
        });
}

void YbQXVwCtrlModulePhotoWall::reloadFollowedUsers()
{
    ++m_generation;
    m_nextOffset = 0;
    m_pageCompletion = {};
    if (m_wall)
        m_wall->reloadPhotos(true);
}

void YbQXVwCtrlModulePhotoWall::openHomePage(std::uint64_t uid, const QString& name)
{
    const auto home =
        InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(uid, name))
        zq_pushViewController(this, page, true);
}
