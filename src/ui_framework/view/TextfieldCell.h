#pragma once

#include "ui_framework/view/TextfieldRowDelegate.h"

#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

class UILabel;

// A table row with a caption at the left and a boxed input at the right. It reports editing,
// clearing and, when editing ends, the final text to its delegate with the row's index path,
// and cuts what would pass the length limit (on whole characters).
class TextfieldCell : public UITableViewCell, private UITextFieldDelegate {
public:
    static constexpr int kDefaultCountLimit = 100;

    TextfieldCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    UILabel* lbLeft() const { return m_lbLeft; }
    UITextField* tfRight() const { return m_tfRight; }
    const NSIndexPath& indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& indexPath) { m_indexPath = indexPath; }
    TextfieldRowDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextfieldRowDelegate* delegate) { m_delegate = delegate; } // not owned
    int nCountLimit() const { return m_nCountLimit; }
    void setNCountLimit(int limit) { m_nCountLimit = limit; }

    void layoutSubviews() override;

private:
    bool textFieldShouldReturn(UITextField*) override;
    void textFieldDidBeginEditing(UITextField*) override;
    void textFieldDidEndEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    bool textFieldShouldClear(UITextField*) override;

    UILabel* m_lbLeft;         // owned by the content view
    UITextField* m_tfRight;    // owned by the content view
    NSIndexPath m_indexPath;
    TextfieldRowDelegate* m_delegate = nullptr;
    int m_nCountLimit = kDefaultCountLimit;
};
