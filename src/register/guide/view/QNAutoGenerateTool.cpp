#include "register/guide/view/QNAutoGenerateTool.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

#include "platform/DispatchQueue.h"

#include <limits>

UILabel* QNAutoGenerateTool::createSpecifyLabelWithFrame(const QRectF& frame, const QString& textContent, qreal fontSize,
                                                         const QColor& fontColor, NSTextAlignment textAlign)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setText(textContent);
    label->setTextColor(fontColor);
    label->setTextAlignment(textAlign);
    return label;
}

UIImageView* QNAutoGenerateTool::createSpecifyImgViewWithFrame(const QRectF& frame, const UIImage& backImg,
                                                               const UIImage& backHighLightImg,
                                                               std::optional<QPointF> strechPoint,
                                                               bool isStartUserInteraction)
{
    auto* imageView = new UIImageView(frame);
    const auto stretched = [&](const UIImage& image) {
        if (!strechPoint || image.isNull())
            return image;
        return image.stretchableImageWithLeftCapWidth(int(strechPoint->x()), int(strechPoint->y()));
    };
    imageView->setImage(stretched(backImg));
    imageView->setHighlightedImage(stretched(backHighLightImg));
    imageView->setUserInteractionEnabled(isStartUserInteraction);
    return imageView;
}

UIButton* QNAutoGenerateTool::createSingleBtnWithFrame(const QRectF& frame, UIButtonType type,
                                                       const UIImage& normalBackImg, const UIImage& highlightBackImg,
                                                       const QString& normalTitle, const QString& highlightTitlt,
                                                       const std::optional<QColor>& normalColor,
                                                       const std::optional<QColor>& highlightColor,
                                                       const std::optional<QFont>& btnFont)
{
    auto* button = new UIButton(type, frame);
    button->setBackgroundImage(normalBackImg, UIControlStateFlag::Normal);
    button->setBackgroundImage(highlightBackImg, UIControlStateFlag::Highlighted);
    button->setTitle(normalTitle, UIControlStateFlag::Normal);
    button->setTitle(highlightTitlt, UIControlStateFlag::Highlighted);
    if (!normalTitle.isEmpty() && normalColor)
        button->setTitleColor(*normalColor, UIControlStateFlag::Normal);
    if (!highlightTitlt.isEmpty() && highlightColor)
        button->setTitleColor(*highlightColor, UIControlStateFlag::Highlighted);
    if (!normalTitle.isEmpty() && btnFont)
        button->titleLabel()->setFont(*btnFont);
    return button;
}

UITapGestureRecognizer* QNAutoGenerateTool::createTapGestureInstanceTarget(UIView* view, std::function<void()> action)
{
    auto* tap = new UITapGestureRecognizer([action = std::move(action)](UIGestureRecognizer*) { action(); });
    tap->setNumberOfTapsRequired(1);
    view->addGestureRecognizer(tap);
    return tap;
}

UITextField* QNAutoGenerateTool::createSpecifyTextFieldWithFrame(const QRectF& frame, qreal fontSize,
                                                                 UIKeyboardType keyboardType,
                                                                 NSTextAlignment textAlignment,
                                                                 const QColor& backGroundColor,
                                                                 UITextBorderStyle borderStyle, const QColor& textColor)
{
    auto* field = new UITextField(frame);
    field->setFont(UIFont::systemFontOfSize(fontSize));
    field->setKeyboardType(keyboardType);
    field->setTextAlignment(textAlignment);
    field->setBackgroundColor(backGroundColor);
    field->setBorderStyle(borderStyle);
    field->setTextColor(textColor);
    return field;
}

QSizeF QNAutoGenerateTool::calculateSizeWithString(const QString& text, const QFont& font)
{
    return NSStringSizeWithFont(text, font, QSizeF(std::numeric_limits<float>::max(), 40),
                                NSLineBreakMode::ByWordWrapping);
}

UIView* QNAutoGenerateTool::createPromtViewWithFrame(const QRectF& frame, const QString& text, int showTime)
{
    auto* prompt = new UIView(frame);
    prompt->setBackgroundColor(QColor(51, 51, 51));
    prompt->addSubview(createSpecifyLabelWithFrame(QRectF(0, 0, frame.width(), frame.height() - 3), text, 14, Qt::white,
                                                   NSTextAlignment::Center));
    m_promptView = prompt;
    m_isShow = true;
    m_promptTimer.start(platform::DispatchQueue::main(), std::chrono::seconds(showTime), false,
                        [this] { removeCurrentPromtView(); });
    return prompt;
}

void QNAutoGenerateTool::removeCurrentPromtView()
{
    m_promptTimer.stop();
    if (m_promptView) {
        m_promptView->removeFromSuperview();
        delete m_promptView.data();
    }
    m_isShow = false;
}
