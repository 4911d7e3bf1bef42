#pragma once

#include "secondary/core/BirthdayWishesInterface.h"

class InterfaceFactory;

// The birthday module's interface object, which the registry makes for the
// "birthdayWishesInterface" slot: the birthday words of the module's date helper, the wishes
// screen, the received-wishes screen and the home page's birthday banner; a user's birthday
// record and the wish through the shared request manager, which a logout drops so that the next
// user gets a new one; the daily reminders of the shared BirthdayRemindMsg.
class BirthdayWishesInterfaceInstance : public BirthdayWishesInterface {
public:
    // Registers the creator of this object in place of the face's default.
    static void registerInterface(InterfaceFactory& registry);
    // Makes the chat screen's title ask the registered face whether a birthday is near.
    static void installBirthdayRangeJudge();

    UIViewController* createReceivedWishesViewController() override;
    BirthBannerView* createBirthBannerView(const QRectF& frame) override;
    UIViewController* createBirthdayWishesViewController() override;
    QString birthdayString(const QString& birthday) override;
    bool isBirthdayRange5(const QString& birthday) override;

    std::optional<QVariantMap> getBirthUserInfo(const QVariantMap& parameters) override;
    std::optional<QVariantMap> execBless(const QVariantMap& parameters) override;
    void getBirthdayRemindList() override;
    void handleNotifyDidLogout() override;
};
