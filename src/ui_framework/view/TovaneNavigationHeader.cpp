#include "ui_framework/view/TovaneNavigationHeader.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/LayoutMetrics.h"

namespace {
NavigationHeaderFactory& installedHeaderFactory()
{
    static NavigationHeaderFactory factory; // main thread only
    return factory;
}
} // namespace

TovaneNavigationHeader::TovaneNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate)
    : ZqBaseNavigationHeader(frame, delegate, OwnDefaultBackground{})
{
    if (showsDefaultBackgroundAtOnce())
        TovaneNavigationHeader::setupHeaderBackGroundWithDefaultImage();
}

void TovaneNavigationHeader::setupHeaderBackGroundWithDefaultImage()
{
    const QString name = gIsIOS7OrLater ? QStringLiteral("topnav_background_iOS7.png") : QStringLiteral("topnav_background.png");
    setupHeaderBackGroundWithImage(ui_framework::detail::skinImageNamed(name));
}

void setNavigationHeaderFactory(NavigationHeaderFactory factory)
{
    installedHeaderFactory() = std::move(factory);
}

const NavigationHeaderFactory& navigationHeaderFactory()
{
    return installedHeaderFactory();
}

ZqCommonNavigationHeader* setupNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate)
{
    auto* header = new TovaneNavigationHeader(frame, delegate);
    header->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleBottomMargin);
    return header;
}
