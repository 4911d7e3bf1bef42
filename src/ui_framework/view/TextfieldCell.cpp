#include "ui_framework/view/TextfieldCell.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/TableCellSelectColor.h"
#include "ui_framework/view/TextFieldLengthLimit.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

TextfieldCell::TextfieldCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : TextfieldRowCell(style, reuseIdentifier, kDefaultCountLimit)
{
    auto* selected = new UIView(frame());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    m_lbLeft = new UILabel(QRectF());
    m_lbLeft->setBackgroundColor(Qt::transparent);
    m_lbLeft->setTextColor(QColor::fromRgbF(0.285f, 0.376f, 0.541f));
    m_lbLeft->setFont(UIFont::systemFontOfSize(18));
    m_lbLeft->setTextAlignment(NSTextAlignment::Left);
    m_lbLeft->setText(QStringLiteral("lbLeft"));
    contentView()->addSubview(m_lbLeft);

    m_tfRight = new UITextField(QRectF());
    m_tfRight->setBackground(ui_framework::detail::skinImageNamed(QStringLiteral("inputbox.png")));
    m_tfRight->setBackgroundColor(Qt::transparent);
    m_tfRight->setReturnKeyType(UIReturnKeyType::Done);
    m_tfRight->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    m_tfRight->setFont(UIFont::systemFontOfSize(14));
    m_tfRight->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    m_tfRight->setDelegate(this);
    m_tfRight->setPlaceholder(QString());
    m_tfRight->setClipsToBounds(true);
    m_tfRight->setKeyboardType(UIKeyboardType::Default);
    // A left margin inside the box.
    m_tfRight->setLeftView(new UIView(QRectF(0, 0, 10, 10)));
    m_tfRight->setLeftViewMode(UITextFieldViewMode::Always);
    contentView()->addSubview(m_tfRight);
}

void TextfieldCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QRectF content = contentView()->frame();
    m_lbLeft->setFrame(QRectF(content.x() + 15, content.y(), 90, content.height() - 1));
    m_tfRight->setFrame(QRectF(content.x() + 85, 8, content.width() - 110, 40));
}

void TextfieldCell::textFieldDidEndEditing(UITextField* field)
{
    if (delegate())
        delegate()->updateTextLabelAtIndexPath(indexPath(), field->text());
}

bool TextfieldCell::shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement)
{
    const textfieldlimit::Decision decision =
        textfieldlimit::shouldChangeCuttingToLimit(field->text(), range, replacement, nCountLimit());
    if (decision.replacementText)
        field->setText(*decision.replacementText);
    if (decision.resignFirstResponder)
        field->resignFirstResponder();
    return decision.accept;
}
