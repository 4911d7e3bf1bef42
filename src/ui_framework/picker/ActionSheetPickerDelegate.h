#pragma once

#include "uikit/UIPickerView.h"

// The object a picker sheet shows: the picker view's data source and delegate, configured with
// the picker view before the sheet shows and told when Done is pressed (Cancel tells nothing).
class ActionSheetPickerDelegate : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    // Before the sheet shows; the picker is the sheet's and outlives nothing of this object.
    virtual void configurePickerView(UIPickerView* pickerView) = 0;
    // Done was pressed.
    virtual void actionSheetPickerDidSucceed() = 0;
};
