#pragma once

#include "ui_framework/view/TextfieldRowDelegate.h"

#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

class InsetsTextField;
class UIButton;

// A table row with an input and a button at its right. It reports editing, each edit's
// would-be text, clearing and the button to its delegate with the row's index path, and
// refuses typing from the length limit on (deleting, a line feed and a paste that starts
// before the limit still pass).
class TextfieldButtonCell : public UITableViewCell, private UITextFieldDelegate {
public:
    static constexpr int kDefaultCountLimit = 50;

    TextfieldButtonCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    InsetsTextField* txtField() const { return m_txtField; }
    UIButton* btnRight() const { return m_btnRight; }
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
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range, const QString& replacement) override;
    bool textFieldShouldClear(UITextField*) override;
    void buttonAction(UIControl* sender);

    InsetsTextField* m_txtField; // owned as a subview
    UIButton* m_btnRight;        // owned as a subview
    NSIndexPath m_indexPath;
    TextfieldRowDelegate* m_delegate = nullptr;
    int m_nCountLimit = kDefaultCountLimit;
};
