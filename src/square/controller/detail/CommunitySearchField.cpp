#include "square/controller/detail/CommunitySearchField.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UITextField.h"

namespace community_search {

UITextField* makeSearchField(const QRectF& frame, double cornerRadius)
{
    auto* field = new UITextField(frame);
    field->setPlaceholder(QStringLiteral("查找团体"));
    field->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    field->setReturnKeyType(UIReturnKeyType::Search);
    field->setEnablesReturnKeyAutomatically(true);
    field->setBackgroundColor(QColor(0xf9, 0xf9, 0xf9));
    field->setFont(UIFont::systemFontOfSize(15));
    field->layer()->setCornerRadius(cornerRadius);
    field->layer()->setBorderWidth(1);
    field->layer()->setBorderColor(QColor(0xe2, 0xe2, 0xe2));
    return field;
}

} // namespace community_search
