#pragma once

#include "uikit/UIGeometry.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

// Row styles of a settings row.
enum SettingCellStyle : int {
    SettingCellStyleTitleAndValue = 0,
    SettingCellStyleTitle = 1,
    SettingCellStyleImageAndTitle = 2,
    SettingCellStyleImageTitleAndRightText = 3,
    SettingCellStyleImageAndTitleAlt = 4,
};

// Accessories at the right of a settings row.
enum SettingCellAccessoryType : int {
    SettingCellAccessoryNone = 0,
    SettingCellAccessoryUnfoldArrow = 1,
    SettingCellAccessoryFoldArrow = 2,
    SettingCellAccessoryCheckBox = 3,
    SettingCellAccessorySwitch = 4,
};

// The frames of a settings row's subviews for its style and accessory, computed once and used
// by the row for both its layout and its height. Every frame not set is empty (the view hides by
// size); a style or accessory outside 0 to 4 sets none of its frames.
struct SettingCellLayout {
    QRectF title;
    QRectF content;   // the value text
    QRectF rightText;
    QRectF icon;      // arrow or check box
    QRectF image;     // the leading image
    QRectF cellSwitch;
    NSTextAlignment contentAlignment = NSTextAlignment::Right;
    QString arrowImageName; // the arrow picture of accessories 1 and 2

    // `contentSize`: the row's content view; `imageSize`: the leading image's picture;
    // `titleTextWidth`: the title's one-line width in the title font.
    static SettingCellLayout compute(int style, int accessoryType, const QSizeF& contentSize, const QSizeF& imageSize,
                                     qreal titleTextWidth);

    // The row height for a value text: its height in the 16-point system font wrapped within
    // 180 points, plus 20, at least 44.
    static qreal computeCellHeight(const QString& text);

    // The check box picture for the state.
    static QString checkBoxImageName(bool on, bool enabled);
};
