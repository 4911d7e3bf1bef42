#pragma once

#include "uikit/UIButton.h"
#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"
#include "uikit/UITextField.h"
#include "uikit/UITextInputTraits.h"

#include "platform/Timer.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class UIImageView;
class UILabel;
class UITapGestureRecognizer;
class UIView;

// The widget factory of the guide's screens, its form fields and the region and selection lists:
// labels, image views, buttons, text fields and tap recognisers in one call each, and a prompt
// view that takes itself away after a few seconds.
class QNAutoGenerateTool {
public:
    // A label with that frame and text, a clear background and the system font of that size.
    static UILabel* createSpecifyLabelWithFrame(const QRectF& frame, const QString& textContent, qreal fontSize,
                                                const QColor& fontColor, NSTextAlignment textAlign);
    // An image view with the image and highlighted image (both made stretchable with left cap x
    // and top cap y when a stretch point is given), touches on or off.
    static UIImageView* createSpecifyImgViewWithFrame(const QRectF& frame, const UIImage& backImg,
                                                      const UIImage& backHighLightImg,
                                                      std::optional<QPointF> strechPoint, bool isStartUserInteraction);
    // A button with background images and titles for the normal and highlighted states. A title
    // colour is set only with its title; the font only with the normal title, else the
    // platform's stays.
    static UIButton* createSingleBtnWithFrame(const QRectF& frame, UIButtonType type, const UIImage& normalBackImg,
                                              const UIImage& highlightBackImg, const QString& normalTitle,
                                              const QString& highlightTitlt, const std::optional<QColor>& normalColor,
                                              const std::optional<QColor>& highlightColor,
                                              const std::optional<QFont>& btnFont);
    // A one-tap recogniser with that action, already added to the view (which owns it).
    static UITapGestureRecognizer* createTapGestureInstanceTarget(UIView* view, std::function<void()> action);
    static UITextField* createSpecifyTextFieldWithFrame(const QRectF& frame, qreal fontSize, UIKeyboardType keyboardType,
                                                        NSTextAlignment textAlignment, const QColor& backGroundColor,
                                                        UITextBorderStyle borderStyle, const QColor& textColor);
    // The size of the text in the font, wrapped at words, within an unbounded width and 40
    // points of height.
    static QSizeF calculateSizeWithString(const QString& text, const QFont& font);

    // A prompt of the text in white on dark grey that removes itself after `showTime` seconds;
    // the caller adds it where it wants it. While it shows, getShowValue() is true.
    UIView* createPromtViewWithFrame(const QRectF& frame, const QString& text, int showTime);
    void removeCurrentPromtView();
    bool getShowValue() const { return m_isShow; }

private:
    bool m_isShow = false;
    QPointer<UIView> m_promptView; // owned by the view the caller put it in, until it is taken away
    platform::Timer m_promptTimer;
};
