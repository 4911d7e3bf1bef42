#pragma once

#include "ui_framework/view/detail/TextfieldRowCell.h"

class UILabel;

// A table row with a caption at the left and a boxed input at the right. It reports editing,
// clearing and, when editing ends, the final text to its delegate with the row's index path,
// and cuts what would pass the length limit (on whole characters).
class TextfieldCell : public ui_framework::detail::TextfieldRowCell {
public:
    static constexpr int kDefaultCountLimit = 100;

    TextfieldCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UILabel* lbLeft() const { return m_lbLeft; }
    UITextField* tfRight() const { return m_tfRight; }

    void layoutSubviews() override;

private:
    void textFieldDidEndEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;

    UILabel* m_lbLeft;         // owned by the content view
    UITextField* m_tfRight;    // owned by the content view
};
