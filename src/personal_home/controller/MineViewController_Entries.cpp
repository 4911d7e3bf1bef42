// The me screen's entries under its task row: the application centre and the backpack.
#include "personal_home/controller/MineViewController.h"

#include "personal_home/AppCenterScreen.h"

#include "backpack/core/BackPackInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

void MineViewController::initEntries()
{
    const qreal width = contentTableView()->bounds().width();
    auto* footer = new UIView(QRectF(0, 0, width, 0));
    footer->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    footer->setBackgroundColor(Qt::transparent);
    if (AppCenterScreen::current()->hasAppList())
        m_appCenterEntry = addEntry(footer, platform::localizedString(QStringLiteral("AppListViewController_lb_title")),
                                    [this] { openAppList(); });
    if (BackPackInterface::backPackInterface())
        m_backPackEntry = addEntry(footer,
                                   platform::Bundle::mainBundle().localizedString(
                                       QStringLiteral("BackpackViewController_main_text_myback"), {}, QStringLiteral("Backpack")),
                                   [this] { openBackPack(); });
    contentTableView()->setTableFooterView(footer);
}

UIButton* MineViewController::addEntry(UIView* footer, const QString& title, std::function<void()> open)
{
    QRectF frame = footer->frame();
    const bool first = frame.height() == 0;
    auto* entry = UIButton::buttonWithType(UIButtonType::Custom);
    entry->setFrame(QRectF(0, first ? kEntryGap : frame.height(), frame.width(), kEntryHeight));
    entry->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    entry->setBackgroundColor(Qt::white);
    entry->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    entry->setTitleEdgeInsets(UIEdgeInsets{0, 15, 0, 0});
    entry->setTitle(title, UIControlStateFlag::Normal);
    entry->setTitleColor(Qt::black, UIControlStateFlag::Normal);
    entry->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    entry->addAction(UIControlEvent::TouchUpInside, [open = std::move(open)](UIControl*, UIEvent*) { open(); });
    if (!first) {
        // The entries form one group, parted by the rows' line.
        auto* line = new UIView(QRectF(0, 0, frame.width(), 1));
        line->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
        line->setBackgroundColor(QColor(229, 229, 226));
        line->setUserInteractionEnabled(false);
        entry->addSubview(line);
    }
    footer->addSubview(entry);
    frame.setHeight(entry->frame().bottom());
    footer->setFrame(frame);
    return entry;
}

void MineViewController::openAppList()
{
    if (UIViewController* list = AppCenterScreen::current()->createAppListController())
        zq_pushViewController(this, list, true);
}

void MineViewController::openBackPack()
{
    if (const auto backPack = BackPackInterface::backPackInterface())
        if (UIViewController* screen = backPack->createBackPackViewController())
            zq_pushViewController(this, screen, true);
}
