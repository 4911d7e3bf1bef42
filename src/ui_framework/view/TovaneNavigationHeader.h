#pragma once

#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include <functional>

// The header of every screen of the running application: the base header on the application's
// own background ("topnav_background_iOS7.png").
class TovaneNavigationHeader : public ZqBaseNavigationHeader {
public:
    TovaneNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate);

protected:
    void setupHeaderBackGroundWithDefaultImage() override;
};

// The application-level header factory: when the application installs one, every base
// controller asks it for its header; otherwise a controller makes a ZqBaseNavigationHeader.
using NavigationHeaderFactory =
    std::function<ZqCommonNavigationHeader*(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate)>;
void setNavigationHeaderFactory(NavigationHeaderFactory factory);
const NavigationHeaderFactory& navigationHeaderFactory();
// The application's factory: a TovaneNavigationHeader with flexible width and bottom margin.
ZqCommonNavigationHeader* setupNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate);
