#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"

#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"
#include "secondary/birthday_wishes/remind/BirthdayRemindMsg.h"
#include "secondary/birthday_wishes/view/BirthBannerViewInstance.h"

#include "chat/controller/MessageViewController.h"
#include "shell/core/InterfaceFactory.h"

using namespace Qt::StringLiterals;

namespace {

QVariantMap dictionaryOf(const BirthdayUserInfo& info)
{
    QVariantMap reply{{u"code"_s, info.resultCode},
                      {u"message"_s, info.message},
                      {u"uid"_s, QVariant::fromValue(info.uid)},
                      {u"updateTime"_s, QVariant::fromValue(info.updateTime)}};
    if (info.data) {
        reply.insert(u"data"_s, QVariantMap{{u"birthday"_s, info.data->birthday},
                                            {u"blessCount"_s, QVariant::fromValue(info.data->blessCount)},
                                            {u"isBlessed"_s, info.data->isBlessed}});
    }
    return reply;
}

QVariantMap dictionaryOf(const BirthdayWishInfo& wish)
{
    return {{u"code"_s, wish.resultCode},
            {u"message"_s, wish.message},
            {u"uid"_s, QVariant::fromValue(wish.uid)},
            {u"blessCount"_s, QVariant::fromValue(wish.blessCount)},
            {u"exp"_s, QVariant::fromValue(wish.exp)},
            {u"money"_s, QVariant::fromValue(wish.money)},
            {u"updateTime"_s, QVariant::fromValue(wish.updateTime)}};
}

template<typename Record>
std::optional<QVariantMap> dictionaryOf(const std::optional<Record>& record)
{
    return record ? std::optional<QVariantMap>(dictionaryOf(*record)) : std::nullopt;
}

} // namespace

void BirthdayWishesInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerCreator(InterfaceFactory::kBirthdayWishesInterface,
                             [] { return std::make_shared<BirthdayWishesInterfaceInstance>(); });
}

void BirthdayWishesInterfaceInstance::installBirthdayRangeJudge()
{
    MessageViewController::setBirthdayRangeJudge([](const QString& birthday) {
        const auto face = BirthdayWishesInterface::birthdayWishesInterface();
        return face && face->isBirthdayRange5(birthday);
    });
}

UIViewController* BirthdayWishesInterfaceInstance::createReceivedWishesViewController()
{
    return ZqBaseViewController::create<ReceivedWishesViewController>();
}

BirthBannerView* BirthdayWishesInterfaceInstance::createBirthBannerView(const QRectF& frame)
{
    return new BirthBannerViewInstance(frame);
}

UIViewController* BirthdayWishesInterfaceInstance::createBirthdayWishesViewController()
{
    return ZqBaseViewController::create<BirthdayWishesViewController>();
}

QString BirthdayWishesInterfaceInstance::birthdayString(const QString& birthday)
{
    return BirthdayWishesHelper::birthdayString(birthday);
}

bool BirthdayWishesInterfaceInstance::isBirthdayRange5(const QString& birthday)
{
    return BirthdayWishesHelper::isBirthdayRange5(birthday);
}

std::optional<QVariantMap> BirthdayWishesInterfaceInstance::getBirthUserInfo(const QVariantMap& parameters)
{
    return dictionaryOf(BirthdayWishesRequestManager::sharedManager()->getBirthUserInfo(parameters));
}

std::optional<QVariantMap> BirthdayWishesInterfaceInstance::execBless(const QVariantMap& parameters)
{
    return dictionaryOf(BirthdayWishesRequestManager::sharedManager()->execBless(parameters));
}

void BirthdayWishesInterfaceInstance::getBirthdayRemindList()
{
    BirthdayRemindMsg::sharedBirthdayRemindMsg().getBirthdayRemindList();
}

void BirthdayWishesInterfaceInstance::handleNotifyDidLogout()
{
    BirthdayWishesInterface::handleNotifyDidLogout();
    BirthdayWishesRequestManager::sharedManager()->destoryManager();
}
