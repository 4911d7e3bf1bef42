// Badges, segments, the image switch, settings-row frames, round-avatar rectangles and the
// title button.
#include "UIKitTestSupport.h"

#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/BadgeViewEx.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/CustomUISwitch.h"
#include "ui_framework/view/SettingCellLayout.h"
#include "ui_framework/view/SpecialTitleButton.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace uikittest;
using namespace std::chrono_literals;

TEST(BadgeTest, NotifyNumberTexts)
{
    UIView parent(QRectF(0, 0, 100, 40));
    auto* badge = new BadgeView(&parent);
    struct Case {
        qint64 number;
        int style;
        bool hidden;
        QString text;
    };
    const Case cases[] = {
        {0, 0, true, QStringLiteral("0")},   {-3, 0, true, QStringLiteral("0")}, {1, 0, false, QStringLiteral("1")},
        {42, 0, false, QStringLiteral("42")}, {99, 1, false, QStringLiteral("99")}, {100, 0, false, QStringLiteral("99+")},
        {5000, 0, false, QStringLiteral("99+")}, {100, 1, false, QStringLiteral("N")}, {5000, 1, false, QStringLiteral("N")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        setNotifyNum(badge, c.number, c.style);
        EXPECT_EQ(badge->isHidden(), c.hidden);
        EXPECT_EQ(badge->badgeText(), c.text);
    }
}

TEST(BadgeTest, BadgeViewExPlacesItselfByAlignment)
{
    UIView parent(QRectF(0, 0, 100, 40));
    auto* badge = new BadgeViewEx(&parent);
    badge->setBadgeStrokeWidth(1);
    badge->setBadgeText(QStringLiteral("8"));
    const qreal textWidth = QFontMetricsF(badge->badgeTextFont()).horizontalAdvance(QStringLiteral("8"));
    const qreal w = textWidth + 13; // text + 9 + 2 x (2 x stroke)
    const qreal h = 20;
    struct Case {
        BadgeViewAlignment alignment;
        QPointF origin;
    };
    const Case cases[] = {
        {BadgeViewAlignment::TopRight, {100 - w, 0}},              // wholly inside the corner
        {BadgeViewAlignment::TopLeft, {-w / 2, -h / 2}},
        {BadgeViewAlignment::TopCenter, {(100 - w) / 2, -h / 2}},
        {BadgeViewAlignment::CenterRight, {100 - w / 2, (40 - h) / 2}},
        {BadgeViewAlignment::BottomLeft, {-w / 2, 40 - h / 2}},
        {BadgeViewAlignment::Center, {(100 - w) / 2, (40 - h) / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        badge->setBadgeAlignment(c.alignment);
        badge->layoutSubviews();
        const QRect expected = QRectF(c.origin, QSizeF(w, h)).toAlignedRect();
        EXPECT_EQ(badge->frame(), QRectF(expected));
    }
    badge->setBadgeAlignment(BadgeViewAlignment::TopRight);
    badge->setBadgePositionAdjustment(QPointF(-4, 3));
    badge->layoutSubviews();
    EXPECT_EQ(badge->frame().topLeft(), QRectF(QPointF(96 - w, 3), QSizeF(w, h)).toAlignedRect().topLeft());
}

namespace {

struct RecordingSegmentDelegate : CustomSegmentControlDelegate {
    QStringList calls;
    void changeToIndex(qint64 index) override { calls << QStringLiteral("change %1").arg(index); }
    void doubleClickIndex(qint64 index) override { calls << QStringLiteral("double %1").arg(index); }
};

class SegmentTest : public UIKitTest {};

} // namespace

TEST_F(SegmentTest, TouchesSelectAndReport)
{
    auto* control = new CustomSegmentControl(QRectF(0, 100, 300, 40), 3);
    control->setTitleArray({QStringLiteral("消息"), QStringLiteral("通知"), QStringLiteral("动态")});
    RecordingSegmentDelegate delegate;
    control->setDelegate(&delegate);
    window->addSubview(control);
    ASSERT_EQ(control->segmentArray().size(), 3);
    EXPECT_EQ(control->segmentArray()[2]->frame(), QRectF(200, 0, 100, 40));
    // Right after creation: segment 0 white, the others black, all 17-point system font.
    EXPECT_EQ(control->segmentArray()[0]->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::white));
    EXPECT_EQ(control->segmentArray()[1]->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::black));
    EXPECT_EQ(control->segmentArray()[1]->titleLabel()->font().pointSizeF(), UIFont::systemFontOfSize(17).pointSizeF());

    touchDown(QPointF(150, 120));
    touchUp(QPointF(150, 120));
    touchDown(QPointF(150, 120));
    touchUp(QPointF(150, 120));
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("change 1"), QStringLiteral("double 1")}));
    EXPECT_EQ(control->selectIndex(), 1);
    EXPECT_EQ(control->segmentArray()[1]->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::white));
    EXPECT_EQ(control->segmentArray()[0]->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::black));

    // Programmatic selection restyles without a callback; invalid indexes change nothing.
    control->setSelectIndex(2);
    control->setSelectIndex(7);
    control->setSelectIndex(-1);
    EXPECT_EQ(control->selectIndex(), 2);
    EXPECT_EQ(delegate.calls.size(), 2);
    control->setDelegate(nullptr);
}

TEST_F(SegmentTest, IconsAreRedrawnAtTheImageSize)
{
    CustomSegmentControl control(QRectF(0, 0, 200, 40), 2);
    const UIImage icon(QImage(64, 64, QImage::Format_ARGB32), 1);
    control.setImageAndTextSpacing(6); // no icons yet: only stored
    EXPECT_EQ(control.segmentArray()[0]->imageEdgeInsets(), UIEdgeInsets());
    control.setNormalImageArray({icon, icon});
    control.setSelectImageArray({icon, icon});
    EXPECT_EQ(control.normalImageArray()[0].size(), QSizeF(20, 20));
    EXPECT_EQ(control.segmentArray()[1]->imageEdgeInsets(), (UIEdgeInsets{0, 0, 0, 6}));
    EXPECT_EQ(control.segmentArray()[1]->titleEdgeInsets(), (UIEdgeInsets{0, 6, 0, 0}));
    control.setImageSize(QSizeF(30, 30));
    EXPECT_EQ(control.normalImageArray()[1].size(), QSizeF(30, 30));
    EXPECT_EQ(control.selectImageArray()[0].size(), QSizeF(30, 30));
    EXPECT_EQ(control.segmentArray()[1]->imageForState(UIControlStateFlag::Normal).size(), QSizeF(30, 30));
}

namespace {

struct RecordingSwitchDelegate : CustomUISwitchDelegate {
    int changes = 0;
    void valueChangedInView(CustomUISwitch*) override { ++changes; }
};

class SwitchTest : public UIKitTest {};

} // namespace

TEST_F(SwitchTest, TapsActOnlyWhenEnabledAndReportAfterThePicture)
{
    auto* control = new CustomUISwitch(QRectF(100, 100, 50, 30));
    RecordingSwitchDelegate delegate;
    control->setDelegate(&delegate);
    window->addSubview(control);
    EXPECT_TRUE(control->isOn());
    tap(QPointF(125, 115));
    advance(300ms);
    EXPECT_TRUE(control->isOn()) << "a switch never enabled ignores taps";
    EXPECT_EQ(delegate.changes, 0);

    control->setEnabled(false);
    EXPECT_EQ(control->imageName(), CustomUISwitch::kOpenDisabledImage);
    control->setEnabled(true);
    tap(QPointF(125, 115));
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(control->imageName(), CustomUISwitch::kCloseImage);
    EXPECT_EQ(delegate.changes, 0);
    advance(250ms);
    EXPECT_EQ(delegate.changes, 1);

    control->setOn(true);
    control->setOn(true);
    advance(250ms);
    EXPECT_EQ(delegate.changes, 1) << "setOn never reports";
    EXPECT_EQ(control->imageName(), CustomUISwitch::kOpenImage);
    control->setDelegate(nullptr);
}

TEST(SettingCellLayoutTest, FramesByStyleAndAccessory)
{
    const QSizeF row(320, 44);
    const QSizeF image(24, 20);
    const qreal titleWidth = 60;
    struct Case {
        int style;
        int accessory;
        QRectF title, content, right, icon, leading, cellSwitch;
    };
    const QRectF none;
    const Case cases[] = {
        {0, 0, {10, 0, 80, 44}, {100, 0, 196, 44}, none, none, none, none}, // value from 100, not 90
        {0, 1, {10, 0, 80, 44}, {90, 0, 180, 44}, none, {294, 14, 16, 16}, none, none},
        {1, 2, {10, 0, 300, 44}, none, none, {294, 14, 16, 16}, none, none},
        {2, 3, {44, 0, 276, 44}, none, none, {294, 14, 16, 16}, {10, 12, 24, 20}, none},
        {3, 1, {44, 0, 212, 44}, none, {104, 0, 186, 44}, {294, 14, 16, 16}, {10, 12, 24, 20}, none},
        {4, 4, {44, 0, 226, 44}, none, none, none, {10, 12, 24, 20}, {260, 7, 50, 30}},
        {1, 4, {10, 0, 250, 44}, none, none, none, none, {260, 7, 50, 30}},
        {9, 9, none, none, none, none, none, none},
        {9, 0, none, {100, 0, 196, 44}, none, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " accessory " << c.accessory);
        const auto layout = SettingCellLayout::compute(c.style, c.accessory, row, image, titleWidth);
        EXPECT_EQ(layout.title, c.title);
        EXPECT_EQ(layout.content, c.content);
        EXPECT_EQ(layout.rightText, c.right);
        EXPECT_EQ(layout.icon, c.icon);
        EXPECT_EQ(layout.image, c.leading);
        EXPECT_EQ(layout.cellSwitch, c.cellSwitch);
    }
    // Style 3's right text starts behind the title's text and ends 30 points before the edge.
    const auto styled = SettingCellLayout::compute(3, 0, row, image, titleWidth);
    EXPECT_EQ(styled.rightText.right(), 320 - 30);
    EXPECT_EQ(SettingCellLayout::compute(1, 1, row, image, 0).arrowImageName, QStringLiteral("arrow_unfold-2.png"));
    EXPECT_EQ(SettingCellLayout::compute(1, 2, row, image, 0).arrowImageName, QStringLiteral("arrow_stowed-2.png"));
    EXPECT_EQ(SettingCellLayout::compute(0, 0, QSizeF(320, 47), image, 0).contentAlignment, NSTextAlignment::Left);
    EXPECT_EQ(SettingCellLayout::compute(0, 0, QSizeF(320, 44), image, 0).contentAlignment, NSTextAlignment::Right);
}

TEST(SettingCellLayoutTest, HeightsAndCheckBoxPictures)
{
    EXPECT_EQ(SettingCellLayout::computeCellHeight(QString()), 44);
    EXPECT_EQ(SettingCellLayout::computeCellHeight(QStringLiteral("短")), 44);
    const QString threeLines = QStringLiteral("这是一段很长的群公告文字，需要在一百八十点宽的范围里换行显示，一共会占三行左右的高度");
    const QSizeF wrapped = NSStringSizeWithFont(threeLines, UIFont::systemFontOfSize(16), QSizeF(180, 9999));
    EXPECT_GT(wrapped.height(), 40);
    EXPECT_EQ(SettingCellLayout::computeCellHeight(threeLines), wrapped.height() + 20);
    EXPECT_EQ(SettingCellLayout::checkBoxImageName(true, false), QStringLiteral("checkbox_on_disabled.png"));
    EXPECT_EQ(SettingCellLayout::checkBoxImageName(false, true), QStringLiteral("checkbox_off.png"));
}

TEST(CircleAvatarViewTest, ImageRectanglesByContentMode)
{
    const QRectF square(0, 0, 40, 40);
    const QSizeF portrait(20, 40);
    const QSizeF landscape(80, 40);
    struct Case {
        UIViewContentMode mode;
        QSizeF image;
        QRectF rect;
    };
    const Case cases[] = {
        {UIViewContentMode::ScaleToFill, portrait, square},
        {UIViewContentMode::ScaleAspectFit, portrait, {10, 0, 20, 40}}, // centred, full height
        {UIViewContentMode::ScaleAspectFit, landscape, {0, 10, 40, 20}},
        {UIViewContentMode::ScaleAspectFill, landscape, {-20, 0, 80, 40}},
        {UIViewContentMode::ScaleAspectFill, portrait, {0, -20, 40, 80}},
        {UIViewContentMode::Center, QSizeF(10, 10), {15, 15, 10, 10}},
        {UIViewContentMode::BottomRight, QSizeF(10, 10), {30, 30, 10, 10}},
        {UIViewContentMode::Top, QSizeF(10, 10), {15, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(CircleAvatarView::imageRectForContentMode(c.mode, c.image, square), c.rect);
    }
    // Positioned modes count from the origin even when the outer rectangle is inset.
    EXPECT_EQ(CircleAvatarView::imageRectForContentMode(UIViewContentMode::TopLeft, QSizeF(10, 10), QRectF(5, 5, 30, 30)),
              QRectF(0, 0, 10, 10));
}

TEST(CircleAvatarViewTest, ShadowPathOnlyAboveTheEpsilon)
{
    CircleAvatarView avatar(QRectF(0, 0, 40, 30));
    avatar.layoutSubviews();
    EXPECT_FALSE(avatar.layer()->shadowPath());
    EXPECT_EQ(avatar.layer()->shadowOpacity(), 0.0f);
    avatar.setShadowRadius(2);
    EXPECT_EQ(avatar.layer()->shadowOpacity(), 0.9f);
    avatar.layoutSubviews();
    ASSERT_TRUE(avatar.layer()->shadowPath());
    EXPECT_EQ(avatar.layer()->shadowPath()->boundingRect(), QRectF(0, 0, 40, 30));
}

namespace {

UIImage filled(const QColor& colour)
{
    QImage pixels(40, 40, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(colour);
    return UIImage(pixels);
}

// The avatar drawn onto a transparent picture of `scale` pixels a point, its corner at `at`
// (points), under `transform`.
QImage drawnAvatar(CircleAvatarView& avatar, const QPointF& at, qreal scale, const QTransform& transform = {})
{
    QImage drawn(QSize(64, 64) * int(scale), QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.translate(at);
    painter.setTransform(transform, true);
    avatar.drawRect(painter, avatar.bounds());
    return drawn;
}

// The centre of a picture's coverage, in its pixels.
QPointF coverageCentre(const QImage& image)
{
    double total = 0, x = 0, y = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const int alpha = qAlpha(image.pixel(column, row));
            total += alpha;
            x += alpha * (column + 0.5);
            y += alpha * (row + 0.5);
        }
    }
    return total > 0 ? QPointF(x / total, y / total) : QPointF(-1, -1);
}

} // namespace

TEST(CircleAvatarViewTest, DrawsAsItPaintsItselfWhereverItLiesOnTheDevicesPixels)
{
    CircleAvatarView avatar(QRectF(0, 0, 20, 20));
    avatar.setImage(filled(Qt::red));
    avatar.setBorderWith(2);
    avatar.setBorderColor(Qt::blue);
    // A shear too small to move a pixel: under a transform of its own (an animation's) the view
    // paints itself rather than drawing a kept rendering.
    const QTransform paintsItself(1, 1e-9, 1e-9, 1, 0, 0);
    struct Case {
        QPointF at;
        qreal scale;
    };
    const Case cases[] = {
        {{10, 10}, 1}, {{10.25, 7.5}, 1}, {{3.75, 12.125}, 1}, {{10.25, 7.5}, 2},
        {{-4.5, 10.25}, 1}, // partly off the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << " at " << c.scale);
        const QImage drawn = drawnAvatar(avatar, c.at, c.scale);
        const QImage painted = drawnAvatar(avatar, c.at, c.scale, paintsItself);
        EXPECT_NEAR(coverageCentre(drawn).x(), coverageCentre(painted).x(), 0.15);
        EXPECT_NEAR(coverageCentre(drawn).y(), coverageCentre(painted).y(), 0.15);
        const QPoint middle = coverageCentre(painted).toPoint();
        EXPECT_EQ(drawn.pixelColor(middle), QColor(Qt::red));
        // The kept rendering lies within a quarter pixel of the view's place: only the shading of
        // the edges may differ a little.
        int differing = 0;
        for (int row = 0; row < drawn.height(); ++row) {
            for (int column = 0; column < drawn.width(); ++column) {
                const QRgb a = drawn.pixel(column, row);
                const QRgb b = painted.pixel(column, row);
                differing += std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                       std::abs(qBlue(a) - qBlue(b))})
                    > 64;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(CircleAvatarViewTest, ANewPictureOrBorderShowsAtTheNextDrawing)
{
    CircleAvatarView avatar(QRectF(0, 0, 20, 20));
    avatar.setImage(filled(Qt::red));
    const QPointF at(10.25, 7.5);
    EXPECT_EQ(drawnAvatar(avatar, at, 1).pixelColor(20, 17), QColor(Qt::red));
    avatar.setImage(filled(Qt::blue));
    EXPECT_EQ(drawnAvatar(avatar, at, 1).pixelColor(20, 17), QColor(Qt::blue));
    // A second view of the same look draws the same.
    CircleAvatarView twin(QRectF(0, 0, 20, 20));
    twin.setImage(avatar.image());
    EXPECT_EQ(drawnAvatar(twin, at, 1), drawnAvatar(avatar, at, 1));
    avatar.setBorderWith(4);
    avatar.setBorderColor(Qt::green);
    const QImage bordered = drawnAvatar(avatar, at, 1);
    EXPECT_EQ(bordered.pixelColor(20, 9), QColor(Qt::green)) << "the ring, two points inside the top";
    EXPECT_EQ(bordered.pixelColor(20, 17), QColor(Qt::blue));
    EXPECT_NE(drawnAvatar(twin, at, 1), bordered);
}

TEST(SpecialTitleButtonTest, CentresTitleAndFlagAndRunsItsAction)
{
    int actions = 0;
    SpecialTitleButton button(QRectF(0, 0, 200, 44), [&] { ++actions; });
    const QString title = QStringLiteral("全部照片");
    button.setTitle(title);
    const qreal T = QFontMetricsF(button.titleLabel()->font()).horizontalAdvance(title);
    EXPECT_DOUBLE_EQ(button.titleLabel()->frame().x(), (200 - T - 29) / 2);
    EXPECT_DOUBLE_EQ(button.flagImageView()->frame().x(), button.titleLabel()->frame().right() + 5);
    button.setTextColorNormal(Qt::black, Qt::red);
    button.touchesBegan({}, nullptr);
    EXPECT_EQ(button.titleLabel()->textColor(), QColor(Qt::red));
    button.touchesCancelled({}, nullptr);
    EXPECT_EQ(button.titleLabel()->textColor(), QColor(Qt::black));
    EXPECT_EQ(actions, 0);
    button.touchesBegan({}, nullptr);
    button.touchesEnded({}, nullptr);
    EXPECT_EQ(actions, 1);
}
