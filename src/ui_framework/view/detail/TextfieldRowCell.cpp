#include "ui_framework/view/detail/TextfieldRowCell.h"

namespace ui_framework::detail {

TextfieldRowCell::TextfieldRowCell(UITableViewCellStyle style, const QString& reuseIdentifier, int countLimit)
    : UITableViewCell(style, reuseIdentifier)
    , m_nCountLimit(countLimit)
{
}

bool TextfieldRowCell::textFieldShouldReturn(UITextField*)
{
    if (m_delegate)
        m_delegate->textFieldDidReturnWithIndexPath(m_indexPath);
    return true;
}

void TextfieldRowCell::textFieldDidBeginEditing(UITextField*)
{
    if (m_delegate)
        m_delegate->textFieldDidBeginEditingWithIndexPath(m_indexPath);
}

bool TextfieldRowCell::textFieldShouldClear(UITextField*)
{
    if (m_delegate)
        m_delegate->clearTextLabelContent(m_indexPath);
    return true;
}

} // namespace ui_framework::detail
