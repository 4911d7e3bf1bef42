#include "ui_framework/view/TextfieldButtonCell.h"

#include "ui_framework/view/InsetsTextField.h"
#include "ui_framework/view/TextFieldLengthLimit.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

TextfieldButtonCell::TextfieldButtonCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : TextfieldRowCell(style, reuseIdentifier, kDefaultCountLimit)
{
    m_txtField = new InsetsTextField(QRectF());
    m_txtField->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    m_txtField->setDelegate(this);
    m_txtField->setPlaceholder(QString());
    m_txtField->setFont(UIFont::systemFontOfSize(16));
    m_txtField->setReturnKeyType(UIReturnKeyType::Done);
    m_txtField->setAutocorrectionType(UITextAutocorrectionType::No);
    m_txtField->setAutocapitalizationType(UITextAutocapitalizationType::None);
    m_txtField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    addSubview(m_txtField);

    m_btnRight = UIButton::buttonWithType(UIButtonType::Custom);
    m_btnRight->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    m_btnRight->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_btnRight->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_btnRight->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { buttonAction(sender); });
    addSubview(m_btnRight);
}

void TextfieldButtonCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QRectF content = contentView()->frame();
    m_txtField->setFrame(QRectF(content.x() + 20, content.y() + 5, content.width() - 130, content.height() - 10));
    const QRectF input = m_txtField->frame();
    m_btnRight->setFrame(QRectF(content.width() - 100, input.y(), 85, input.height()));
}

bool TextfieldButtonCell::shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement)
{
    if (delegate()) {
        QString next = field->text();
        next.replace(range.location, range.length, replacement);
        delegate()->updateTextLabelAtIndexPath(indexPath(), next);
    }
    return textfieldlimit::shouldChangeWithinLimit(range, replacement, nCountLimit());
}

void TextfieldButtonCell::buttonAction(UIControl* sender)
{
    if (sender != m_btnRight)
        return;
    m_txtField->resignFirstResponder();
    if (auto* buttonDelegate = dynamic_cast<TextfieldButtonCellDelegate*>(delegate()))
        buttonDelegate->onButtonOfTextfieldButtonCellClicked(indexPath(), m_txtField->text());
}
