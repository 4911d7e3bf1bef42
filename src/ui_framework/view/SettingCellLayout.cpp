#include "ui_framework/view/SettingCellLayout.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"

#include <algorithm>

SettingCellLayout SettingCellLayout::compute(int style, int accessoryType, const QSizeF& contentSize,
                                             const QSizeF& imageSize, qreal titleTextWidth)
{
    const qreal W = contentSize.width();
    const qreal H = contentSize.height();
    const qreal iw = imageSize.width();
    const qreal ih = imageSize.height();
    SettingCellLayout layout;
    switch (style) {
    case SettingCellStyleTitleAndValue:
        layout.title = QRectF(10, 0, 80, H);
        layout.content = QRectF(90, 0, 180, H);
        break;
    case SettingCellStyleTitle:
        layout.title = QRectF(10, 0, W - 20, H);
        break;
    case SettingCellStyleImageAndTitle:
    case SettingCellStyleImageAndTitleAlt:
        layout.title = QRectF(iw + 20, 0, W - iw - 20, H);
        layout.image = QRectF(10, (H - ih) / 2, iw, ih);
        break;
    case SettingCellStyleImageTitleAndRightText:
        layout.title = QRectF(iw + 20, 0, W - iw - 84, H);
        layout.image = QRectF(10, (H - ih) / 2, iw, ih);
        layout.rightText = QRectF(iw + 20 + titleTextWidth, 0, W - iw - titleTextWidth - 50, H);
        break;
    default:
        break;
    }
    const QRectF iconFrame(W - 26, (H - 16) / 2, 16, 16);
    switch (accessoryType) {
    case SettingCellAccessoryNone:
        layout.content = QRectF(100, 0, 196, H);
        break;
    case SettingCellAccessoryUnfoldArrow:
        layout.arrowImageName = QStringLiteral("arrow_unfold-2.png");
        layout.icon = iconFrame;
        break;
    case SettingCellAccessoryFoldArrow:
        layout.arrowImageName = QStringLiteral("arrow_stowed-2.png");
        layout.icon = iconFrame;
        break;
    case SettingCellAccessoryCheckBox:
        layout.icon = iconFrame;
        break;
    case SettingCellAccessorySwitch:
        layout.title.setWidth(layout.title.width() - 50);
        layout.cellSwitch = QRectF(W - 60, (H - 30) / 2, 50, 30);
        break;
    default:
        break;
    }
    layout.contentAlignment = H > 46 ? NSTextAlignment::Left : NSTextAlignment::Right;
    return layout;
}

qreal SettingCellLayout::computeCellHeight(const QString& text)
{
    const QSizeF size = NSStringSizeWithFont(text, UIFont::systemFontOfSize(16), QSizeF(180, 9999),
                                             NSLineBreakMode::ByWordWrapping);
    return std::max<qreal>(44, size.height() + 20);
}

QString SettingCellLayout::checkBoxImageName(bool on, bool enabled)
{
    if (on)
        return enabled ? QStringLiteral("checkbox_on.png") : QStringLiteral("checkbox_on_disabled.png");
    return enabled ? QStringLiteral("checkbox_off.png") : QStringLiteral("checkbox_off_disabled.png");
}
