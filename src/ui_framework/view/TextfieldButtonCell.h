#pragma once

#include "ui_framework/view/detail/TextfieldRowCell.h"

class InsetsTextField;
class UIButton;

// A table row with an input and a button at its right. It reports editing, each edit's
// would-be text, clearing and the button to its delegate with the row's index path, and
// refuses typing from the length limit on (deleting, a line feed and a paste that starts
// before the limit still pass).
class TextfieldButtonCell : public ui_framework::detail::TextfieldRowCell {
public:
    static constexpr int kDefaultCountLimit = 50;

    TextfieldButtonCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    InsetsTextField* txtField() const { return m_txtField; }
    UIButton* btnRight() const { return m_btnRight; }

    void layoutSubviews() override;

private:
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    void buttonAction(UIControl* sender);

    InsetsTextField* m_txtField; // owned as a subview
    UIButton* m_btnRight;        // owned as a subview
};
