#pragma once

#include "AppLogin.h"
#include "BackendTest.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class AppListViewController;
class AppUnit;
class UINavigationController;
class UIView;

// 张磊 logged in against the stand-in backend, in the application started the way its entry
// point starts it, with the steps to the me tab's application centre and its tiles.
class AppCentreAppTest : public BackendTest {
protected:
    static constexpr std::chrono::seconds kPatience{60};

    void TearDown() override;

    // Logs 张磊 in and taps the me tab's application-centre entry; answers the list once it is
    // the top screen of the me tab's stack, or none with the test failed.
    AppListViewController* openAppCentre();
    // "<section>: <tile name> ..." of the list as shown.
    static QStringList shownTiles(AppListViewController* list);
    static AppUnit* tileNamed(AppListViewController* list, const QString& name);
    static void tapWhenReady(UIView* view);

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    UINavigationController* m_me = nullptr; // the me tab's stack, owned by the main tab bar
};
