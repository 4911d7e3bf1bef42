#include "AddrBookEnvironment.h"

#include "org/OrgInterfaceInstance.h"
#include "org/store/OrgSearchResultInfo.h"
#include "org/store/detail/MemberSearchIndex.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A hit as "<module> <id>", so a whole list compares at once.
QString describe(const QVariant& hit)
{
    if (hit.canConvert<FriendSearchResultInfoPtr>())
        return u"friend %1"_s.arg(hit.value<FriendSearchResultInfoPtr>()->uid);
    if (hit.canConvert<OrgSearchResultInfoPtr>())
        return u"org %1"_s.arg(hit.value<OrgSearchResultInfoPtr>()->uid);
    if (hit.canConvert<GroupInfoPtr>())
        return u"group %1"_s.arg(hit.value<GroupInfoPtr>()->strName);
    return u"account %1"_s.arg(hit.toMap().value(u"type"_s).toString());
}

QStringList describe(const QVariantList& hits)
{
    QStringList out;
    for (const QVariant& hit : hits)
        out.append(describe(hit));
    return out;
}

} // namespace

class AddrBookSearchTest : public AddrBookEnvironment {
protected:
    void SetUp() override
    {
        AddrBookEnvironment::SetUp();
        storeProfile(301, u"张五"_s);
        page = showPage();
        search = page->searchComponent();
        ASSERT_TRUE(search);
    }

    // Types the text into an emptied bar and waits until a run of it has come back.
    void searchFor(const QString& text)
    {
        search->searchBar()->setText(QString());
        const quint64 before = search->generation();
        uikittest::typeInto(search->searchBar()->searchField(), text);
        ASSERT_GT(search->generation(), before) << text.toStdString();
        ASSERT_TRUE(waitFor([&] { return search->finishedRuns() == search->generation(); })) << text.toStdString();
        QCoreApplication::processEvents();
    }

    bool noResultShown() const { return search->noResultView() && !search->noResultView()->isHidden(); }

    // The organisation's own hits for the text, in its order, less the given people.
    static QStringList orgHits(const QString& text, const QList<quint64>& less = {})
    {
        const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
        QStringList out;
        for (const OrgSearchResultInfoPtr& person : org->searchOrgByKeyWord(text).value_or(QList<OrgSearchResultInfoPtr>())) {
            if (!less.contains(person->uid))
                out.append(u"org %1"_s.arg(person->uid));
        }
        return out;
    }

    AddrBookMainViewController* page = nullptr;
    AddrBookSearchComponent* search = nullptr;
};

TEST_F(AddrBookSearchTest, MergesTheModulesInBlocksWithAFriendListedOnceAsAFriend)
{
    struct Case {
        QString text;
        QStringList expected;
    };
    const QList<Case> cases{
        // 张二 is a friend and in the unit: listed once, among the friends.
        {u"张"_s, QStringList{u"friend 301"_s, u"friend 202"_s} + orgHits(u"张"_s, {202}) + QStringList{u"group 张组"_s}},
        {u"张二"_s, {u"friend 202"_s}},
        {u"张三"_s, orgHits(u"张三"_s)},
        {u"学生"_s, {u"group 学生会"_s}},
    };
    ASSERT_GT(orgHits(u"张"_s).size(), 3) << "the unit's people match";
    for (const Case& c : cases) {
        searchFor(c.text);
        EXPECT_EQ(describe(search->searchResultArray()), c.expected) << c.text.toStdString();
        EXPECT_FALSE(noResultShown()) << c.text.toStdString();
        UITableView* results = search->searchController()->searchResultsTableView();
        EXPECT_EQ(results->numberOfRowsInSection(0), c.expected.size()) << c.text.toStdString();
        if (c.text == u"张"_s)
            uikittest::saveGalleryImage(u"addrbook_search_hits.png"_s); // friends, organisation and a group
    }
}

TEST_F(AddrBookSearchTest, NothingFoundShowsThePanelWhoseButtonOpensTheAddFriendHub)
{
    searchFor(u"无此人"_s);
    EXPECT_TRUE(search->searchResultArray().isEmpty());
    ASSERT_TRUE(noResultShown());
    QStringList lines;
    for (UILabel* label : uikittest::subviewsOfType<UILabel>(search->noResultView()))
        lines.append(label->text());
    EXPECT_TRUE(lines.contains(u"对不起，找不到该好友！"_s));
    EXPECT_TRUE(lines.contains(u"您可能还未添加该好友。"_s));
    QList<UIButton*> buttons = uikittest::subviewsOfType<UIButton>(search->noResultView());
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->titleForState(UIControlStateFlag::Normal), u"添加好友"_s);
    uikittest::saveGalleryImage(u"addrbook_search_no_result.png"_s);

    uikittest::tapView(buttons[0]);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController()->title() == u"add friend"_s; }));
    EXPECT_EQ(addFriend->made, 1);
}

TEST_F(AddrBookSearchTest, AMatchAfterNothingHidesThePanelAgain)
{
    searchFor(u"无此人"_s);
    ASSERT_TRUE(noResultShown());
    searchFor(u"学生"_s);
    EXPECT_FALSE(noResultShown());
    EXPECT_EQ(describe(search->searchResultArray()), QStringList{u"group 学生会"_s});
}

TEST_F(AddrBookSearchTest, CancelEmptiesTheText)
{
    searchFor(u"张"_s);
    search->searchBar()->setShowsCancelButton(true);
    uikittest::tapView(search->searchBar()->cancelButton());
    EXPECT_EQ(search->searchBar()->text(), QString());
}

TEST_F(AddrBookSearchTest, ALateResultOfAnOlderTextIsDropped)
{
    friends->hold(u"张"_s);
    uikittest::typeInto(search->searchBar()->searchField(), u"张二"_s);
    ASSERT_EQ(search->generation(), 2u) << "a run per keystroke";
    // "张二" came back while "张" is still held.
    ASSERT_TRUE(waitFor([&] { return search->finishedRuns() == 1; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(describe(search->searchResultArray()), QStringList{u"friend 202"_s});

    friends->release(u"张"_s);
    ASSERT_TRUE(waitFor([&] { return search->finishedRuns() == 2; }));
    EXPECT_EQ(describe(search->searchResultArray()), QStringList{u"friend 202"_s});
}

TEST_F(AddrBookSearchTest, TheOrganisationIsRankedWhileTheSearchIsOpenAndLetGoAsItEnds)
{
    const org_search::MemberSearchIndex& index = org_search::MemberSearchIndex::shared();
    const QStringList statementHits = orgHits(u"张三"_s); // no search open: the statement's
    ASSERT_FALSE(statementHits.isEmpty());
    EXPECT_FALSE(index.holdsMembers());
    const qint64 builds = index.builds();

    uikittest::tapView(search->searchBar()->searchField());
    ASSERT_TRUE(waitFor([&] { return index.builds() == builds + 1; }));
    searchFor(u"张三"_s);
    EXPECT_EQ(describe(search->searchResultArray()), statementHits);
    EXPECT_EQ(index.builds(), builds + 1);

    search->searchController()->setActive(false);
    EXPECT_TRUE(waitFor([&] { return !index.holdsMembers(); }));
}
