#pragma once

#include "find_friend/junior_and_senior/controller/MyJuniorsScreenFactory.h"

#include "uikit/UIViewController.h"

// Stands for the tutor's juniors list: a plain screen titled "my juniors".
class TitledJuniorsScreen final : public MyJuniorsScreenFactory {
public:
    static inline const QString kTitle = QStringLiteral("my juniors");

    UIViewController* createMyJuniorBrotherAndSisterViewController() override
    {
        auto* screen = new UIViewController;
        screen->setTitle(kTitle);
        return screen;
    }
};
