#pragma once

#include "group/filedisk/WndCallParam.h"

#include <QPointer>

#include <functional>

class UIBase;
class UINavigationController;
class UIViewController;

// The disk's window types: the files screen, the preview and the file selection.
enum DiskWndType : qint32 { kWndFileDisk = 2, kWndFileRead = 3, kWndFileSelect = 4 };

// Drives the navigation stack of a disk presented on its own. At most one manager exists (the
// current one); the class operations act on it and do nothing without it. A disk pushed onto a
// caller's own stack makes none. Main thread only.
class UIManager {
public:
    using WndClass = std::function<UIBase*()>;

    // The current manager; null when none exists.
    static UIManager* current();

    // Closes the current manager's stack, presents a new stack with an empty root from
    // `controller` and makes the manager that drives it.
    static void doInitModal(UIViewController* controller);
    // Makes the current manager for the navigation controller, unless one exists.
    static void doInit(UINavigationController* nav);
    // Unwinds and dismisses the managed stack and drops the current manager.
    static void doClose();
    static void doNavWnd(const WndCallParam::Ptr& param);
    static void doNavBack();
    static void doNavBack(int count);

    void setNav(UINavigationController* nav) { m_nav = nav; }
    UINavigationController* getNav() const { return m_nav; }
    // The maker of a window type's screen; empty for a type that has no screen.
    static WndClass getWndClass(qint32 wndType);
    // Pushes the screen of the parameter's window type (animated unless `isPop`, which first
    // pops the top screen without animation).
    void navWnd(const WndCallParam::Ptr& param, bool isPop);
    void navWnd(const WndCallParam::Ptr& param) { navWnd(param, false); }
    // One screen back, animated whatever is asked.
    void navBack(bool animated);
    // Back `count` screens; a count at or beyond the stack's depth goes back to the first.
    void navBackNum(int count);
    void disableInteractivePopGestureRecognize();

private:
    QPointer<UINavigationController> m_nav; // not owned: the presenting screen owns the stack
};
