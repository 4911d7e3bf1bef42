// The guide's form field with its drop-down and sex buttons, and the region picker's index flag
// and row cell.
#include "register/core/QNIndexFlag.h"
#include "register/guide/view/QNInputTextFieldView.h"
#include "register/guide/view/QNSelectCityTableViewCell.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A host that answers the schools whose names contain the text and records what it hears.
class RecordingHost : public InputTextFieldViewDelegate {
public:
    QList<SchoolModel> inputTextFieldView(UITextField* field) override
    {
        ++searches;
        QList<SchoolModel> found;
        for (const auto& school : schools) {
            if (!field->text().isEmpty() && school.name.contains(field->text()))
                found << school;
        }
        return found;
    }
    void didSelectRow(UITextField*, qint32 row, const SchoolModel& school) override { picked << qMakePair(row, school); }
    void didNotSelectedRow(UITextField*, qint32 row) override { missed << row; }
    void withIndex(UITextField*, qint32 index) override { tapped << index; }

    QList<SchoolModel> schools{SchoolModel::initWithCode(QStringLiteral("35020001"), QStringLiteral("厦门第一中学")),
                               SchoolModel::initWithCode(QStringLiteral("35020002"), QStringLiteral("厦门双十中学")),
                               SchoolModel::initWithCode(QStringLiteral("35010001"), QStringLiteral("福州第一中学"))};
    int searches = 0;
    QList<QPair<qint32, SchoolModel>> picked;
    QList<qint32> missed;
    QList<qint32> tapped;
};

class GuideFieldsTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        screen = new UIViewController();
        window->setRootViewController(screen);
        scroll = new UIScrollView(QRectF(0, 64, 320, 504));
        scroll->setBackgroundColor(QColor(230, 230, 230));
        screen->view()->addSubview(scroll);
        advance(100ms);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        UIKitTest::TearDown();
    }

    QNInputTextFieldView* schoolField(qreal x)
    {
        auto* field = new QNInputTextFieldView(QRectF(x, 50, 320 - 2 * x, 44), QStringLiteral("高中"), {},
                                               QStringLiteral("输入高中名称"), scroll);
        field->setDelegate(&host);
        field->setIsOpenSearching(true);
        scroll->addSubview(field);
        return field;
    }

    // Lets every 0.1 s fade of the sex buttons run out.
    void tapSex(UIImageView* button)
    {
        uikittest::tapView(button);
        advance(500ms);
    }

    UIViewController* screen = nullptr;
    UIScrollView* scroll = nullptr; // owned by the screen's view
    RecordingHost host;
};

QStringList rowTexts(UITableView* table)
{
    QStringList texts;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        UITableViewCell* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        texts << (cell ? cell->textLabel()->text() : QString());
    }
    return texts;
}

} // namespace

TEST(QNIndexFlagTest, EqualOnlyWhenAllThreeIndexesAre)
{
    const struct {
        QNIndexFlag a;
        QNIndexFlag b;
        bool equal;
    } cases[] = {
        {{}, {}, true},
        {{3, 1, 2}, {3, 1, 2}, true},
        {{3, 1, 2}, {3, 1, 0}, false},
        {{3, 1, -1}, {3, 2, -1}, false},
        {{3, -1, -1}, {4, -1, -1}, false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.a.isEqualWithIndexFlag(row.b), row.equal) << row.a.description().toStdString();
    EXPECT_EQ(QNIndexFlag().description(), QStringLiteral("-1 ** -1 *** -1"));
}

TEST_F(GuideFieldsTest, CityCellIndentsByLevelAndMarksTheChosenLeaf)
{
    QNSelectCityTableViewCell cell(UITableViewCellStyle::Default, QStringLiteral("city"));
    EXPECT_EQ(cell.placeLabel()->text(), QStringLiteral("daf"));
    EXPECT_EQ(cell.selectedImgV()->frame(), QRectF(276, 9.5, 27, 27));
    EXPECT_TRUE(cell.selectedImgV()->isHidden());
    for (const auto& [level, x] : {std::pair{1, 20}, {2, 50}, {3, 80}}) {
        cell.ModifyShowValueWithString(QStringLiteral("思明区"), level);
        EXPECT_EQ(cell.placeLabel()->frame(), QRectF(x, 0, 200, 46)) << level;
    }
    EXPECT_EQ(cell.placeLabel()->text(), QStringLiteral("思明区"));

    const QNIndexFlag chosen{5, 1, 0};
    // Mode 1: the chosen leaf is marked however often it is updated; others never are.
    for (int run = 0; run < 3; ++run) {
        cell.modifyIconStatusWithCurrentIndexFlag(chosen, chosen, true);
        EXPECT_FALSE(cell.selectedImgV()->isHidden()) << run;
    }
    cell.modifyIconStatusWithCurrentIndexFlag(chosen, {5, 1, 1}, true);
    EXPECT_TRUE(cell.selectedImgV()->isHidden());
    cell.modifyIconStatusWithCurrentIndexFlag({5, 1, -1}, {5, 1, -1}, false); // a city that has districts
    EXPECT_TRUE(cell.selectedImgV()->isHidden());
}

TEST_F(GuideFieldsTest, TogglingCellInvertsItsMarkAndTellsTheDelegate)
{
    struct Recorder : SelectCityTableViewDelegate {
        void SelectCityTableViewCell(QNSelectCityTableViewCell*, bool isSelected) override { states << isSelected; }
        QList<bool> states;
    } picker;
    QNSelectCityTableViewCell cell(UITableViewCellStyle::Default, QStringLiteral("city"));
    cell.setType(QNSelectCityTableViewCell::kToggle);
    cell.setDelegate(&picker);
    const QNIndexFlag chosen{2, -1, -1};
    for (int run = 0; run < 3; ++run)
        cell.modifyIconStatusWithCurrentIndexFlag(chosen, chosen, true);
    EXPECT_EQ(picker.states, (QList<bool>{true, false, true}));
    EXPECT_FALSE(cell.selectedImgV()->isHidden());
    cell.modifyIconStatusWithCurrentIndexFlag(chosen, chosen, false); // not a leaf: hidden, nothing told
    EXPECT_TRUE(cell.selectedImgV()->isHidden());
    EXPECT_EQ(picker.states.size(), 3);
}

TEST_F(GuideFieldsTest, SexButtonsChooseAtMostOne)
{
    auto* field = new QNInputTextFieldView(QRectF(0, 0, 320, 44), QStringLiteral("性别"));
    scroll->addSubview(field);
    EXPECT_EQ(field->manImgView()->frame(), QRectF(86, 3.1, 84, 37.8));
    EXPECT_EQ(field->girlImgView()->frame(), QRectF(180, 3.1, 84, 37.8));
    const struct {
        QList<int> taps; // 1 man, 2 woman
        qint32 status;
    } cases[] = {
        {{}, 0}, {{1}, 1}, {{1, 1}, 0}, {{1, 2}, 2}, {{2, 1}, 1}, {{2, 2, 2}, 2}, {{1, 2, 2}, 0},
    };
    for (const auto& row : cases) {
        while (field->getCurrentSexStatus() != 0)
            tapSex(field->getCurrentSexStatus() == 1 ? field->manImgView() : field->girlImgView());
        for (const int tap : row.taps) {
            tapSex(tap == 1 ? field->manImgView() : field->girlImgView());
            EXPECT_FALSE(field->manImgView()->isHighlighted() && field->girlImgView()->isHighlighted());
        }
        EXPECT_EQ(field->getCurrentSexStatus(), row.status) << row.taps.size();
        EXPECT_EQ(field->manImgView()->alpha(), 1);
        EXPECT_EQ(field->girlImgView()->alpha(), 1);
    }
}

TEST_F(GuideFieldsTest, DropDownListsTheHostsMatchesAndAPickFillsTheField)
{
    QNInputTextFieldView* field = schoolField(0);
    EXPECT_EQ(field->nameLabel()->frame(), QRectF(15, 0, 70, 44));
    EXPECT_EQ(field->txtField()->frame(), QRectF(85, 0, 220, 44));
    ASSERT_TRUE(field->searchTableView());
    EXPECT_EQ(field->searchTableView()->frame(), QRectF(10, 91, 300, 120)); // x 0 becomes 10
    EXPECT_FALSE(field->searchTableView()->superview()); // shown only while editing

    uikittest::typeInto(field->txtField(), QStringLiteral("厦门"));
    EXPECT_EQ(field->searchTableView()->superview(), scroll);
    EXPECT_EQ(rowTexts(field->searchTableView()), (QStringList{QStringLiteral("厦门第一中学"), QStringLiteral("厦门双十中学")}));
    uikittest::saveGalleryImage(QStringLiteral("guide_form_field_drop_down.png"));

    field->searchTableView()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), false, UITableViewScrollPosition::None);
    static_cast<UITableViewDelegate*>(field->searchTableView()->delegate())
        ->didSelectRowAtIndexPath(field->searchTableView(), NSIndexPath::indexPathForRow(1, 0));
    ASSERT_EQ(host.picked.size(), 1);
    EXPECT_EQ(host.picked.first().first, 1);
    EXPECT_EQ(host.picked.first().second.code, QStringLiteral("35020002"));
    EXPECT_EQ(field->txtField()->text(), QStringLiteral("厦门双十中学"));
    EXPECT_FALSE(field->txtField()->isFirstResponder()); // the keyboard went with the pick
    EXPECT_FALSE(field->searchTableView()->superview());
    EXPECT_TRUE(host.missed.isEmpty()); // a pick is no miss
}

TEST_F(GuideFieldsTest, AnEditEndingWithoutAPickReportsRowMinusOne)
{
    QNInputTextFieldView* field = schoolField(15);
    EXPECT_EQ(field->searchTableView()->frame(), QRectF(15, 91, 290, 120));
    // No match: an empty list, then the miss when the keyboard goes.
    uikittest::typeInto(field->txtField(), QStringLiteral("北京"));
    EXPECT_TRUE(rowTexts(field->searchTableView()).isEmpty());
    field->txtField()->resignFirstResponder();
    advance(500ms);
    EXPECT_EQ(host.missed, QList<qint32>{-1});

    // A pick, then one more character: the next close reports the miss again.
    uikittest::typeInto(field->txtField(), QStringLiteral("福"));
    static_cast<UITableViewDelegate*>(field->searchTableView()->delegate())
        ->didSelectRowAtIndexPath(field->searchTableView(), NSIndexPath::indexPathForRow(0, 0));
    advance(500ms);
    EXPECT_EQ(host.missed.size(), 1);
    uikittest::typeInto(field->txtField(), QStringLiteral("州"));
    EXPECT_FALSE(field->isTapCellSelected());
    field->txtField()->resignFirstResponder();
    advance(500ms);
    EXPECT_EQ(host.missed, (QList<qint32>{-1, -1}));
}

TEST_F(GuideFieldsTest, KeyboardLiftsTheScrollViewOnlyWhenItCoversTheList)
{
    uikittest::drawPhoneKeyboard();
    QNInputTextFieldView* high = schoolField(0); // list ends at 211 of 504: 293 points of room
    uikittest::typeInto(high->txtField(), QStringLiteral("厦"));
    advance(500ms);
    EXPECT_EQ(scroll->contentInset(), UIEdgeInsets());
    high->txtField()->resignFirstResponder();
    advance(500ms);

    auto* low = new QNInputTextFieldView(QRectF(0, 300, 320, 44), QStringLiteral("高中"), {}, {}, scroll);
    low->setDelegate(&host);
    low->setIsOpenSearching(true);
    scroll->addSubview(low);
    uikittest::typeInto(low->txtField(), QStringLiteral("厦"));
    advance(500ms);
    // The list ends at 461: 43 points of room under a 216-point keyboard.
    EXPECT_EQ(scroll->contentInset(), UIEdgeInsets(43 - 216, 0, 0, 0));
    low->txtField()->resignFirstResponder();
    advance(500ms);
    EXPECT_EQ(scroll->contentInset(), UIEdgeInsets());
}

TEST_F(GuideFieldsTest, ReadOnlyValueReportsItsIndexAndNeverTakesTheKeyboard)
{
    auto* field = new QNInputTextFieldView(QRectF(0, 0, 320, 44), QStringLiteral("家乡"), QStringLiteral("福建省厦门市"),
                                           QStringLiteral("请选择"));
    field->setDelegate(&host);
    field->setIndex(3);
    scroll->addSubview(field);
    uikittest::tapView(field->txtField());
    EXPECT_EQ(host.tapped, QList<qint32>{3});
    EXPECT_FALSE(field->txtField()->isFirstResponder());
    EXPECT_EQ(field->txtField()->text(), QStringLiteral("福建省厦门市"));
    EXPECT_EQ(field->txtField()->rightViewMode(), UITextFieldViewMode::Always);
}
