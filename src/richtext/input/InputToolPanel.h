#pragma once

#include "uikit/UIView.h"

class ChatInputViewDelegate;
class InputMainPanel;
class UIImageView;

// The input panel as its tool bar sees it.
class InputToolPanelDelegate {
public:
    virtual ~InputToolPanelDelegate() = default;
    // Shows, swaps or (with none) hides the board under the tool bar.
    virtual void changeMainPanel(UIView* /*board*/) {}
};

// The row of a composer: a background, then the controls of its tool nodes, which a subclass
// creates and places in initToolPanel().
class InputToolPanel : public UIView {
public:
    explicit InputToolPanel(const QRectF& frame, bool hasExtraBtn = false);

    ChatInputViewDelegate* delegate() const { return m_delegate; }
    // Not owned; the input panel passes its own on.
    void setDelegate(ChatInputViewDelegate* delegate) { m_delegate = delegate; }
    InputToolPanelDelegate* inputToolPanelDelegate() const { return m_inputToolPanelDelegate; }
    void setInputToolPanelDelegate(InputToolPanelDelegate* delegate) { m_inputToolPanelDelegate = delegate; }
    // A 45-point strip on the left is kept for an extra button.
    bool hasExtraBtn() const { return m_hasExtraBtn; }
    UIImageView* backgroundImageView() const { return m_background; }

protected:
    // Creates and places the nodes; subclasses call it from their constructors.
    virtual void initToolPanel() {}
    // Asks the input panel to show the board, or to put it away (none).
    void changeMainPanel(UIView* board);
    // The text field changed height by -difference: the delegate hears of it, the row and the
    // input panel around it grow upwards by as much, the board area staying where it is.
    void resizeWithPanel(double difference);

private:
    ChatInputViewDelegate* m_delegate = nullptr;                 // not owned
    InputToolPanelDelegate* m_inputToolPanelDelegate = nullptr;  // not owned: the hosting panel
    bool m_hasExtraBtn = false;
    UIImageView* m_background = nullptr;                         // owned as a subview
};
