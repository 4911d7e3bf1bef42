#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

class UIView;

inline const QString UIMenuControllerWillHideMenuNotification = QStringLiteral("UIMenuControllerWillHideMenuNotification");

// One command of the edit menu: its title and what choosing it does.
struct UIMenuItem {
    QString title;
    std::function<void()> action;
};

// The shared edit menu: a dark bar of commands over a target rectangle of a view (above it when
// there is room, else below), shown on top of the view's window. Choosing a command hides the
// menu first, then runs the command; a touch anywhere else hides it. Every hide posts
// UIMenuControllerWillHideMenuNotification on the default centre. Main thread only.
class UIMenuController {
public:
    static UIMenuController& sharedMenuController();

    const QList<UIMenuItem>& menuItems() const { return m_items; }
    void setMenuItems(const QList<UIMenuItem>& items) { m_items = items; }
    // The rectangle in `view`'s coordinates; the menu shows in the view's window.
    void setTargetRect(const QRectF& rect, UIView* view);
    bool isMenuVisible() const { return !m_menu.isNull(); }
    // Showing with no item, or with no target view in a window, shows nothing.
    void setMenuVisible(bool visible, bool animated = false);
    // The shown bar (none while hidden), for tests and drawing.
    UIView* menuView() const;

private:
    UIMenuController() = default;
    void show();
    void hide();

    QList<UIMenuItem> m_items;
    QRectF m_targetRect;
    QPointer<UIView> m_targetView; // not owned
    QPointer<UIView> m_menu;       // the full-window catcher; owned by the window
};
