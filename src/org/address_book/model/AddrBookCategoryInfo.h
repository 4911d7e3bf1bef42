#pragma once

#include "sns/service/AddrBookFansInfo.h"

#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>

class UIViewController;

// The screen a category row opens, as a class would name it: it makes a new screen (made with
// plain init) for the row to push. Empty stands for a class that is no screen; a tap on such a
// row opens nothing.
using ViewControllerClass = std::function<UIViewController*()>;

// One category row of the address-book page: its icon, its title and the screen it opens.
class AddrBookBaseCategoryInfo {
public:
    virtual ~AddrBookBaseCategoryInfo() = default;

    QString iconName;
    QString categoryName;
    ViewControllerClass viewControllerClass;
};

// The fans row, with the newest follower (none, or uid 0: no new follower).
class AddrBookFansCategoryInfo : public AddrBookBaseCategoryInfo {
public:
    AddrBookFansInfoPtr fansInfo;
};

// The seniors row: a badge while a junior's application waits.
class AddrBookSeniorsCategoryInfo : public AddrBookBaseCategoryInfo {
public:
    bool hasJuniorApplyInfo = false;
};

// The juniors row.
class AddrBookJuniorsCategoryInfo : public AddrBookBaseCategoryInfo {};

using AddrBookCategoryInfoPtr = std::shared_ptr<AddrBookBaseCategoryInfo>;

Q_DECLARE_METATYPE(AddrBookCategoryInfoPtr)
