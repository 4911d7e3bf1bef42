#include "backpack/core/BackPackInterface.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackDao.h"
#include "backpack/core/BpItemTypeList.h"

#include "foundation/category/SafeDictionary.h"
#include "shell/core/InterfaceFactory.h"

void BackPackInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kBackPackInterface, [] { return std::make_shared<BackPackInterface>(); });
}

std::shared_ptr<BackPackInterface> BackPackInterface::backPackInterface()
{
    return std::dynamic_pointer_cast<BackPackInterface>(InterfaceFactory::factory().backPackInterface());
}

bool BackPackInterface::databaseUpdate(std::int64_t localVersion)
{
    return BackpackDao::instance().databaseUpdateDao(localVersion);
}

void BackPackInterface::handleNotifyDidLogin()
{
    BackpackCache::instance().createNetRequestmanager();
}

void BackPackInterface::handleNotifyDidLogout()
{
    BackpackCache::instance().setFlowerLeftNum(-1);
    BackpackCache::instance().deleteNetRequestmanager();
}

void BackPackInterface::handleNotifyEnterBackgroundNotification(const platform::Notification&)
{
    BackpackCache::instance().setFlowerLeftNum(-1);
}

BackpackNetRequest::OperationPtr
BackPackInterface::netReqGetItemCountByType(std::int64_t type, BackpackNetRequest::OperationBlock<QVariant> block)
{
    return BackpackNetRequest::netReqGetItemCountByType(type, std::move(block));
}

BackpackNetRequest::OperationPtr
BackPackInterface::getUserFlowerInfoWithUid(std::uint64_t uid, BackpackNetRequest::OperationBlock<FlowerInfo> block)
{
    return BackpackNetRequest::netReqUserFlowerInfoWithUid(uid, std::move(block));
}

UIViewController* BackPackInterface::createBackPackViewController()
{
    return nullptr;
}

UIViewController* BackPackInterface::createGiftBoxViewControllerForIM()
{
    return nullptr;
}

UIViewController* BackPackInterface::createFlowersManageViewController()
{
    return nullptr;
}

UIViewController* BackPackInterface::createFlowersManageViewControllerForSelecteOtherTab(int /*tab*/)
{
    return nullptr;
}

UIViewController* BackPackInterface::createFlowerReceiveRankViewControllerWithUid(std::uint64_t /*uid*/,
                                                                                 const QString& /*name*/)
{
    return nullptr;
}

UIViewController* BackPackInterface::createSendFlowerTaskViewController()
{
    return nullptr;
}

void BackPackInterface::sendFlowerWithUid(std::uint64_t, const QString&, UIViewController*, SendFlowerViewControllerDelegate*)
{
}

void BackPackInterface::sendFlowerWithUid(std::uint64_t, const QString&, const QString&, UIViewController*,
                                          std::function<void()>)
{
}

void BackPackInterface::setFlowerLeftNumForGiftAppMsg(const QVariantMap& body)
{
    if (safeObjectForKey(body, QStringLiteral("itemtype")).toLongLong() != BpItemTypeList::kFlowerItemType)
        return;
    const QVariant itemIds = safeObjectForKey(body, QStringLiteral("itemids"));
    const QVariantList entries = itemIds.typeId() == QMetaType::QVariantList ? itemIds.toList() : QVariantList();
    if (entries.isEmpty() || entries.first().typeId() != QMetaType::QVariantMap)
        return;
    BackpackCache::instance().setFlowerLeftNum(
        safeObjectForKey(entries.first().toMap(), QStringLiteral("amount")).toLongLong());
}

void BackPackInterface::addFlowerLeftNum(std::int64_t count)
{
    BackpackCache::instance().addFlowerLeftNum(count);
}
