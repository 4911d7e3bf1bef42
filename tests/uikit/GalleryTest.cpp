// Renders one screen with each control, in Chinese, into PNGs for a person to look at.
#include "UIKitTestSupport.h"

#include "uikit/CAGradientLayer.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIPickerView.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISwitch.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIToolbar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

#include <cstdio>

using namespace uikittest;

namespace {

struct RegionPicker : UIPickerViewDataSource, UIPickerViewDelegate {
    QStringList provinces{QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广东"), QStringLiteral("四川"),
                          QStringLiteral("浙江")};
    QStringList cities{QStringLiteral("广州"), QStringLiteral("深圳"), QStringLiteral("珠海"), QStringLiteral("汕头")};
    int numberOfComponentsInPickerView(UIPickerView*) override { return 2; }
    int numberOfRowsInComponent(UIPickerView*, int c) override { return int(c == 0 ? provinces.size() : cities.size()); }
    QString titleForRow(UIPickerView*, int row, int c) override { return (c == 0 ? provinces : cities).value(row); }
};

UIImage gradientImage()
{
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, 120, 120);
    g.setColorAt(0, QColor(255, 149, 0));
    g.setColorAt(1, QColor(255, 45, 85));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    p.setFont(UIFont::boldSystemFontOfSize(40));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("图"));
    p.end();
    return UIImage(image, 2);
}

class GalleryTest : public UIKitTest {
protected:
    void buildGallery()
    {
        window->setBackgroundColor(QColor(239, 239, 244));
        auto* search = new UISearchBar(QRectF(0, 20, 320, 44));
        search->setPlaceholder(QStringLiteral("搜索联系人、群组"));
        search->setShowsCancelButton(true);
        window->addSubview(search);

        auto* segments = new UISegmentedControl({QStringLiteral("消息"), QStringLiteral("通知"), QStringLiteral("动态")},
                                                QRectF(10, 72, 300, 29));
        segments->setSelectedSegmentIndex(0);
        window->addSubview(segments);

        auto* label = new UILabel(QRectF(10, 106, 300, 40));
        label->setNumberOfLines(2);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setText(QStringLiteral("标签：欢迎来到校园社区，这里有同学、社团和各种精彩活动，长文本会在第二行末尾截断显示。"));
        window->addSubview(label);

        auto* system = new UIButton(UIButtonType::System, QRectF(10, 150, 140, 36));
        system->setTitle(QStringLiteral("系统按钮"), UIControlStateFlag::Normal);
        window->addSubview(system);
        auto* custom = new UIButton(UIButtonType::Custom, QRectF(170, 150, 140, 36));
        custom->setTitle(QStringLiteral("注册账号"), UIControlStateFlag::Normal);
        custom->setBackgroundColor(QColor(0, 122, 255));
        custom->layer()->setCornerRadius(6);
        window->addSubview(custom);

        auto* empty = new UITextField(QRectF(10, 194, 145, 32));
        empty->setBorderStyle(UITextBorderStyle::RoundedRect);
        empty->setPlaceholder(QStringLiteral("请输入学号"));
        window->addSubview(empty);
        auto* filled = new UITextField(QRectF(165, 194, 145, 32));
        filled->setBorderStyle(UITextBorderStyle::RoundedRect);
        filled->setText(QStringLiteral("张三同学"));
        filled->setClearButtonMode(UITextFieldViewMode::Always);
        window->addSubview(filled);

        auto* switchLabel = new UILabel(QRectF(10, 236, 90, 31));
        switchLabel->setText(QStringLiteral("接收通知"));
        switchLabel->setFont(UIFont::systemFontOfSize(15));
        window->addSubview(switchLabel);
        auto* on = new UISwitch(QRectF(90, 236, 0, 0));
        on->setOn(true);
        window->addSubview(on);
        auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
        spinner->setCenter(QPointF(185, 251));
        spinner->startAnimating();
        window->addSubview(spinner);
        auto* loading = new UILabel(QRectF(200, 236, 110, 31));
        loading->setText(QStringLiteral("正在加载…"));
        loading->setFont(UIFont::systemFontOfSize(15));
        loading->setTextColor(Qt::darkGray);
        window->addSubview(loading);

        auto* image = new UIImageView(QRectF(10, 276, 60, 60));
        image->setImage(gradientImage());
        image->layer()->setCornerRadius(30);
        image->setClipsToBounds(true);
        window->addSubview(image);
        auto* text = new UITextView(QRectF(80, 276, 230, 60));
        text->setFont(UIFont::systemFontOfSize(13));
        text->setText(QStringLiteral("文本视图：可以编辑多行文字，支持中文输入法和粘贴。"));
        text->layer()->setCornerRadius(4);
        window->addSubview(text);

        auto* picker = new UIPickerView(QRectF(0, 344, 320, 180));
        picker->setDataSource(&regions);
        picker->setDelegate(&regions);
        picker->selectRow(2, 0, false);
        picker->selectRow(1, 1, false);
        window->addSubview(picker);

        auto* toolbar = new UIToolbar(QRectF(0, 524, 320, 44));
        toolbar->setItems({std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Edit),
                           std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace),
                           std::make_shared<UIBarButtonItem>(QStringLiteral("工具栏"), UIBarButtonItemStyle::Plain),
                           std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace),
                           std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::Done)});
        window->addSubview(toolbar);
    }

    QImage save(const QString& name) { return saveGalleryImage(name); }

    RegionPicker regions;
};

// Whether the band of the image between two heights (points) has ink darker than `below`.
bool hasInk(const QImage& image, qreal top, qreal bottom, int below = 140)
{
    for (qreal y = top; y < bottom; y += 0.5)
        for (qreal x = 0; x < 320; x += 0.5)
            if (pixelAt(image, {x, y}).lightness() < below)
                return true;
    return false;
}

TEST_F(GalleryTest, SystemFontCoversChinese)
{
    const QFontInfo info(UIFont::systemFontOfSize(15));
    EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::SimplifiedChinese)) << info.family().toStdString();
}

TEST_F(GalleryTest, EveryControlOnOneScreen)
{
    buildGallery();
    const QImage saved = save(QStringLiteral("uikit_gallery.png"));
    ASSERT_EQ(saved.size(), QSize(640, 1136));
    // Each row of controls drew text or shapes.
    const struct {
        const char* what;
        qreal top, bottom;
    } rows[] = {{"status bar", 0, 20},  {"search bar", 24, 60}, {"segments", 72, 101},  {"label", 106, 146},
                {"buttons", 150, 186},  {"fields", 194, 226},  {"switch row", 236, 267}, {"text view", 276, 336},
                {"picker", 344, 524},  {"toolbar", 524, 568}};
    for (const auto& row : rows)
        EXPECT_TRUE(hasInk(saved, row.top, row.bottom)) << row.what;
}

TEST_F(GalleryTest, AlertAndSheetOverTheGallery)
{
    buildGallery();
    auto* alert = new UIAlertView(QStringLiteral("删除好友"), QStringLiteral("删除后将同时删除与该好友的聊天记录，确定删除吗？"), nullptr,
                                  QStringLiteral("取消"), {QStringLiteral("删除")});
    alert->show();
    advance(std::chrono::milliseconds(300));
    const QImage withAlert = save(QStringLiteral("uikit_gallery_alert.png"));
    EXPECT_LT(pixelAt(withAlert, {5, 560}).lightness(), 200) << "the screen under the alert is dimmed";
    EXPECT_TRUE(hasInk(withAlert, 250, 330, 60));
    alert->dismissWithClickedButtonIndex(0, false);
    auto* sheet = new UIActionSheet(QStringLiteral("更换头像"), nullptr, QStringLiteral("取消"), QStringLiteral("删除当前头像"),
                                    {QStringLiteral("拍照"), QStringLiteral("从手机相册选择")});
    sheet->showInView(window.get());
    advance(std::chrono::milliseconds(400));
    const QImage withSheet = save(QStringLiteral("uikit_gallery_sheet.png"));
    EXPECT_TRUE(hasInk(withSheet, 400, 560, 140)); // the sheet's blue and red titles
}

} // namespace
