#include "chat/controller/RecentBirthdayDecorator.h"

#include "secondary/core/BirthdayWishesInterface.h"

#include "platform/DispatchQueue.h"

RecentBirthdayDecorator::RecentBirthdayDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous)
    : RecentDecorator(controller, std::move(previous))
{
    platform::DispatchQueue::main()->after(kRemindDelay, [] {
        if (const auto birthdays = BirthdayWishesInterface::birthdayWishesInterface())
            birthdays->getBirthdayRemindList();
    });
}
