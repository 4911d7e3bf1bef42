// The deal editor without a backend: the price filter as characters are typed, the six rules
// in order, the photo library where no camera opens, a camera photo growing the photo area,
// the back question, and a given deal's fields.
#include "MarketCamera.h"
#include "MarketStage.h"

#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/view/SecondaryHeaderView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "testsupport/Wait.h"
#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DealEditViewControllerTest : public MarketStage {
protected:
    void TearDown() override
    {
        for (UIAlertView* alert : uikittest::shownAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        settle();
        CameraService::install(nullptr);
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        MarketStage::TearDown();
    }

    DealEditViewController* openEditor(const std::optional<DealItem>& deal = std::nullopt)
    {
        market = ZqBaseViewController::create<MarketViewController>();
        navigation = show(market);
        market->createOrModifyDeal(deal);
        settle();
        auto* editor = dynamic_cast<DealEditViewController*>(navigation->topViewController());
        EXPECT_TRUE(editor);
        return editor;
    }
    // A change of the price field as the keyboard asks it; whether it was let through.
    static bool change(DealEditViewController* editor, NSRange range, const QString& replacement)
    {
        UITextField* field = editor->prictField();
        const bool accepted = field->delegate()->shouldChangeCharactersInRange(field, range, replacement);
        if (accepted)
            field->setText(field->text().replace(qsizetype(range.location), qsizetype(range.length), replacement));
        return accepted;
    }
    // Whether the price alert showed; it is closed as a finger would.
    bool priceAlertShown()
    {
        settle(); // an alert still growing in takes no touches
        bool shown = false;
        for (UIAlertView* alert : uikittest::shownAlerts()) {
            if (alert->title() != u"价格有误"_s)
                continue;
            shown = true;
            uikittest::pressAlertButton(alert, u"知道了"_s);
        }
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed alerts go
        return shown;
    }

    MarketViewController* market = nullptr;
    UINavigationController* navigation = nullptr;
};

} // namespace

TEST_F(DealEditViewControllerTest, ThePriceTakesDigitsWithOnePointUpToSevenCharacters)
{
    DealEditViewController* editor = openEditor();
    for (const QString& typed : {u"1"_s, u"2"_s, u"."_s, u"5"_s})
        EXPECT_TRUE(change(editor, NSRange{editor->prictField()->text().size(), 0}, typed)) << typed.toStdString();
    EXPECT_EQ(editor->prictField()->text(), u"12.5"_s);
    EXPECT_FALSE(priceAlertShown());

    struct Case {
        const char* name;
        QString before;
        NSRange range;
        QString replacement;
        bool accepted;
        bool alert;
    } const cases[] = {
        {"a second point", u"12.5"_s, {4, 0}, u"."_s, false, true},
        {"a letter", u"12"_s, {2, 0}, u"a"_s, false, true},
        {"a leading point", u""_s, {0, 0}, u"."_s, false, true},
        {"an eighth character", u"1234567"_s, {7, 0}, u"8"_s, false, false},
        {"a seventh character", u"123456"_s, {6, 0}, u"7"_s, true, false},
        {"deleting the digits before the point", u"12.5"_s, {0, 2}, u""_s, true, false},
        {"pasting a price", u""_s, {0, 0}, u"30.75"_s, true, false},
    };
    for (const Case& c : cases) {
        editor->prictField()->setText(c.before);
        EXPECT_EQ(change(editor, c.range, c.replacement), c.accepted) << c.name;
        EXPECT_EQ(priceAlertShown(), c.alert) << c.name;
    }
    EXPECT_EQ(editor->prictField()->text(), u"30.75"_s);
    EXPECT_TRUE(editor->titleField()->delegate()->shouldChangeCharactersInRange(editor->titleField(), {0, 0}, u"a.b."_s))
        << "the other fields take anything";
}

TEST_F(DealEditViewControllerTest, TheRulesAreCheckedInOrderAndTheFirstBrokenOneIsToasted)
{
    DealEditViewController* editor = openEditor();
    const QString title128(128, u'题');
    const QString description500(500, u'述');
    struct Case {
        const char* name;
        bool photo;
        QString title;
        QString description;
        QString price;
        std::optional<QString> rule;
    } const cases[] = {
        {"no photo", false, u"台灯"_s, u"好"_s, u"12"_s, u"Secondary_DealEditView_tip_photo"_s},
        {"no title", true, u""_s, u"好"_s, u"12"_s, u"Secondary_DealEditView_tip_title"_s},
        {"128 units", true, title128, u"好"_s, u"12"_s, std::nullopt},
        {"129 units", true, title128 + u'题', u"好"_s, u"12"_s, u"Secondary_DealEditView_tip_title_num"_s},
        {"no description", true, u"台灯"_s, u""_s, u"12"_s, u"Secondary_DealEditView_tip_descrip"_s},
        {"blanks are text", true, u"  "_s, u"  "_s, u"12"_s, std::nullopt},
        {"500 units", true, u"台灯"_s, description500, u"12"_s, std::nullopt},
        {"501 units", true, u"台灯"_s, description500 + u'述', u"12"_s, u"Secondary_DealEditView_tip_descrip_num"_s},
        {"no price", true, u"台灯"_s, u"好"_s, u""_s, u"Secondary_DealEditView_tip_price"_s},
    };
    for (const Case& c : cases) {
        editor->cameraImageView()->setImage(c.photo ? UIImage(MarketCamera::shot()) : UIImage());
        editor->titleField()->setText(c.title);
        editor->descripField()->setText(c.description);
        editor->prictField()->setText(c.price);
        EXPECT_EQ(editor->failedRule(), c.rule) << c.name;
    }
    editor->cameraImageView()->setImage(UIImage());
    editor->dealScrollView()->setContentOffset(QPointF(0, 200)); // the button lies below the fold
    uikittest::tapView(editor->releaseBtn());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !toasts->texts.isEmpty(); }));
    EXPECT_EQ(toasts->texts, QStringList{u"请拍一张宝贝的照片"_s});
    EXPECT_FALSE(editor->maskViewLoad()) << "nothing is sent";
}

TEST_F(DealEditViewControllerTest, ACameraThatCannotOpenOffersTheLibraryAndAPhotoGrowsTheAreaAndMovesTheFieldsDown)
{
    DealEditViewController* editor = openEditor();
    EXPECT_EQ(editor->header()->lbTitle()->text(), u"发布宝贝"_s);
    EXPECT_FALSE(editor->header()->btnRight()) << "no publish button on the editor";
    // No camera, and one refused: neither opens, so both offer the photo library; leaving it
    // changes nothing.
    const std::shared_ptr<CameraService> cameras[] = {
        std::make_shared<CameraService>(), std::make_shared<MarketCamera>(CameraService::Authorization::Denied)};
    for (const auto& camera : cameras) {
        CameraService::install(camera);
        uikittest::tapView(editor->cameraCtrl());
        settle();
        EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
        EXPECT_FALSE(editor->presentedViewController()) << "no camera screen";
        auto* library = dynamic_cast<ImagePickerController*>(navigation->topViewController());
        ASSERT_TRUE(library) << "the photo library";
        EXPECT_EQ(library->maximumSelection(), 1u) << "a deal has one photo";
        uikittest::tapView(library->navigationHeader()->leftButton());
        settle();
        ASSERT_EQ(navigation->topViewController(), editor);
        EXPECT_FALSE(editor->bResizePhoto());
        EXPECT_FALSE(editor->shouldUploadImage());
    }

    CameraService::install(std::make_shared<MarketCamera>(CameraService::Authorization::Authorized));
    const qreal titleBefore = editor->titleField()->frame().y();
    const qreal releaseBefore = editor->releaseBtn()->frame().y();
    EXPECT_EQ(editor->cameraImageView()->frame().height(), 280);
    uikittest::tapView(editor->cameraCtrl());
    settle();
    auto* picker = dynamic_cast<CameraPickerController*>(editor->presentedViewController());
    ASSERT_TRUE(picker);
    uikittest::tapView(picker->shutterButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !editor->cameraImageView()->image().isNull(); }));
    settle();
    EXPECT_FALSE(editor->presentedViewController());
    EXPECT_EQ(editor->cameraImageView()->image().size(), QSizeF(280, 373));
    EXPECT_TRUE(editor->bResizePhoto());
    EXPECT_TRUE(editor->shouldUploadImage());
    EXPECT_TRUE(editor->cameraView()->isHidden());
    EXPECT_EQ(editor->cameraImageView()->frame().height(), 373);
    EXPECT_EQ(editor->titleField()->frame().y() - titleBefore, 93);
    EXPECT_EQ(editor->releaseBtn()->frame().y() - releaseBefore, 93);
    const QImage screen = uikittest::saveGalleryImage(u"secondary_editor_with_photo.png"_s);
    // The photo fills its box and keeps the box's line over itself instead of running over it.
    const QRectF photo = editor->cameraImageView()->convertRectToView(editor->cameraImageView()->bounds(), nullptr);
    for (const QPointF& edge : {QPointF(photo.left() + 0.5, photo.center().y()), QPointF(photo.right() - 0.5, photo.center().y()),
                                QPointF(photo.center().x(), photo.top() + 0.5)})
        EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(screen, edge), QColor(0xd6, 0xd0, 0xca), 24))
            << edge.x() << "," << edge.y() << ": " << uikittest::pixelAt(screen, edge).name().toStdString();
}

TEST_F(DealEditViewControllerTest, BackAlwaysAsksAndOnlyTheConfirmButtonLeaves)
{
    DealEditViewController* editor = openEditor();
    uikittest::saveGalleryImage(u"secondary_editor_empty.png"_s);
    for (const QString& button : {u"取消"_s, u"确定"_s}) {
        uikittest::tapView(editor->header()->btnLeft());
        settle();
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        ASSERT_EQ(alerts.size(), 1) << button.toStdString();
        EXPECT_EQ(alerts.first()->title(), u"放弃发布"_s);
        uikittest::pressAlertButton(alerts.first(), button);
        settle();
    }
    EXPECT_EQ(navigation->topViewController(), market);
}

TEST_F(DealEditViewControllerTest, OnTheDesktopTappingOneFieldAfterAnotherLeavesTheFormInPlace)
{
    DealEditViewController* editor = openEditor();
    const QRectF fullFrame = editor->dealScrollView()->frame();
    const auto onScreen = [](UIView* view) { return view->convertRectToView(view->bounds(), nullptr); };
    const QRectF description = onScreen(editor->descripField());
    uikittest::tapView(editor->titleField());
    settle();
    ASSERT_TRUE(editor->titleField()->isFirstResponder());
    EXPECT_EQ(editor->dealScrollView()->contentOffset(), QPointF(0, 0)) << "the keyboard covers nothing";
    EXPECT_EQ(editor->dealScrollView()->frame(), fullFrame);
    // The next field is still where the person saw it, so the tap there reaches it.
    EXPECT_EQ(onScreen(editor->descripField()), description);
    uikittest::tap(description.center());
    settle();
    EXPECT_TRUE(editor->descripField()->isFirstResponder());
    EXPECT_EQ(editor->dealScrollView()->contentOffset(), QPointF(0, 0));
}

TEST_F(DealEditViewControllerTest, APhoneKeyboardShortensTheFormAndBringsTheEditedFieldUp)
{
    uikittest::drawPhoneKeyboard();
    DealEditViewController* editor = openEditor();
    const QRectF fullFrame = editor->dealScrollView()->frame();
    for (UITextField* field : {editor->titleField(), editor->descripField()}) {
        SCOPED_TRACE(field->placeholder().toStdString());
        uikittest::scrollIntoSight(field);
        uikittest::tapView(field);
        settle();
        ASSERT_TRUE(field->isFirstResponder());
        EXPECT_EQ(editor->dealScrollView()->frame().height(), fullFrame.height() - DealEditViewController::kKeyboardRoom);
        EXPECT_EQ(editor->dealScrollView()->contentOffset().y(), field->frame().y() - 39) << "its box 20 points below the top";
    }
    editor->hideKeyboard();
    settle();
    EXPECT_EQ(editor->dealScrollView()->frame(), fullFrame);
}

TEST_F(DealEditViewControllerTest, AGivenDealFillsTheFieldsWithTheChangeTexts)
{
    DealItem deal;
    deal.dealId = u"12"_s;
    deal.imgid = u"5"_s;
    deal.title = u"吉他"_s;
    deal.descriptionInfo = u"送琴包"_s;
    deal.price = 300;
    DealEditViewController* editor = openEditor(deal);
    EXPECT_EQ(editor->header()->lbTitle()->text(), u"修改宝贝"_s);
    EXPECT_EQ(editor->releaseBtn()->titleLabel()->text(), u"修改"_s);
    EXPECT_EQ(editor->titleField()->text(), u"吉他"_s);
    EXPECT_EQ(editor->descripField()->text(), u"送琴包"_s);
    EXPECT_EQ(editor->prictField()->text(), u"300"_s);
    EXPECT_TRUE(editor->bResizePhoto());
    EXPECT_FALSE(editor->shouldUploadImage()) << "a deal with its photo id keeps it";
    // The filled fields and the change button, each drawn whole in its box.
    uikittest::scrollIntoSight(editor->releaseBtn());
    uikittest::saveGalleryImage(u"secondary_editor_change.png"_s);

    DealItem prize;
    prize.title = u"保温杯"_s;
    DealEditViewController* prefilled = openEditor(prize);
    EXPECT_EQ(prefilled->prictField()->text(), u"0"_s);
    EXPECT_TRUE(prefilled->shouldUploadImage()) << "a deal new to the server uploads its photo";
    EXPECT_EQ(prefilled->failedRule(), u"Secondary_DealEditView_tip_photo"_s) << "its picture has not loaded";
}
