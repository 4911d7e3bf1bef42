#include "WalkSteps.h"

#include "UIKitTestSupport.h"

#include "testsupport/Wait.h"

#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "shell/MainTabViewController.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"

#include "ui_framework/controller/UserModuleViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CommonHeaderView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIControl.h"
#include "uikit/UILabel.h"
#include "uikit/UIMenuController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace doorwalk {

namespace {

// The view is drawn: it and every view holding it shown, inside a window.
bool drawn(UIView* view)
{
    return view && view->window() && view->isVisible();
}

bool showsText(UIView* view, const QString& text, bool prefix)
{
    QString shown;
    if (auto* label = dynamic_cast<UILabel*>(view))
        shown = label->text();
    else if (auto* button = dynamic_cast<UIButton*>(view))
        shown = button->currentTitle();
    else
        return false;
    return prefix ? shown.startsWith(text) : shown == text;
}

UIView* drawnTextIn(UIView* root, const QString& text, bool prefix)
{
    for (UIView* view : uikittest::subviewsOfType<UIView>(root))
        if (showsText(view, text, prefix) && drawn(view))
            return view;
    return nullptr;
}

// The windows over the application's main one (sheets, alerts), topmost first.
QList<UIWindow*> windowsTopFirst()
{
    QList<UIWindow*> windows = UIApplication::sharedApplication()->allWindows();
    std::reverse(windows.begin(), windows.end());
    return windows;
}

// Scrolls the rows of the tables and collections under the root through its sight until one
// shows the text.
UIView* textInRows(UIView* root, const QString& text, bool prefix)
{
    for (UITableView* table : uikittest::subviewsOfType<UITableView>(root)) {
        if (!drawn(table))
            continue;
        for (int section = 0; section < table->numberOfSections(); ++section)
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
                table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                table->layoutIfNeeded();
                if (UITableViewCell* cell = table->cellForRowAtIndexPath(path))
                    if (UIView* found = drawnTextIn(cell, text, prefix))
                        return found;
            }
    }
    for (UICollectionView* collection : uikittest::subviewsOfType<UICollectionView>(root)) {
        if (!drawn(collection))
            continue;
        for (int section = 0; section < collection->numberOfSections(); ++section)
            for (int item = 0; item < collection->numberOfItemsInSection(section); ++item) {
                const NSIndexPath path = NSIndexPath::indexPathForItem(item, section);
                collection->scrollToItemAtIndexPath(path, UICollectionViewScrollPositionFlag::CenteredVertically, false);
                collection->layoutIfNeeded();
                if (UICollectionViewCell* cell = collection->cellForItemAtIndexPath(path))
                    if (UIView* found = drawnTextIn(cell, text, prefix))
                        return found;
            }
    }
    return nullptr;
}

// The header of the front screen, or of the first screen it holds whose header shows (a drawer's
// home).
ZqCommonNavigationHeader* headerOf(UIViewController* front)
{
    if (auto* base = dynamic_cast<ZqBaseViewController*>(front); base && base->isViewLoaded()) {
        ZqCommonNavigationHeader* header = base->navigationHeader();
        if (auto* shown = dynamic_cast<UIView*>(header); shown && drawn(shown))
            return header;
    }
    for (UIViewController* child : front ? front->childViewControllers() : QList<UIViewController*>())
        if (ZqCommonNavigationHeader* header = headerOf(child))
            return header;
    return nullptr;
}

} // namespace

UIViewController* frontScreen(MainTabViewController* tabs)
{
    UIViewController* front = tabs;
    for (int depth = 0; front && depth < 32; ++depth) {
        if (UIViewController* presented = front->presentedViewController())
            front = presented;
        else if (auto* bar = dynamic_cast<UITabBarController*>(front))
            front = bar->selectedViewController();
        else if (auto* navigation = dynamic_cast<UINavigationController*>(front))
            front = navigation->topViewController();
        else
            break;
    }
    return front;
}

bool showTab(MainTabViewController* tabs, int tab)
{
    const auto root = [&]() -> UIViewController* {
        auto* stack = dynamic_cast<UINavigationController*>(tabs->viewControllers().value(tab));
        return stack && !stack->viewControllers().isEmpty() ? stack->viewControllers().first() : nullptr;
    };
    if (int(tabs->selectedIndex()) != tab) {
        UIView* item = tabs->tabBar()->viewForItem(tabs->viewControllers().at(tab)->tabBarItem().get());
        if (!uikittest::tapWhenTouchable(item, kPatience))
            return false;
    }
    return testsupport::waitUntil([&] { return frontScreen(tabs) == root() && uikittest::takesTouches(root()->view()); }, kPatience);
}

std::optional<std::string> walkPath(MainTabViewController* tabs, const std::vector<Step>& path,
                                    const std::function<void()>& afterEachScreen, std::size_t fromStep,
                                    std::vector<QPointer<UIViewController>>* stepFronts)
{
    const auto front = [tabs] { return frontScreen(tabs); };
    if (stepFronts)
        stepFronts->resize(path.size());
    for (std::size_t at = fromStep; at < path.size(); ++at) {
        const Step& step = path[at];
        UIViewController* before = front();
        if (stepFronts)
            (*stepFronts)[at] = before;
        UIView* target = nullptr;
        // The screen in front has come to rest before a finger looks for its door.
        if (!testsupport::waitUntil([&] {
                UIViewController* shown = front();
                return shown && shown->isViewLoaded() && (step.onPanel || uikittest::takesTouches(shown->view()))
                       && (target = step.door(shown)) && reachable(target);
            }, kPatience))
            return "no " + step.what.toStdString() + " on " + nameOf(front()) + ": " + shownTexts(front()).toStdString()
                   + (target ? " (it shows, under " + hitChain(target).toStdString() + ")" : std::string());
        if (step.act)
            step.act(front(), target);
        else
            uikittest::tapView(target);
        if (step.staysOnScreen)
            continue;
        // The next step waits for the new screen to come to rest: an alert may cover it first.
        if (!testsupport::waitUntil([&] { return front() != before && front() && front()->isViewLoaded()
                                                 && front()->view()->window(); }, kPatience))
            return step.what.toStdString() + " opened nothing over " + nameOf(before) + "; in front: " + nameOf(front()) + ": "
                   + shownTexts(front()).toStdString();
        if (afterEachScreen)
            afterEachScreen();
    }
    return std::nullopt;
}

// The texts the screen in front shows, for a failure's message.
QString shownTexts(UIViewController* front)
{
    QStringList texts;
    if (front && front->isViewLoaded())
        for (UIView* view : uikittest::subviewsOfType<UIView>(front->view())) {
            if (!view->isVisible())
                continue;
            if (auto* label = dynamic_cast<UILabel*>(view); label && !label->text().isEmpty())
                texts << label->text();
            else if (auto* button = dynamic_cast<UIButton*>(view); button && !button->currentTitle().isEmpty())
                texts << u'[' + button->currentTitle() + u']';
        }
    texts.removeDuplicates();
    texts = texts.mid(0, 40);
    for (UIAlertView* alert : uikittest::shownAlerts()) {
        QStringList buttons;
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(alert))
            buttons << button->currentTitle();
        texts.prepend(u"alert: "_s + alert->title() + u' ' + alert->message() + u" ["_s + buttons.join(u", "_s) + u']');
    }
    if (!uikittest::shownSheets().isEmpty())
        texts.prepend(u"an action sheet"_s);
    if (front && front->isViewLoaded()) {
        // What a finger at the screen's centre lands on, when the screen does not take it.
        const QPointF centre = front->view()->convertPointToView(front->view()->bounds().center(), nullptr);
        QList<UIWindow*> windows = UIApplication::sharedApplication()->allWindows();
        for (qsizetype i = windows.size() - 1; i >= 0; --i)
            if (UIView* hit = windows[i]->isHidden() ? nullptr : windows[i]->hitTest(centre - windows[i]->frame().topLeft(), nullptr)) {
                if (hit != front->view() && !hit->isDescendantOfView(front->view())) {
                    QStringList chain;
                    for (UIView* up = hit; up; up = up->superview())
                        chain << QString::fromLatin1(typeid(*up).name()) + u'@' + u"%1x%2"_s.arg(up->frame().width()).arg(up->frame().height());
                    texts.prepend(u"covered by "_s + chain.join(u" < "_s));
                }
                break;
            }
    }
    return texts.join(u" | "_s);
}


std::string nameOf(UIViewController* screen)
{
    return screen ? typeid(*screen).name() : "none";
}

bool reachable(UIView* view)
{
    if (!drawn(view))
        return false;
    const QPointF point = view->convertPointToView(view->bounds().center(), nullptr);
    for (UIWindow* window : windowsTopFirst()) {
        if (window->isHidden())
            continue;
        UIView* hit = window->hitTest(point - window->frame().topLeft(), nullptr);
        if (!hit)
            continue;
        if (hit == view || hit->isDescendantOfView(view))
            return true;
        // A button laid over a text (a "more" strip) takes the finger that taps the text.
        if (dynamic_cast<UILabel*>(view) && dynamic_cast<UIControl*>(hit) && hit->window() == view->window())
            return true;
        // A label or picture inside a row or control: the finger lands inside that row or control.
        for (UIView* up = view->superview(); up; up = up->superview())
            if (dynamic_cast<UIControl*>(up) || dynamic_cast<UITableViewCell*>(up) || dynamic_cast<UICollectionViewCell*>(up))
                return hit == up || hit->isDescendantOfView(up);
        return false;
    }
    return false;
}

QString hitChain(UIView* view)
{
    if (!view)
        return u"nothing"_s;
    const QPointF point = view->convertPointToView(view->bounds().center(), nullptr);
    for (UIWindow* window : windowsTopFirst()) {
        if (window->isHidden())
            continue;
        UIView* hit = window->hitTest(point - window->frame().topLeft(), nullptr);
        if (!hit)
            continue;
        QStringList chain;
        for (UIView* up = hit; up; up = up->superview())
            chain << QString::fromLatin1(typeid(*up).name());
        return chain.join(u" < "_s);
    }
    return u"no window"_s;
}

UIViewController* findHeld(UIViewController* front, const std::function<bool(UIViewController*)>& isIt)
{
    if (!front)
        return nullptr;
    if (isIt(front))
        return front->isViewLoaded() && drawn(front->view()) ? front : nullptr;
    for (UIViewController* child : front->childViewControllers())
        if (UIViewController* found = findHeld(child, isIt))
            return found;
    return nullptr;
}

UIView* shownText(UIViewController* front, const QString& text, bool prefix)
{
    for (UIWindow* window : windowsTopFirst()) {
        if (window->isHidden() || (front && front->isViewLoaded() && front->view()->window() == window))
            continue;
        if (UIView* found = drawnTextIn(window, text, prefix))
            return found;
    }
    if (!front || !front->isViewLoaded())
        return nullptr;
    UIView* found = drawnTextIn(front->view(), text, prefix);
    // One drawn out of a finger's reach (on a page beside the one shown) gives way to a row
    // scrolled into sight.
    if (!found || !reachable(found))
        if (UIView* row = textInRows(front->view(), text, prefix))
            found = row;
    if (found)
        uikittest::scrollIntoSight(found);
    return found;
}

UIView* drawnText(UIView* root, const QString& text)
{
    return root ? drawnTextIn(root, text, false) : nullptr;
}

Step tapText(const QString& text)
{
    return Step{u"the text \""_s + text + u'"', [text](UIViewController* front) { return shownText(front, text); }, false, {}};
}

Step tapTextStarting(const QString& text)
{
    return Step{u"the text starting \""_s + text + u'"',
                [text](UIViewController* front) { return shownText(front, text, true); }, false, {}};
}

Step tapHeaderRight()
{
    return Step{u"the header's right button"_s,
                [](UIViewController* front) -> UIView* {
                    ZqCommonNavigationHeader* header = headerOf(front);
                    UIButton* button = header ? header->rightButton() : nullptr;
                    return drawn(button) ? button : nullptr;
                },
                false, {}};
}

Step tapHeaderBesideRight()
{
    return Step{u"the button beside the header's right one"_s,
                [](UIViewController* front) -> UIView* {
                    ZqCommonNavigationHeader* header = headerOf(front);
                    UIButton* button = header ? header->buttonBesideRight() : nullptr;
                    return drawn(button) ? button : nullptr;
                },
                false, {}};
}

Step tapRow(int section, int row)
{
    return Step{u"row %1 of section %2"_s.arg(row).arg(section),
                [section, row](UIViewController* front) -> UIView* {
                    if (!front || !front->isViewLoaded())
                        return nullptr;
                    for (UITableView* table : uikittest::subviewsOfType<UITableView>(front->view())) {
                        if (!drawn(table) || table->numberOfSections() <= section || table->numberOfRowsInSection(section) <= row)
                            continue;
                        const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
                        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                        table->layoutIfNeeded();
                        return table->cellForRowAtIndexPath(path);
                    }
                    return nullptr;
                },
                false, {}};
}

Step typeText(const QString& what, Finder field, const QString& text)
{
    return Step{what, std::move(field), true, [text](UIViewController*, UIView* door) {
                    if (auto* line = dynamic_cast<UITextField*>(door))
                        uikittest::typeInto(line, text);
                    else if (auto* lines = dynamic_cast<UITextView*>(door))
                        uikittest::typeInto(lines, text);
                }};
}

Step pressPanelButton(const QString& title, bool opensScreen)
{
    return Step{u"the panel's button \""_s + title + u'"',
                [title](UIViewController*) -> UIView* {
                    QList<UIView*> panels;
                    for (UIActionSheet* sheet : uikittest::shownSheets())
                        panels << sheet;
                    for (UIAlertView* alert : uikittest::shownAlerts())
                        panels << alert;
                    for (UIView* panel : panels)
                        for (UIButton* button : uikittest::subviewsOfType<UIButton>(panel))
                            if (button->currentTitle() == title && drawn(button))
                                return button;
                    return nullptr;
                },
                !opensScreen, {}, true};
}

Step longPressOn(const QString& what, Finder view)
{
    Step step{what, std::move(view), true, {}};
    step.act = [](UIViewController*, UIView* door) {
        const QPointF at = door->convertPointToView(door->bounds().center(), nullptr);
        uikittest::touchDown(at);
        // Held on the real clock past the press's threshold, with the event loop turning.
        const bool shown = testsupport::waitUntil([] { return UIMenuController::sharedMenuController().isMenuVisible(); },
                                                  std::chrono::seconds(5));
        uikittest::touchUp(at);
        EXPECT_TRUE(shown) << "a held finger shows the edit menu";
    };
    return step;
}

Step pressMenuItem(const QString& title)
{
    return Step{u"the edit menu's \""_s + title + u'"',
                [title](UIViewController*) -> UIView* {
                    UIView* menu = UIMenuController::sharedMenuController().menuView();
                    for (UIButton* button : menu ? uikittest::subviewsOfType<UIButton>(menu) : QList<UIButton*>())
                        if (button->currentTitle() == title && drawn(button))
                            return button;
                    return nullptr;
                },
                false, {}, true};
}

UIView* backButton(UIViewController* front)
{
    if (!front)
        return nullptr;
    // An application module's screen may carry a header of its own over the base's.
    if (auto* module = dynamic_cast<UserModuleViewController*>(front); module && module->commonHeaderView()
                                                                       && drawn(module->commonHeaderView()->btnLeft()))
        return module->commonHeaderView()->btnLeft();
    if (ZqCommonNavigationHeader* header = headerOf(front); header && drawn(header->leftButton()))
        return header->leftButton();
    // The advised follow and the avatar screen draw their own bars.
    if (auto* advised = dynamic_cast<YbQXVwCtrlAdvisedFollow*>(front); advised && drawn(advised->btnBack()))
        return advised->btnBack();
    if (auto* avatar = dynamic_cast<YbQXVwPeopleSetAvatarBaseController*>(front); avatar && drawn(avatar->backButton()))
        return avatar->backButton();
    for (UIViewController* child : front->childViewControllers())
        if (UIView* back = backButton(child))
            return back;
    return nullptr;
}

QString headerTitle(UIViewController* front)
{
    if (!front)
        return {};
    if (auto* module = dynamic_cast<UserModuleViewController*>(front); module && module->commonHeaderView()
                                                                       && drawn(module->commonHeaderView()))
        return module->commonHeaderView()->lbTitle()->text();
    if (ZqCommonNavigationHeader* header = headerOf(front))
        return header->centerTitleLabel() ? header->centerTitleLabel()->text() : QString();
    for (UIViewController* child : front->childViewControllers())
        if (const QString title = headerTitle(child); !title.isEmpty())
            return title;
    return {};
}

} // namespace doorwalk
