// Renders the framework's widgets, in Chinese, into a PNG for a person to look at.
#include "UIKitTestSupport.h"

#include "ui_framework/image/UIImage_RoundCorner.h"
#include "ui_framework/picker/CityActionSheetPicker.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/BadgeViewEx.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/CustomUISwitch.h"
#include "ui_framework/view/InsetsTextField.h"
#include "ui_framework/view/SettingCellLayout.h"
#include "ui_framework/view/SpecialTitleButton.h"
#include "ui_framework/view/UIPanddingLabel.h"

#include "platform/Bundle.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIPickerView.h"
#include "uikit/UIScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>

#include <cstdio>

using namespace uikittest;

namespace {

UIImage portrait(QColor from, QColor to, const QString& glyph)
{
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 120, 120);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(UIFont::boldSystemFontOfSize(48));
    painter.drawText(image.rect(), Qt::AlignCenter, glyph);
    painter.end();
    return UIImage(image, 2);
}

// A settings row laid out by the row layout, with its labels, icon and switch.
void addSettingRow(UIView* parent, qreal y, int style, int accessory, const QString& title, const QString& value)
{
    auto* row = new UIView(QRectF(0, y, 320, 44));
    row->setBackgroundColor(Qt::white);
    const QFont titleFont = UIFont::systemFontOfSize(16);
    const auto layout = SettingCellLayout::compute(style, accessory, row->bounds().size(), QSizeF(),
                                                   QFontMetricsF(titleFont).horizontalAdvance(title));
    auto* titleLabel = new UILabel(layout.title);
    titleLabel->setFont(titleFont);
    titleLabel->setTextColor(QColor(94, 80, 67));
    titleLabel->setText(title);
    row->addSubview(titleLabel);
    auto* content = new UILabel(layout.content);
    content->setFont(UIFont::systemFontOfSize(16));
    content->setTextColor(QColor(4, 57, 122));
    content->setTextAlignment(layout.contentAlignment);
    content->setText(value);
    row->addSubview(content);
    QString icon = layout.arrowImageName;
    if (accessory == SettingCellAccessoryCheckBox)
        icon = SettingCellLayout::checkBoxImageName(true, true);
    if (!icon.isEmpty()) {
        auto* iconView = new UIImageView(layout.icon);
        iconView->setImage(UIImage::imageNamed(icon));
        row->addSubview(iconView);
    }
    if (!layout.cellSwitch.isEmpty()) {
        auto* control = new CustomUISwitch(layout.cellSwitch);
        control->setEnabled(true);
        row->addSubview(control);
    }
    parent->addSubview(row);
}

class FrameworkGalleryTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources")});
        // The city picker reads its places from the built resources.
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    }
    void TearDown() override
    {
        UIKitTest::TearDown();
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
    }

    void buildGallery()
    {
        window->setBackgroundColor(QColor(236, 236, 236));

        auto* segments = new CustomSegmentControl(QRectF(10, 28, 300, 36), 3);
        segments->backgroundImageView()->setBackgroundColor(QColor(111, 190, 135));
        segments->setTitleArray({QStringLiteral("消息"), QStringLiteral("通知"), QStringLiteral("动态")});
        segments->setNormalTitleColor(QColor(230, 245, 235));
        segments->setSelectTextFont(UIFont::boldSystemFontOfSize(17));
        window->addSubview(segments);

        const UIImage faces[] = {portrait(QColor(255, 149, 0), QColor(255, 45, 85), QStringLiteral("张")),
                                 portrait(QColor(90, 200, 250), QColor(0, 122, 255), QStringLiteral("李")),
                                 portrait(QColor(76, 217, 100), QColor(0, 150, 136), QStringLiteral("王"))};
        for (int i = 0; i < 3; ++i) {
            auto* avatar = new CircleAvatarView(QRectF(16 + i * 70, 76, 56, 56));
            avatar->setImage(faces[i]);
            avatar->setBorderWith(i == 1 ? 3 : 0);
            avatar->setBorderColor(QColor(255, 204, 0));
            window->addSubview(avatar);
            auto* badge = new BadgeView(avatar);
            setNotifyNum(badge, i == 0 ? 5 : i == 1 ? 42 : 150);
        }
        auto* rounded = new UIImageView(QRectF(226, 76, 56, 56));
        rounded->setImage(roundedCornerImage(faces[2], 12, 0));
        window->addSubview(rounded);

        auto* hint = new UIPanddingLabel(QRectF(16, 142, 140, 26), {4, 10, 4, 10});
        hint->setBackgroundColor(Qt::white);
        hint->setFont(UIFont::systemFontOfSize(13));
        hint->setText(QStringLiteral("新的评论和点赞"));
        window->addSubview(hint);
        auto* hintBadge = new BadgeViewEx(hint);
        hintBadge->setBadgeStrokeWidth(1);
        hintBadge->setBadgeText(QStringLiteral("12"));

        auto* title = new SpecialTitleButton(QRectF(170, 140, 150, 30));
        title->setBackgroundColorNormal(Qt::transparent, QColor(220, 220, 220));
        title->setTextColorNormal(QColor(40, 40, 40), Qt::red);
        title->setFlagImageViewNormal(UIImage::imageNamed(QStringLiteral("arrow_unfold-2.png")),
                                      UIImage::imageNamed(QStringLiteral("arrow_stowed-2.png")));
        title->setTitle(QStringLiteral("全部相册"));
        window->addSubview(title);

        addSettingRow(window.get(), 178, 0, 0, QStringLiteral("账号"), QStringLiteral("zhangsan@校园"));
        addSettingRow(window.get(), 223, 1, 4, QStringLiteral("新消息提醒"), {});
        addSettingRow(window.get(), 268, 1, 1, QStringLiteral("聊天记录"), {});
        addSettingRow(window.get(), 313, 0, 3, QStringLiteral("声音"), QStringLiteral("已开启"));

        auto* field = new InsetsTextField(QRectF(10, 366, 300, 36));
        field->setBorderStyle(UITextBorderStyle::RoundedRect);
        field->setPlaceholder(QStringLiteral("请输入学号（最多五十个字）"));
        window->addSubview(field);

        auto* picker = new UIPickerView(QRectF(0, 410, 320, 158));
        cities = std::make_unique<CityActionSheetPicker>();
        picker->setDataSource(cities.get());
        picker->setDelegate(cities.get());
        cities->configurePickerView(picker);
        cities->setLocation(ZqLocation::locationWithProvince(QStringLiteral("广东省"), QStringLiteral("深圳市")));
        window->addSubview(picker);
    }

    std::unique_ptr<CityActionSheetPicker> cities;
};

} // namespace

TEST_F(FrameworkGalleryTest, RendersEveryWidget)
{
    buildGallery();
    advance(std::chrono::milliseconds(1000));
    const QImage shot = saveGalleryImage(QStringLiteral("ui_framework_gallery.png"));
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    // The artwork loaded: the switch's green track and the check box's blue are on screen.
    EXPECT_TRUE(sameColor(pixelAt(shot, QPointF(272, 245)), QColor(76, 175, 80), 30));
    EXPECT_TRUE(sameColor(pixelAt(shot, QPointF(302, 329)), QColor(0, 122, 255), 40));
}
