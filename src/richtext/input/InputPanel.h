#pragma once

#include "richtext/input/InputToolPanel.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIView.h"

class ChatInputViewDelegate;
class InputMainPanel;

// A composer at the bottom of its parent: a tool bar on top and room for one board (216
// points) below it. It follows the keyboard and shows, swaps or hides boards by moving its top
// edge, and tells the delegate of every move. Main thread only.
class InputPanel : public UIView, public InputToolPanelDelegate {
public:
    static constexpr qreal kBoardHeight = 216;

    // The height is always the tool bar's plus the board area; the frame's height is ignored.
    InputPanel(const QRectF& frame, InputToolPanel* toolPanel);
    ~InputPanel() override;

    InputToolPanel* toolPanel() const { return m_toolPanel; }
    // Swaps the tool bar, handing the delegate on.
    void setToolPanel(InputToolPanel* toolPanel);
    ChatInputViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(ChatInputViewDelegate* delegate);
    InputMainPanel* mainPanel() const { return m_mainPanel; }
    void setMainPanel(InputMainPanel* board) { m_mainPanel = board; }
    bool needHideToolPanel() const { return m_needHideToolPanel; }
    void setNeedHideToolPanel(bool hide) { m_needHideToolPanel = hide; }

    void changeMainPanel(UIView* board) override;
    void showMainPanel();
    void hideMainPanel();

    void addObserverForUIKeyboard();
    void removeObserverForUIKeyboard();
    // A keyboard of some height is followed from its frame's change alone. One of no height
    // (the desktop's, when the phone's is not drawn) has the same frame shown and hidden, so it
    // is followed from its will-show and will-hide notices instead.
    void keybordWillShow(const platform::Notification& notification);
    void keybordWillHide(const platform::Notification& notification);
    void keyboardWillChangeFrame(const platform::Notification& notification);

private:
    void followKeyboardOfNoHeight(const QVariantMap& info, bool showing);
    void reportTopChange(double offset);
    void setTop(qreal top);
    void dropBoard();

    InputToolPanel* m_toolPanel = nullptr;      // owned as a subview
    ChatInputViewDelegate* m_delegate = nullptr; // not owned
    InputMainPanel* m_mainPanel = nullptr;      // owned as a subview while it shows; else its node's
    bool m_needHideToolPanel = false;
    platform::ObserverToken m_keyboardWillShow;
    platform::ObserverToken m_keyboardWillHide;
    platform::ObserverToken m_keyboardWillChangeFrame;
};
