#pragma once

// Faces of the neighbouring modules that answer recognisable screens, for the tests of what the
// points rows open.
#include "experience/core/ExperienceInterfaceInstance.h"

#include "backpack/core/BackPackInterface.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "uikit/UIViewController.h"

#include <QString>

namespace points_test {

// A screen a face made, named for what made it.
class MadeScreen : public UIViewController {
public:
    explicit MadeScreen(QString maker) : maker(std::move(maker)) {}
    QString maker;
};

class RecordingBackPack : public BackPackInterface {
public:
    UIViewController* createSendFlowerTaskViewController() override { return new MadeScreen(QStringLiteral("flower wall")); }
};

class RecordingBirthdays : public BirthdayWishesInterface {
public:
    UIViewController* createBirthdayWishesViewController() override
    {
        return new MadeScreen(QStringLiteral("birthday wishes"));
    }
};

class RecordingPoints : public ExperienceInterfaceInstance {
public:
    UIViewController* singnInViewController() override { return new MadeScreen(QStringLiteral("sign-in")); }
    UIViewController* getScoreViewController() override { return new MadeScreen(QStringLiteral("earn points")); }
};

} // namespace points_test
