// The people picker over the organisation list, embedded above a selection strip the way the
// group and discussion screens embed it, made through the module's interface: the host's
// answers give the marks in the tree and in the search results, taps ask the host to toggle,
// the strip's changes redraw the rows, and the search's beginning and end reach the host.
#include "OrgScreenEnvironment.h"

#include "org/OrgInterfaceInstance.h"
#include "org/controller/OrgListForSelectViewController.h"
#include "org/store/OrgSearchResultInfo.h"
#include "org/view/SelectUserAvatarCollectionView.h"
#include "org/view/TreeLeafCell.h"
#include "org/view/UserCell.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kOn = u"checkbox_on.png"_s;
const QString kOff = u"checkbox_off.png"_s;
const QString kFixed = u"checkbox_on_gray.png"_s;

// A group screen's side of the picker: the strip keeps the choice, some people are members
// already (fixed), and a full group refuses newcomers.
class PickerHost : public OrgListForSelectDelegate {
public:
    explicit PickerHost(SelectUserAvatarCollectionView* strip) : m_strip(strip) {}

    bool answersIsSelected() const override { return true; }
    bool isSelected(const SelectedUserInfoPtr& user) override { return m_strip->isHasOneUserAvatar(user); }
    bool answersIsSelectedOnInitData() const override { return true; }
    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override { return fixed.contains(user->uid()); }
    bool answersIsSelectedBeforeSelectOneUser() const override { return true; }
    bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user) override
    {
        toggled.append(user->uid());
        if (m_strip->isHasOneUserAvatar(user)) {
            m_strip->removeOneUserAvatar(user);
            return true;
        }
        if (full)
            return true;
        m_strip->addOneUserAvatar(user);
        return false;
    }
    bool answersDidSelectedLeafWithUserInfo() const override { return true; }
    void orgListViewDidSelectedLeafWithUserInfo(const SelectedUserInfoPtr& user) override
    {
        reported.append(u"%1 %2"_s.arg(user->uid()).arg(user->strName()));
    }
    void searchDisplayControllerWillBeginSearch(OrgListForSelectViewController* picker,
                                                UISearchDisplayController*) override
    {
        searchEvents.append(picker->searchOrgBar()->showsCancelButton() ? u"begin after the cancel button"_s
                                                                        : u"begin"_s);
    }
    void searchDisplayControllerWillEndSearch(OrgListForSelectViewController*, UISearchDisplayController*) override
    {
        searchEvents.append(u"end"_s);
    }

    QSet<std::uint64_t> fixed;
    bool full = false;
    QList<std::uint64_t> toggled;
    QStringList reported;
    QStringList searchEvents;

private:
    SelectUserAvatarCollectionView* m_strip;
};

SelectedUserInfoPtr pickerUser(std::uint64_t uid)
{
    return std::make_shared<SelectedUserInfo>(uid);
}

class OrgPickerTest : public OrgScreenEnvironment {
protected:
    void SetUp() override
    {
        OrgScreenEnvironment::SetUp();
        strip = new SelectUserAvatarCollectionView(QRectF(0, 508, 320, 60), nullptr);
        host->view()->addSubview(strip);
        chooser = std::make_unique<PickerHost>(strip);
        const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
        ASSERT_TRUE(org);
        picker = org->createOrgListForSelectViewControllerWithFrame(QRectF(0, 0, 320, 508));
        picker->setDelegate(chooser.get());
        host->addChildViewController(picker);
        host->view()->addSubview(picker->view());
        ASSERT_TRUE(waitFor([&] { return picker->arrOrg().size() == 1; }));
    }

    void TearDown() override
    {
        picker->setDelegate(nullptr);
        picker->onClose();
        OrgScreenEnvironment::TearDown();
    }

    QStringList titles() const
    {
        QStringList rows;
        for (const TreeNodePtr& node : picker->arrOrg())
            rows << node->strTitle();
        return rows;
    }
    int rowOf(const QString& title) const { return int(titles().indexOf(title)); }
    void toggle(const QString& title, qsizetype expectedRows)
    {
        tapRow(picker->orgTableView(), rowOf(title));
        ASSERT_TRUE(waitFor([&] { return picker->arrOrg().size() == expectedRows; })) << titles().join(u',').toStdString();
    }
    // Every branch open: the five people are leaves.
    void openAll()
    {
        toggle(u"教职工"_s, 5);
        toggle(u"教务处"_s, 8);
        toggle(u"招生办"_s, 9);
    }
    CheckedTreeLeafCell* leaf(const QString& name)
    {
        const int row = rowOf(name);
        return row < 0 ? nullptr : dynamic_cast<CheckedTreeLeafCell*>(cellAt(picker->orgTableView(), row));
    }
    bool leafShows(const QString& name, const QString& image)
    {
        CheckedTreeLeafCell* cell = leaf(name);
        return cell && shows(cell->checkedImageView()->image(), image);
    }

    UITableView* results() const { return picker->searchController()->searchResultsTableView(); }
    void search(const QString& text)
    {
        UISearchBar* bar = picker->searchOrgBar();
        if (!bar->isFirstResponder())
            uikittest::tapView(bar->searchField());
        uikittest::typeInto(bar->searchField(), text);
        ASSERT_TRUE(waitFor([&] { return !picker->searchResultArray().isEmpty(); }));
    }
    int resultRowOf(std::uint64_t uid) const
    {
        const QVariantList& entries = picker->searchResultArray();
        for (int row = 0; row < entries.size(); ++row) {
            if (entries.at(row).canConvert<OrgSearchResultInfoPtr>() && entries.at(row).value<OrgSearchResultInfoPtr>()->uid == uid)
                return row;
        }
        return -1;
    }
    UserCell* result(std::uint64_t uid)
    {
        const int row = resultRowOf(uid);
        return row < 0 ? nullptr : dynamic_cast<UserCell*>(cellAt(results(), row));
    }
    bool resultShows(std::uint64_t uid, const QString& image)
    {
        UserCell* cell = result(uid);
        return cell && cell->btnAdd() && shows(cell->btnAdd()->imageForState(UIControlStateFlag::Normal), image);
    }

    SelectUserAvatarCollectionView* strip = nullptr;
    std::unique_ptr<PickerHost> chooser;
    OrgListForSelectViewController* picker = nullptr;
};

TEST_F(OrgPickerTest, TheHostsAnswersGiveTheMarksInTheTreeAndInTheResults)
{
    struct Case {
        std::uint64_t uid;
        QString name;
        bool fixed;
        bool chosen;
        QString mark;
    };
    const Case cases[] = {
        {201, u"张一"_s, false, true, kOn},
        {202, u"张二"_s, true, false, kFixed},
        {203, u"张三"_s, true, true, kFixed},   // a fixed person shows fixed, chosen or not
        {204, u"张四"_s, false, false, kOff},
        {kMe, u"张我"_s, false, false, kFixed}, // nobody chooses themselves
    };
    for (const Case& c : cases) {
        if (c.fixed)
            chooser->fixed.insert(c.uid);
        if (c.chosen)
            strip->addOneUserAvatar(pickerUser(c.uid));
    }
    openAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_TRUE(leafShows(c.name, c.mark));
    }
    settle();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"org_picker.png"_s).isNull());

    search(u"张"_s);
    ASSERT_EQ(picker->searchResultArray().size(), 6) << "five people and the server row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_TRUE(resultShows(c.uid, c.mark));
    }
    EXPECT_EQ(cellAt(results(), 5)->textLabel()->font(), UIFont::systemFontOfSize(14)) << "the picker's server row";
    settle();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"org_picker_search.png"_s).isNull());
}

TEST_F(OrgPickerTest, ATapAsksTheHostToToggleAndReportsThePersonButFixedPeopleAndOneselfAreNotToggled)
{
    chooser->fixed.insert(202);
    openAll();

    tapRow(picker->orgTableView(), rowOf(u"张四"_s));
    EXPECT_TRUE(strip->isHasOneUserAvatar(pickerUser(204)));
    EXPECT_TRUE(leafShows(u"张四"_s, kOn));
    tapRow(picker->orgTableView(), rowOf(u"张四"_s));
    EXPECT_FALSE(strip->isHasOneUserAvatar(pickerUser(204)));
    EXPECT_TRUE(leafShows(u"张四"_s, kOff));

    // A full group refuses: the row stays unticked, the host still hears of the tap.
    chooser->full = true;
    tapRow(picker->orgTableView(), rowOf(u"张三"_s));
    EXPECT_TRUE(leafShows(u"张三"_s, kOff));
    chooser->full = false;

    tapRow(picker->orgTableView(), rowOf(u"张二"_s)); // fixed: nothing at all
    tapRow(picker->orgTableView(), rowOf(u"张我"_s)); // oneself: told, nothing toggled
    EXPECT_TRUE(leafShows(u"张我"_s, kFixed));
    EXPECT_EQ(chooser->toggled, (QList<std::uint64_t>{204, 204, 203}));
    EXPECT_EQ(chooser->reported,
              (QStringList{u"204 张四"_s, u"204 张四"_s, u"203 张三"_s, u"%1 张我"_s.arg(kMe)}));

    // In the results the name is the row's, and oneself comes without one.
    chooser->reported.clear();
    search(u"张"_s);
    ASSERT_TRUE(result(201));
    const QString shown = result(201)->lbName()->text();
    EXPECT_EQ(shown, u"张一"_s);
    tapRow(results(), resultRowOf(201));
    EXPECT_TRUE(resultShows(201, kOn));
    tapRow(results(), resultRowOf(202));
    tapRow(results(), resultRowOf(kMe));
    EXPECT_EQ(chooser->reported, (QStringList{u"201 "_s + shown, u"%1 "_s.arg(kMe)}));
    EXPECT_EQ(chooser->toggled.size(), 4);
}

TEST_F(OrgPickerTest, AChangeOfTheStripRedrawsTheVisibleRows)
{
    openAll();
    tapRow(picker->orgTableView(), rowOf(u"张一"_s));
    ASSERT_TRUE(leafShows(u"张一"_s, kOn));
    // Removing the tile in the strip unticks the row.
    strip->tileForUid(201)->faceContentButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_TRUE(waitFor([&] { return leafShows(u"张一"_s, kOff); }));
    // A person added elsewhere shows ticked.
    strip->addOneUserAvatar(pickerUser(203));
    EXPECT_TRUE(waitFor([&] { return leafShows(u"张三"_s, kOn); }));

    // While searching, the result rows follow.
    search(u"张"_s);
    ASSERT_TRUE(resultShows(203, kOn));
    strip->removeOneUserAvatar(pickerUser(203));
    EXPECT_TRUE(waitFor([&] { return resultShows(203, kOff); }));
}

TEST_F(OrgPickerTest, SingleChoiceShowsNoMarksButTheFixedOneAndReportsATapAtOnce)
{
    picker->setBRadioButtonForCellSelected(true);
    strip->addOneUserAvatar(pickerUser(201));
    openAll();
    EXPECT_TRUE(leafShows(u"张一"_s, {}));
    EXPECT_TRUE(leafShows(u"张四"_s, {}));
    EXPECT_TRUE(leafShows(u"张我"_s, kFixed));

    tapRow(picker->orgTableView(), rowOf(u"张四"_s));
    EXPECT_EQ(chooser->reported, QStringList{u"204 张四"_s});

    search(u"张"_s);
    ASSERT_TRUE(result(204));
    EXPECT_TRUE(result(204)->btnAdd()->isHidden());
    EXPECT_EQ(result(204)->ebuttonStyle(), UserCellButtonStyleNone);
}

TEST_F(OrgPickerTest, WithoutAHostATapOnlyTicksTheRow)
{
    picker->setDelegate(nullptr);
    openAll();
    EXPECT_TRUE(leafShows(u"张一"_s, kOff));
    EXPECT_TRUE(leafShows(u"张我"_s, kFixed));
    tapRow(picker->orgTableView(), rowOf(u"张一"_s));
    EXPECT_TRUE(leafShows(u"张一"_s, kOn));
    EXPECT_EQ(strip->collention()->count(), 0);
    picker->setDelegate(chooser.get());
}

TEST_F(OrgPickerTest, TheBeginningAndEndOfASearchReachTheHostInOrder)
{
    uikittest::tapView(picker->searchOrgBar()->searchField());
    ASSERT_TRUE(picker->searchController()->isActive());
    UISearchBar* bar = picker->searchOrgBar();
    bar->layoutIfNeeded();
    bar->cancelButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_FALSE(picker->searchController()->isActive());
    EXPECT_EQ(chooser->searchEvents, (QStringList{u"begin after the cancel button"_s, u"end"_s}));
}

} // namespace
