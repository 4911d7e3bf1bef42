#include "chat/controller/TabRecentDecorator.h"

#include "chat/controller/AddressBookMakers.h"
#include "chat/controller/RecentViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include <algorithm>

namespace {

// The tab bar below the list.
constexpr qreal kTabBarHeightBelowList = 49;

} // namespace

void TabRecentDecorator::viewDidLoad()
{
    RecentDecorator::viewDidLoad();
    RecentViewController* list = controller();
    if (!list)
        return;
    const QRectF bounds = list->view()->bounds();
    auto* strip = new UIImageView(QRectF(0, gNavigationHeaderHeight, bounds.width(), kStripHeight));
    strip->setBackgroundColor(Qt::transparent);
    strip->setImage(UIImage::imageNamed(QStringLiteral("four_tab_bkg.png")));
    strip->setUserInteractionEnabled(true);
    const QStringList titles{platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleHome_lb_Title_Focus_Normal")),
                             platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Organizer_School")),
                             platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Group")),
                             platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_PublicSrv"))};
    const std::weak_ptr<RecentDecorator> self = weak_from_this();
    createCollectView(strip, titles, [self](UIButton* button) {
        if (const auto link = self.lock())
            static_cast<TabRecentDecorator&>(*link).onAddrBook(button);
    });
    list->view()->addSubview(strip);
    list->tableView()->setFrame(QRectF(0, gNavigationHeaderHeight + kStripHeight, bounds.width(),
                                       std::max<qreal>(bounds.height() - gNavigationHeaderHeight - kTabBarHeightBelowList
                                                           - kStripHeight,
                                                       0)));
}

void TabRecentDecorator::createCollectView(UIView* view, const QStringList& titles,
                                           const std::function<void(UIButton*)>& action)
{
    if (!view || titles.isEmpty())
        return;
    const qreal width = view->frame().width() / qreal(titles.size());
    const QColor titleColor(94, 80, 67);
    for (int index = 0; index < titles.size(); ++index) {
        auto* button = new UIButton(UIButtonType::Custom, QRectF(width * index, 0, width, view->frame().height()));
        button->setTag(index);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        button->setTitleColor(titleColor, UIControlStateFlag::Normal);
        button->setTitleColor(titleColor, UIControlStateFlag::Highlighted);
        button->setTitle(titles.at(index), UIControlStateFlag::Normal);
        button->addAction(UIControlEvent::TouchUpInside, [action, button](UIControl*, UIEvent*) { action(button); });
        view->addSubview(button);
    }
}

void TabRecentDecorator::onAddrBook(UIButton* button)
{
    RecentViewController* list = controller();
    const auto& makeAddrBook = AddressBookMakers::installed().makeAddrBook;
    if (!list || !button || !makeAddrBook)
        return;
    UINavigationController* navigation = list->navigationController();
    UIViewController* addrBook = makeAddrBook(button->tag());
    if (navigation && addrBook)
        navigation->pushViewController(addrBook, true);
    else
        delete addrBook;
}
