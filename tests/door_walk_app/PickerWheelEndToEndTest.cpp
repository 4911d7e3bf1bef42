// Every kind of picker the code builds turns by the mouse wheel under the pointer, a row a notch:
// each reached from the main tabs by taps, as a person opens it, then turned by notches over it.
#include "AppLogin.h"
#include "BackendTest.h"
#include "DoorPaths.h"
#include "WalkSession.h"
#include "UIKitTestSupport.h"
#include "WalkSteps.h"

#include "testsupport/Wait.h"

#include "backpack/flower/SendFlowerViewController.h"
#include "backpack/flower/ValueSelectorView.h"
#include "chat/controller/MessageContainerViewController.h"
#include "chat/view/MessageNavgationbarView.h"
#include "find_friend/controller/FindFriendMainViewController.h"
#include "find_friend/controller/SelectInfoPopViewController.h"
#include "personal_home/controller/PeopleInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "register/guide/controller/QNSelectRegionViewController.h"
#include "shell/MainTabViewController.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFollow.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/picker/ActionSheetPicker.h"
#include "ui_framework/picker/NativeActionSheetPicker.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPickerView.h"
#include "uikit/UITableView.h"

#include <QApplication>
#include <QSet>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace doorwalk;

namespace picker_wheel_test {

constexpr auto kPatience = 30s;

// A kind of picker as the build lists it from the sources: the class, the base that makes it one
// and the header that declares it.
struct PickerKind {
    const char* name;
    const char* base;
    const char* header;
};
#include "PickerKinds.inc"

// The column a person turns, as it shows over the screen in front.
struct Column {
    UIView* view = nullptr; // the picker, which takes the pointer
    QPointF pointer;        // where the pointer rests over the column, in the window (the screen)
    // The row it has come to rest on (in the band, or at the top of a list); -1 while it moves
    // or rests between two rows.
    std::function<int()> restingRow;
};
using ColumnFinder = std::function<Column(UIViewController* front)>;

// A row of the table: a kind, the taps that open one from its tab and the column to turn; or the
// reason no tap reaches one.
struct PickerDoor {
    const char* kind;
    const char* what; // which picker of the kind, for failures
    int tab = -1;
    std::vector<Step> path;
    ColumnFinder column;
    const char* noDoor = nullptr;
};

QPointF centreOf(UIView* view)
{
    return view->convertPointToView(view->bounds().center(), nullptr);
}

// The row at the top of a list, when it lies exactly there.
int topRowOf(UITableView* table)
{
    if (table->isDragging() || table->isDecelerating() || table->isWheelScrolling())
        return -1;
    const qreal top = table->contentOffset().y() + table->contentInset().top;
    const NSIndexPath path = table->indexPathForRowAtPoint(QPointF(1, top + 1));
    if (!path.isValid())
        return -1;
    return std::abs(table->rectForRowAtIndexPath(path).top() - top) < 0.5 ? path.row() : -1;
}

// The list of a selection screen of type T laid over the form in front.
template<typename T>
ColumnFinder listOver()
{
    return [](UIViewController* front) -> Column {
        auto* form = dynamic_cast<FindFriendMainViewController*>(front);
        auto* list = form ? dynamic_cast<T*>(form->shownPicker()) : nullptr;
        UITableView* table = list ? list->mainTableView() : nullptr;
        if (!table || table->numberOfRowsInSection(0) == 0)
            return {};
        return Column{table, centreOf(table), [table] { return topRowOf(table); }};
    };
}

// The home town's picker sheet over the personal information: its province column.
Column homeTownColumn(UIViewController* front)
{
    const QList<ActionSheetPicker*> sheets = uikittest::subviewsOfType<ActionSheetPicker>(front->view());
    if (sheets.isEmpty() || !dynamic_cast<NativeActionSheetPicker*>(sheets.first()->pickerView()->delegate()))
        return {};
    UIPickerView* wheels = sheets.first()->pickerView();
    return Column{wheels, wheels->convertPointToView(wheels->componentRect(0).center(), nullptr),
                  [wheels] { return wheels->isWheelScrolling() ? -1 : wheels->selectedRowInComponent(0); }};
}

// The send-flower sheet's count over the home page in front.
Column flowerCountColumn(UIViewController* front)
{
    SendFlowerViewController* sheet = nullptr;
    for (UIViewController* child : front->childViewControllers())
        if (!sheet)
            sheet = dynamic_cast<SendFlowerViewController*>(child);
    ValueSelectorView* selector = sheet ? sheet->flowerNumSelectorView() : nullptr;
    if (!selector)
        return {};
    return Column{selector, centreOf(selector), [selector] {
                      UIScrollView* scroll = selector->scrollView();
                      if (scroll->isDragging() || scroll->isDecelerating() || scroll->isWheelScrolling())
                          return -1;
                      const int row = selector->selectedIndex();
                      const qreal band = scroll->contentOffset().y() + scroll->contentInset().top;
                      return std::abs(band - row * SendFlowerViewController::kRowHeight) < 0.5 ? row : -1;
                  }};
}

// The personal information's row of that title, once the profile has come and no loading
// message covers the screen.
Step infoRow(const QString& title)
{
    return stay(tapOn<PeopleInfoViewController>(u"the information's row "_s + title, [title](PeopleInfoViewController* info) -> UIView* {
        const HUDPanelView* hud = ProgressHUDEx::findHud();
        if (!info->profile() || (hud && hud->isShowing()))
            return nullptr;
        const QList<QList<PeopleInfoViewController::Row>>& sections = info->sections();
        for (int section = 0; section < sections.size(); ++section)
            for (int row = 0; row < sections[section].size(); ++row)
                if (sections[section][row].title == title && sections[section][row].edit)
                    return info->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section));
        return nullptr;
    }));
}

// The first person of the own follow list, once the list has come and stands still.
Step firstFollowedPerson()
{
    return tapOn<YbQXVwCtrlPeopleFollow>(u"the first followed person's row"_s, [](YbQXVwCtrlPeopleFollow* list) -> UIView* {
        UITableView* table = list->tableView();
        if (list->isRequestingPage() || list->arrFollow().isEmpty() || !table || table->isDecelerating())
            return nullptr;
        return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    });
}

// The conditional friend search, from the chat tab's add button.
std::vector<Step> conditionalSearch()
{
    return {tapOn<MessageContainerViewController>(u"the chat tab's add button"_s,
                                                 [](MessageContainerViewController* c) -> UIView* { return c->titleBarView()->addFriendButton(); }),
            tapText(FindFriendMainViewController::kTitle)};
}

Step formField(const QString& what, QNInputTextFieldView* (FindFriendMainViewController::*field)() const)
{
    return stay(tapOn<FindFriendMainViewController>(what, [field](FindFriendMainViewController* form) -> UIView* {
        return (form->*field)();
    }));
}

std::vector<Step> then(std::vector<Step> path, Step more)
{
    path.push_back(std::move(more));
    return path;
}

std::vector<PickerDoor> pickerDoors()
{
    constexpr int kMe = MainTabViewController::MeTab;
    constexpr int kChat = MainTabViewController::ChatTab;
    return {
        {"NativeActionSheetPicker", "the home town of 个人资料", kMe,
         {ownPage(), tapOn<PersonHomeViewController>(u"the home page's name"_s, [](PersonHomeViewController* page) -> UIView* {
              return page->nameLabel();
          }),
          infoRow(u"籍贯"_s)},
         homeTownColumn},
        {"CityActionSheetPicker", "the plist's provinces and cities", -1, {}, {},
         "no screen opens it (ActionSheetPickerTest turns its columns)"},
        {"SendFlowerViewController", "the count of flowers to give on a followed person's home page", kMe,
         {ownPage(), tapTextStarting(u"关注"_s), firstFollowedPerson(), stay(tapText(u"送花"_s))}, flowerCountColumn},
        {"SelectInfoPopViewController", "the 学院 list of 按条件查找好友", kChat,
         then(conditionalSearch(), formField(u"the college field"_s, &FindFriendMainViewController::academyView)),
         listOver<SelectInfoPopViewController>()},
        {"QNSelectRegionViewController", "the 家乡 list of 按条件查找好友", kChat,
         then(conditionalSearch(), formField(u"the home town field"_s, &FindFriendMainViewController::hometownView)),
         listOver<QNSelectRegionViewController>()},
    };
}

// Each kind the build lists has a row, and each row names a kind it lists.
TEST(PickerWheelTableTest, EveryKindOfPickerHasARowAndEveryRowAKind)
{
    QSet<QString> listed;
    for (const PickerKind& kind : kPickerKinds)
        listed << QString::fromLatin1(kind.name);
    QSet<QString> rows;
    for (const PickerDoor& door : pickerDoors()) {
        rows << QString::fromLatin1(door.kind);
        EXPECT_TRUE(listed.contains(QString::fromLatin1(door.kind))) << door.kind << ": no such kind in the sources";
        EXPECT_TRUE(door.noDoor || (door.tab >= 0 && !door.path.empty() && door.column)) << door.kind << ": a door or a reason";
    }
    for (const PickerKind& kind : kPickerKinds)
        EXPECT_TRUE(rows.contains(QString::fromLatin1(kind.name)))
            << kind.name << " (a " << kind.base << ", " << kind.header << ") has no row: how does a person open one?";
}

class PickerWheelEndToEndTest : public WalkSessionTest {
protected:

    UIViewController* front() const { return frontScreen(m_tabs); }
    UINavigationController* tabStack(int tab) const
    {
        return dynamic_cast<UINavigationController*>(m_tabs->viewControllers().value(tab));
    }

    // The tab's first screen in front, as a finger on its item shows it. The screens of the row
    // before are cleared without a finger: leaving them is no part of this test.
    bool showTab(int tab)
    {
        tabStack(int(m_tabs->selectedIndex()))->popToRootViewControllerAnimated(false);
        tabStack(tab)->popToRootViewControllerAnimated(false);
        return doorwalk::showTab(m_tabs, tab);
    }

    // Taps along the path; answers the column to turn once it shows and takes the pointer.
    Column walkIn(const PickerDoor& door)
    {
        if (const std::optional<std::string> failure = walkPath(m_tabs, door.path)) {
            ADD_FAILURE() << door.what << ": " << *failure;
            return {};
        }
        Column column;
        if (!testsupport::waitUntil([&] {
                column = door.column(front());
                return column.view && uikittest::takesTouches(column.view) && column.restingRow() >= 0;
            }, kPatience))
            ADD_FAILURE() << door.what << ": the picker does not show, or takes no pointer";
        return column;
    }
};

TEST_F(PickerWheelEndToEndTest, EveryKindOfPickerTurnsARowANotchUnderThePointer)
{
    ASSERT_TRUE(logIn());
    for (const PickerDoor& door : pickerDoors()) {
        if (door.noDoor)
            continue;
        SCOPED_TRACE(door.what);
        ASSERT_TRUE(showTab(door.tab));
        const Column column = walkIn(door);
        if (!column.view)
            continue;
        const int first = column.restingRow();
        const qreal notch = QApplication::wheelScrollLines() * 20;
        // Positive notches turn towards the first row, as the wheel turned away from oneself.
        const struct {
            const char* name;
            std::function<void()> turn;
            int rows; // from the first
        } turns[] = {
            {"a notch on", [&] { uikittest::wheelNotches(column.pointer, -1); }, 1},
            {"two notches on", [&] { uikittest::wheelNotches(column.pointer, -2); }, 3},
            // A touchpad's slow stroke, or a fine wheel turned slowly: each part comes after the
            // last has come to rest.
            {"a notch's points in four strokes, each once the last has rested",
             [&] {
                 for (int part = 0; part < 4; ++part) {
                     EXPECT_TRUE(testsupport::waitUntil([&] { return column.restingRow() >= 0; }, kPatience));
                     uikittest::touchpadStroke(column.pointer, QPoint(0, -qRound(notch / 4)));
                 }
             },
             4},
            {"a notch back", [&] { uikittest::wheelNotches(column.pointer, 1); }, 3},
            {"three notches back", [&] { uikittest::wheelNotches(column.pointer, 3); }, 0},
        };
        for (const auto& turn : turns) {
            turn.turn();
            int rested = -1;
            EXPECT_TRUE(testsupport::waitUntil([&] { return (rested = column.restingRow()) == first + turn.rows; }, kPatience))
                << turn.name << ": rests on row " << rested << ", not " << first + turn.rows;
        }
    }
}

} // namespace picker_wheel_test
