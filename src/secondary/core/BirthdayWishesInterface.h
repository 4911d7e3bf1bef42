#pragma once

#include "shell/core/BaseInterface.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class BirthBannerView;
class InterfaceFactory;
class UIViewController;

// The birthday module's interface object as other modules reach it: the birthday words, the
// screen of the wishes the user received, a user's birthday record, the wish, the daily birthday
// reminders and the banner of a home page. This base answers nothing and makes nothing, so a
// caller does nothing; the birthday module registers its own object
// (src/secondary/birthday_wishes).
class BirthdayWishesInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's birthday wishes interface object; nothing when the slot holds another kind.
    static std::shared_ptr<BirthdayWishesInterface> birthdayWishesInterface();

    // A new received-wishes screen for the caller to push and own; none in this build. Main
    // thread.
    virtual UIViewController* createReceivedWishesViewController();
    // A new birthday wishes screen (the birthdays of the day, to wish), for the caller to push
    // and own; none in this build. Main thread.
    virtual UIViewController* createBirthdayWishesViewController();
    // The birthday service's reply for {"uid"}: "code", "message", "uid", "updateTime" and, when
    // the reply has it, "data" with "birthday", "blessCount" and "isBlessed"; none without a
    // reply. Blocks: background threads only.
    virtual std::optional<QVariantMap> getBirthUserInfo(const QVariantMap& /*parameters*/) { return std::nullopt; }
    // Sends a wish to {"uid"}: the reply ("code", "message", "uid", "blessCount", "exp",
    // "money", "updateTime"); none without a reply. Blocks: background threads only.
    virtual std::optional<QVariantMap> execBless(const QVariantMap& /*parameters*/) { return std::nullopt; }
    // A new birthday banner with the frame, for the caller to add; none in this build. Main
    // thread.
    virtual BirthBannerView* createBirthBannerView(const QRectF& /*frame*/) { return nullptr; }
    // The word for a birthday ("yyyy-MM-dd" or the user record's text) falling today, tomorrow,
    // the day after, yesterday or the day before; empty for any other day, and in this base.
    virtual QString birthdayString(const QString& /*birthday*/) { return QString(); }
    // Whether birthdayString() has a word for the birthday; false in this base.
    virtual bool isBirthdayRange5(const QString& /*birthday*/) { return false; }
    // Starts the day's birthday reminders of the current user (at most one remind list a day
    // becomes messages) and returns at once; nothing in this base. Any thread.
    virtual void getBirthdayRemindList() {}
};
