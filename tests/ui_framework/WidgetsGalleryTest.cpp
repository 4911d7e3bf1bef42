// The second gallery page: the main tab bar with its marks, settings and text rows, the common
// row, the level bar, the progress ring and an open drop-down list, in Chinese, as a PNG for a
// person to look at.
#include "UiFrameworkTest.h"

#include "ui_framework/category/UIViewController_TabBarItem.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/CommonCell.h"
#include "ui_framework/view/DropDownList.h"
#include "ui_framework/view/SettingCell.h"
#include "ui_framework/view/TextfieldButtonCell.h"
#include "ui_framework/view/TextfieldCell.h"
#include "ui_framework/view/ZqCircleProgressView.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"
#include "ui_framework/view/InsetsTextField.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarItem.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

class WidgetsGalleryTest : public uiframeworktest::UiFrameworkTest {
protected:
    UIView* buildTabs()
    {
        auto* tabs = new UIBaseTabBarController;
        const QStringList titles{QStringLiteral("消息"), QStringLiteral("通讯录"), QStringLiteral("广场"),
                                 QStringLiteral("我")};
        const QStringList icons{QStringLiteral("chat_icon"), QStringLiteral("fc_friend_icon"),
                                QStringLiteral("square_icon"), QStringLiteral("userhome_icon")};
        QList<UIViewController*> controllers;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            auto* screen = new UIViewController;
            auto* navigation = new UINavigationController(screen);
            navigation->setNavigationBarHidden(true);
            navigation->tabBarItem()->setTitle(titles[i]);
            navigation->tabBarItem()->setImage(UIImage::imageNamed(icons[i] + QStringLiteral("_normal.png")));
            navigation->tabBarItem()->setSelectedImage(UIImage::imageNamed(icons[i] + QStringLiteral("_touch.png")));
            controllers << navigation;
        }
        setBadgeViewStyle(controllers[2], BadgeViewStyleDot);
        tabs->setViewControllers(controllers);
        window->setRootViewController(tabs);
        window->layoutIfNeeded();
        tabs->setBadgeValue(5, 0);
        tabs->setBadgeValue(42, 1);
        tabs->setBadgeValue(1, 2);
        tabs->setBadgeValue(150, 3);
        auto* first = static_cast<UINavigationController*>(controllers[0])->topViewController()->view();
        first->setBackgroundColor(QColor(236, 236, 236));
        return first;
    }

    void buildRows(UIView* page)
    {
        auto* header = new UILabel(QRectF(0, 0, 320, 64));
        header->setBackgroundColor(QColor(111, 190, 135));
        header->setTextColor(Qt::white);
        header->setFont(UIFont::boldSystemFontOfSize(18));
        header->setTextAlignment(NSTextAlignment::Center);
        header->setText(QStringLiteral("设置"));
        page->addSubview(header);

        auto* caption = new TextfieldCell(UITableViewCellStyle::Default, QStringLiteral("Text"));
        caption->setFrame(QRectF(0, 70, 320, 56));
        caption->lbLeft()->setText(QStringLiteral("昵称"));
        caption->tfRight()->setText(QStringLiteral("张三"));
        page->addSubview(caption);

        const struct {
            int style;
            int accessory;
            const char16_t* title;
            const char16_t* value;
        } rows[] = {{0, 1, u"账号", u"zhangsan"}, {1, 4, u"新消息提醒", u""}, {1, 3, u"声音", u""}};
        qreal y = 130;
        for (const auto& r : rows) {
            auto* cell = new SettingCell(UITableViewCellStyle::Default, QStringLiteral("Setting"));
            cell->setFrame(QRectF(0, y, 320, 44));
            cell->setBackgroundColor(Qt::white);
            cell->setCellStyle(r.style);
            cell->setCellAccessoryType(r.accessory);
            cell->lbCellTitle()->setText(QString::fromUtf16(r.title));
            cell->lbCellContent()->setText(QString::fromUtf16(r.value));
            cell->setSwitchStatus(true, true);
            cell->setCheckBoxStatus(true, true);
            page->addSubview(cell);
            y += 45;
        }

        auto* common = new CommonCell(UITableViewCellStyle::Default, QStringLiteral("Common"));
        common->setFrame(QRectF(0, y, 320, 44));
        common->setBackgroundColor(Qt::white);
        common->setCustomContentViewInsets(UIEdgeInsets{0, 10, 0, 10});
        common->iconImageView()->setImage(UIImage::imageNamed(QStringLiteral("checkbox_on.png")));
        common->setIconStyle(CommonCell::IconAtPictureSize);
        common->titleLabel()->setText(QStringLiteral("我的相册"));
        common->contentLabel()->setText(QStringLiteral("128 张"));
        common->setAccessoryColor(QColor(255, 149, 0));
        common->setAccessoryStyle(CommonCell::AccessoryUnfold);
        page->addSubview(common);

        auto* button = new TextfieldButtonCell(UITableViewCellStyle::Default, QStringLiteral("Button"));
        button->setFrame(QRectF(0, y + 50, 320, 50));
        button->setBackgroundColor(Qt::white);
        button->txtField()->setPlaceholder(QStringLiteral("请输入验证码"));
        button->btnRight()->setTitle(QStringLiteral("获取"), UIControlStateFlag::Normal);
        button->btnRight()->setBackgroundColor(QColor(111, 190, 135));
        page->addSubview(button);
    }

    void buildProgress(UIView* page)
    {
        auto* bar = new ZqHorizontalProgressView(QRectF(20, 395, 280, 16));
        QPainterPath pill;
        pill.addRoundedRect(QRectF(0, 0, 280, 16), 8, 8);
        bar->setShape(pill);
        bar->setProgressTintColor(QColor(255, 149, 0));
        bar->setTrackTintColor(QColor(190, 190, 190));
        bar->setCurrentValue(640, 1000);
        page->addSubview(bar);

        auto* panel = new UIView(QRectF(0, 418, 320, 100));
        panel->setBackgroundColor(QColor(111, 190, 135));
        page->addSubview(panel);
        auto* ring = new ZqCircleProgressView(QRectF(100, 0, 100, 100));
        ring->setOutRadius(40);
        ring->setInnerRadius(35);
        ring->setStartAngle(std::numbers::pi / 2);
        ring->setShowEndCircle(true);
        ring->setEndCircleRadius(4);
        ring->setProgressTintColor(Qt::white);
        ring->setTrackTintColor(QColor(255, 255, 255, 70));
        ring->setMax(100, false);
        ring->setAnimationDuration(1);
        auto* percent = new UILabel(QRectF(25, 35, 50, 30));
        percent->setTextColor(Qt::white);
        percent->setFont(UIFont::boldSystemFontOfSize(18));
        percent->setTextAlignment(NSTextAlignment::Center);
        ring->addSubview(percent);
        ring->setProgressChangedBlock(
            [percent](ZqCircleProgressView*, quint64 number) { percent->setText(QString::number(number) + u'%'); });
        ring->setCurrent(72);
        panel->addSubview(ring);
    }
};

TEST_F(WidgetsGalleryTest, RendersTheSecondPage)
{
    UIView* page = buildTabs();
    buildRows(page);
    buildProgress(page);
    auto* menu = new DropDownList(DropDownList::Right,
                                  {QStringLiteral("发起群聊"), QStringLiteral("添加好友"), QStringLiteral("扫一扫")},
                                  {QStringLiteral("checkbox_on.png"), QStringLiteral("checkbox_off.png"),
                                   QStringLiteral("checkbox_on_disabled.png")});
    window->addSubview(menu);
    advance(1500ms);
    const QImage shot = saveGalleryImage(QStringLiteral("ui_framework_gallery_2.png"));
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    // The dot of the third tab and the ring's counted label are on screen.
    const auto* tabs = static_cast<UIBaseTabBarController*>(window->rootViewController());
    const QRectF dot = tabs->badgeViewAtIndex(2)->convertRectToView(tabs->badgeViewAtIndex(2)->bounds(), nullptr);
    EXPECT_TRUE(sameColor(pixelAt(shot, dot.center()), QColor(255, 59, 48), 40));
    EXPECT_EQ(subviewsOfType<UILabel>(page).last()->text(), QStringLiteral("72%"));
}

} // namespace
