#include "LoginScreenFixture.h"

#include "login/LoginKivInterfaceInstance.h"
#include "login/session/LoginCurrentUser.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace login_test {

namespace {

template<typename List, typename Entry>
bool removeNamed(List& list, const Entry& entry, const std::function<QString(const Entry&)>& nameOf)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (nameOf(*list.at(i)) == nameOf(entry)) {
            list.removeAt(i);
            return true;
        }
    return false;
}

QString accountName(const UserConfig& account)
{
    return account.strAccount();
}

QString jobNumberName(const JobNumberConfig& jobNumber)
{
    return jobNumber.strJobNumber();
}

} // namespace

std::shared_ptr<UserConfig> InMemoryAccountStore::getLastUserConfig()
{
    return accounts.isEmpty() ? nullptr : accounts.first();
}

bool InMemoryAccountStore::saveUserConfig(const UserConfig& account)
{
    removeNamed<QList<std::shared_ptr<UserConfig>>, UserConfig>(accounts, account, accountName);
    auto copy = std::make_shared<UserConfig>();
    copy->loadUserConfig(account);
    copy->setQwWemUid(account.qwWemUid());
    copy->setDwLastTime(++clock);
    accounts.prepend(copy);
    return true;
}

bool InMemoryAccountStore::removeUserConfig(const UserConfig& account)
{
    return removeNamed<QList<std::shared_ptr<UserConfig>>, UserConfig>(accounts, account, accountName);
}

std::shared_ptr<JobNumberConfig> InMemoryAccountStore::getLatestJobNumberConfig()
{
    return jobNumbers.isEmpty() ? nullptr : jobNumbers.first();
}

bool InMemoryAccountStore::saveJobNumberConfig(const JobNumberConfig& jobNumber)
{
    removeNamed<QList<std::shared_ptr<JobNumberConfig>>, JobNumberConfig>(jobNumbers, jobNumber, jobNumberName);
    auto copy = std::make_shared<JobNumberConfig>();
    copy->loadJobNumberConfig(jobNumber);
    copy->setDwLastTime(++clock);
    jobNumbers.prepend(copy);
    return true;
}

bool InMemoryAccountStore::removeJobNumberConfig(const JobNumberConfig& jobNumber)
{
    return removeNamed<QList<std::shared_ptr<JobNumberConfig>>, JobNumberConfig>(jobNumbers, jobNumber, jobNumberName);
}

std::shared_ptr<UserConfig> makeAccount(const QString& name, std::int64_t lastTime, bool savePassword, bool autoLogin,
                                        const QString& ticket, const QString& blowfish)
{
    auto account = std::make_shared<UserConfig>();
    account->setStrAccount(name);
    account->setDwLastTime(lastTime);
    account->setBSavePassword(savePassword);
    account->setBAutoLogin(autoLogin);
    account->setStrTicket(ticket);
    account->setStrBlowFish(blowfish);
    return account;
}

std::shared_ptr<JobNumberConfig> makeJobNumber(const QString& number, std::int64_t lastTime, bool savePassword,
                                               bool autoLogin, const QString& ticket, const QString& blowfish)
{
    auto jobNumber = std::make_shared<JobNumberConfig>();
    jobNumber->setStrJobNumber(number);
    jobNumber->setDwLastTime(lastTime);
    jobNumber->setBSavePassword(savePassword);
    jobNumber->setBAutoLogin(autoLogin);
    jobNumber->setStrTicket(ticket);
    jobNumber->setStrBlowFish(blowfish);
    return jobNumber;
}

void LoginScreenTest::SetUp()
{
    UIKitTest::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    initialUIScreenParam();
    LoginAccountStore::install(store);
    UserConfigStore::install(std::make_shared<InMemoryUserConfigStore>(store));
}

void LoginScreenTest::TearDown()
{
    window.reset();
    UserConfigStore::install(nullptr);
    LoginAccountStore::install(nullptr);
    LoginCurrentUser::install(nullptr);
    LoginAvatarLoader::install(nullptr);
    UIImage::setSearchPaths({});
    platform::Bundle::setMainResourcePath({});
    UIKitTest::TearDown();
}

SchoolLoginViewController* LoginScreenTest::openLoginScreen()
{
    auto* screen = ZqBaseViewController::create<SchoolLoginViewController>(false, true, nullptr);
    navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(50));
    return screen;
}

QStringList LoginScreenTest::shownTexts(UIView* root)
{
    QStringList texts;
    for (UIView* view : uikittest::subviewsOfType<UIView>(root)) {
        bool visible = true;
        for (UIView* up = view; up && up != root; up = up->superview())
            visible = visible && !up->isHidden() && up->alpha() > 0;
        if (!visible)
            continue;
        if (auto* label = dynamic_cast<UILabel*>(view); label && !label->text().isEmpty())
            texts << label->text();
        if (auto* field = dynamic_cast<UITextField*>(view))
            texts << (field->text().isEmpty() ? field->placeholder() : field->text());
    }
    texts.removeAll(QString());
    return texts;
}

void LoginScreenTest::expectReadableTexts(UIView* root)
{
    static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9]+(_[A-Za-z0-9]+)+$"));
    const QStringList texts = shownTexts(root);
    EXPECT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_FALSE(key.match(text).hasMatch()) << "raw key on screen: " << text.toStdString();
}

namespace {

QList<UIAlertView*> shownAlerts()
{
    QList<UIAlertView*> alerts;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        for (UIAlertView* alert : uikittest::subviewsOfType<UIAlertView>(screenWindow))
            if (alert->isVisible())
                alerts << alert;
    return alerts;
}

} // namespace

QStringList LoginScreenTest::shownToasts()
{
    QStringList texts;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(screenWindow))
            texts << toast->text();
    return texts;
}

QStringList LoginScreenTest::shownAlertMessages()
{
    QStringList messages;
    for (UIAlertView* alert : shownAlerts())
        messages << alert->title() + QLatin1Char('|') + alert->message();
    return messages;
}

void LoginScreenTest::pressAlertButton(const QString& title)
{
    for (UIAlertView* alert : shownAlerts())
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(alert))
            if (button->currentTitle() == title) {
                button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
                return;
            }
    ADD_FAILURE() << "no alert button " << title.toStdString();
}

} // namespace login_test
