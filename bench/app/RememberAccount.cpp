// Prepares the start-up benchmark's remembered account: starts the program's libraries the way
// the program starts, types an account and its password into the login screen, taps log in and
// waits for what the login shows next (the main tabs, or a first-run step before them) and for the
// account store to remember the account with its ticket. The next start of the program on the
// same data folder logs in by that ticket by itself.
//
//   bench_app_remember_account <data dir> <SysConfig.plist> <account> <password>
#include "ProcessSetUp.h"

#include "shell/ProcessWideObjects.h"
#include "shell/TovaneApplication.h"
#include "shell/ZqVexoUAppDelegate.h"

#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/controller/SchoolLoginViewController.h"
#include "user/core/UserConfig.h"
#include "user/db/SysDbDao.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int kPatienceMs = 60000;

// Runs the event loop until `condition` holds; false when the patience ran out first.
bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > kPatienceMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Keys pressed into the field's editor, as a keyboard would.
void typeInto(UITextField* field, const QString& text)
{
    QLineEdit* editor = field->findChild<QLineEdit*>();
    if (!editor)
        return;
    editor->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
}

int fail(const char* what)
{
    std::fprintf(stderr, "remember account: %s\n", what);
    return 1;
}

// Logs the account in once and waits until the account store remembers it; the exit status.
int rememberAccount()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5)
        return fail("usage: bench_app_remember_account <data dir> <SysConfig.plist> <account> <password>");
    const QString account = arguments.at(3);
    if (!setUpProcess({arguments.at(1), QStringLiteral(TOVANE_RESOURCES_DIR), arguments.at(2)}))
        return fail("the process could not be set up");

    ZqVexoUAppDelegate delegate;
    delegate.didFinishLaunching();
    UIScreen::mainScreen()->displayWidget()->show();
    auto* front = dynamic_cast<UINavigationController*>(delegate.getCurrentWindow()->rootViewController());
    auto* login = front ? dynamic_cast<SchoolLoginViewController*>(front->topViewController()) : nullptr;
    if (!login)
        return fail("the front screen is not the login screen");

    typeInto(login->tfName(), account);
    typeInto(login->tfPwd(), arguments.at(4));
    if (!waitUntil([login] { return login->agentForVexoSCLogin()->isLoginInit(); }))
        return fail("the security centre's session did not open");
    login->btnLogin()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    // An account's first login may show a first-run step (the advised follows) over the login
    // screen before the main tabs; either means the login went through.
    if (!waitUntil([front] { return front->presentedViewController() != nullptr; }))
        return fail("the login showed nothing over the login screen");
    const bool remembered = waitUntil([&account] {
        const std::shared_ptr<UserConfig> config = SysDbDao::instance()->getUserConfigWithUsername(account);
        return config && config->bAutoLogin() && !config->strTicket().isEmpty();
    });
    delegate.applicationWillTerminate();
    return remembered ? 0 : fail("the account store did not remember the account");
}

} // namespace

int main(int argc, char** argv)
{
    TovaneApplication app(argc, argv);
    const int status = rememberAccount();
    // Quits through the event loop, as the program does: the databases are released as it
    // quits, while the application object still lives.
    QTimer::singleShot(0, &app, [status] { QCoreApplication::exit(status); });
    QApplication::exec();
    closeProcessWideObjects();
    return status;
}
