#pragma once

#include "ui_framework/view/TextfieldRowDelegate.h"

#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

namespace ui_framework::detail {

// What the text-field rows have in common: the row's index path, the delegate it reports to
// and the length limit, and the reports that do not depend on the row (editing began, the
// return key, the clear button). Each row adds its own input and how it keeps to the limit.
class TextfieldRowCell : public UITableViewCell, protected UITextFieldDelegate {
public:
    const NSIndexPath& indexPath() const { return m_indexPath; }
    void setIndexPath(const NSIndexPath& indexPath) { m_indexPath = indexPath; }
    TextfieldRowDelegate* delegate() const { return m_delegate; }
    void setDelegate(TextfieldRowDelegate* delegate) { m_delegate = delegate; } // not owned
    int nCountLimit() const { return m_nCountLimit; }
    void setNCountLimit(int limit) { m_nCountLimit = limit; }

protected:
    TextfieldRowCell(UITableViewCellStyle style, const QString& reuseIdentifier, int countLimit);

    bool textFieldShouldReturn(UITextField*) override;
    void textFieldDidBeginEditing(UITextField*) override;
    bool textFieldShouldClear(UITextField*) override;

private:
    NSIndexPath m_indexPath;
    TextfieldRowDelegate* m_delegate = nullptr;
    int m_nCountLimit;
};

} // namespace ui_framework::detail
