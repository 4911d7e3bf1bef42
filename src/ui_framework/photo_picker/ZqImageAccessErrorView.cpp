#include "ui_framework/photo_picker/ZqImageAccessErrorView.h"

#include "foundation/category/BundleExt.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

constexpr qreal kSideMargin = 64;
constexpr qreal kTitleTop = 96;
constexpr qreal kGap = 10;

UILabel* wrappedLabel(const QFont& font, const char* key)
{
    auto* label = new UILabel;
    label->setFont(font);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setNumberOfLines(0);
    label->setText(platform::format(platform::localizedString(QString::fromUtf8(key)), applicationDisplayName()));
    return label;
}

QSizeF neededSize(const UILabel* label, qreal width)
{
    return NSStringSizeWithFont(label->text(), label->font(), QSizeF(width, 1000), NSLineBreakMode::ByWordWrapping);
}

} // namespace

QString applicationDisplayName()
{
    return displayNameString();
}

ZqImageAccessErrorView::ZqImageAccessErrorView(const QRectF& frame)
    : UIView(frame)
    , m_accessDeniedTitleLabel(wrappedLabel(UIFont::boldSystemFontOfSize(14), "ZqImagePickerController.AccessDeniedTitleText"))
    , m_accessDeniedDetailLabel(wrappedLabel(UIFont::systemFontOfSize(14), "ZqImagePickerController.AccessDeniedSuggestText"))
{
    setBackgroundColor(Qt::white);
    m_accessDeniedDetailLabel->setTextColor(Qt::gray);
    addSubview(m_accessDeniedTitleLabel);
    addSubview(m_accessDeniedDetailLabel);
}

void ZqImageAccessErrorView::layoutSubviews()
{
    UIView::layoutSubviews();
    const qreal width = bounds().width() - 2 * kSideMargin;
    const QRectF title(QPointF(kSideMargin, kTitleTop), neededSize(m_accessDeniedTitleLabel, width));
    m_accessDeniedTitleLabel->setFrame(title);
    m_accessDeniedDetailLabel->setFrame(
        QRectF(QPointF(kSideMargin, title.bottom() + kGap), neededSize(m_accessDeniedDetailLabel, width)));
}
