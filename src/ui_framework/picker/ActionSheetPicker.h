#pragma once

#include "ui_framework/picker/ActionSheetPickerDelegate.h"

#include "uikit/UIView.h"

#include <memory>

class UIButton;
class UILabel;
class UIPickerView;

// The sheet that shows a picker: a bar with an optional Cancel at the left, the title and Done at
// the right over a picker view, sliding up from the bottom of the key window over a dimmed
// screen. It makes its object the picker's data source and delegate and keeps it alive while it
// shows, calls its configure operation before showing and its done operation on Done; Cancel
// and a tap on the dimmed screen close it and tell nothing. It removes and deletes itself when
// closed.
class ActionSheetPicker : public UIView {
public:
    static constexpr qreal kBarHeight = 44;
    static constexpr qreal kPickerHeight = 216;
    static constexpr double kSlideDuration = 0.25;

    // Shows the sheet in the key window (or `host` when given); none without a window.
    static ActionSheetPicker* showPickerWithTitle(const QString& title,
                                                  std::shared_ptr<ActionSheetPickerDelegate> picker,
                                                  bool showCancelButton, UIView* host = nullptr);

    ~ActionSheetPicker() override;

    UIPickerView* pickerView() const { return m_pickerView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UIButton* doneButton() const { return m_doneButton; }
    // None when the sheet was shown without Cancel.
    UIButton* cancelButton() const { return m_cancelButton; }
    bool isClosing() const { return m_closing; }

private:
    ActionSheetPicker(const QRectF& frame, const QString& title, std::shared_ptr<ActionSheetPickerDelegate> picker,
                      bool showCancelButton);
    void close();

    std::shared_ptr<ActionSheetPickerDelegate> m_picker;
    UIView* m_panel;               // owned as a subview
    UIPickerView* m_pickerView;    // owned by the panel
    UILabel* m_titleLabel;         // owned by the panel
    UIButton* m_doneButton;        // owned by the panel
    UIButton* m_cancelButton = nullptr;
    bool m_closing = false;
};
