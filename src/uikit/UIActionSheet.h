#pragma once

#include "uikit/detail/AlertViewBase.h"

#include <QStringList>

class UIActionSheet;
class UILabel;

class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(UIActionSheet*, int /*buttonIndex*/) {}
    virtual void willPresentActionSheet(UIActionSheet*) {}
    virtual void didPresentActionSheet(UIActionSheet*) {}
    virtual void willDismissWithButtonIndex(UIActionSheet*, int /*buttonIndex*/) {}
    virtual void didDismissWithButtonIndex(UIActionSheet*, int /*buttonIndex*/) {}
};

// The system's action sheet, sliding up from the bottom of the alert window: an optional
// title, the destructive button (index 0, red), the other buttons, and the cancel button
// last in a group of its own. A tap on the dimmed screen counts as the cancel button.
// Shown, the sheet belongs to the alert window and is deleted after it is dismissed.
class UIActionSheet : public detail::AlertViewBase {
public:
    UIActionSheet(const QString& title, UIActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                  const QString& destructiveButtonTitle, const QStringList& otherButtonTitles = {});

    QString title() const { return m_title; }
    UIActionSheetDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(UIActionSheetDelegate* delegate) { m_delegate = delegate; }
    int destructiveButtonIndex() const { return m_buttons.destructiveIndex(); }
    // Gives the destructive style to another button (-1: to none).
    void setDestructiveButtonIndex(int index);
    // The sheet covers the screen whatever view it is shown from.
    void showInView(UIView* view);
    // The rectangle of the sheet's panel in screen coordinates while shown.
    QRectF panelFrame() const;

    void layoutSubviews() override;
    void touchesEnded(const QList<UITouch*>& touches, UIEvent* event) override;

private:
    void notifyWillPresent() override;
    void notifyClicked(int index) override;
    void notifyWillDismiss(int index) override;
    void notifyDidDismiss(int index) override;
    void animateAway(std::function<void()> done) override;
    void rebuild() override;
    qreal panelHeight() const;

    QString m_title;
    UIActionSheetDelegate* m_delegate;
    // The buttons' views are owned by the panel or the cancel group.
    UIView* m_panel;              // owned as a subview: everything but the cancel group
    UIView* m_cancelGroup;        // owned as a subview
    UILabel* m_titleLabel;        // owned by the panel
};
