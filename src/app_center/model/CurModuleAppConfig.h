#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>

class UIViewController;

// The built-in modules this program opens from the application list: module name (a built-in
// application's package string) to the creator of the screen that opens it: the second-hand
// market and the photo wall. Every other package string names a separate application.
// One per process; thread-safe.
class CurModuleAppConfig {
public:
    // Makes a new screen; the caller owns it.
    using ScreenCreator = std::function<UIViewController*()>;

    static CurModuleAppConfig& instance();

    bool isExistInCurModeConfig(const QString& moduleName) const;
    // The module's screen; the placeholder screen for a module this program does not contain.
    UIViewController* createOpenViewController(const QString& moduleName) const;

    QHash<QString, ScreenCreator> dicConfig() const;
    void setDicConfig(const QHash<QString, ScreenCreator>& config);

private:
    CurModuleAppConfig();
    // The one place where built-in modules are registered.
    void reconfigure();

    mutable std::mutex m_mutex;
    QHash<QString, ScreenCreator> m_dicConfig; // guarded by m_mutex
};
