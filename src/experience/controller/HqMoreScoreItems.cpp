#include "experience/controller/HqMoreScoreItems.h"

#include "experience/controller/VoteWebViewController.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/detail/ExperienceText.h"
#include "experience/view/HqMoreScoreCell.h"

#include "backpack/core/BackPackInterface.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "shell/browser/ZqWebViewControllerFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace hq_more_score {

namespace {

QString localText(const char* key)
{
    return experience_detail::text(QString::fromLatin1(key));
}

QString backgroundImageName(qsizetype row, qsizetype rowCount)
{
    if (row == 0)
        return QStringLiteral("point_receive_up.png");
    if (row == rowCount - 1)
        return QStringLiteral("point_receive_down.png");
    return QStringLiteral("point_receive_middle.png");
}

bool showsCondition(const ActionItemExt& item)
{
    static const QStringList kCodes{QStringLiteral("FULLSIGN"), QStringLiteral("FLOWER"), QStringLiteral("BIRTHBLESS"),
                                    QStringLiteral("VOTE")};
    return item.swStatus != 2 && kCodes.contains(item.strItemCode);
}

QString attendanceMarkName(const ActionItemExt& item)
{
    if (item.swStatus == 2)
        return QStringLiteral("unfortunately.png");
    switch (item.swStatusImg) {
    case 0:
        return QStringLiteral("veryGood.png");
    case 1:
        return QStringLiteral("excellent.png");
    case 2:
        return QStringLiteral("good.png");
    default:
        return QStringLiteral("unfortunately.png");
    }
}

void showMark(HqMoreScoreCell& cell, const QString& imageName)
{
    cell.mImvFinish()->setImage(imageName.isEmpty() ? UIImage() : UIImage::imageNamed(imageName));
    cell.mImvFinish()->setHidden(false);
}

QString statusMarkName(const ActionItemExt& item)
{
    if (item.swStatus == 1)
        return QStringLiteral("icon_more_points_finish.png");
    if (item.swStatus == 2)
        return QStringLiteral("icon_more_points_failed.png");
    return QString();
}

void configureRightColumn(HqMoreScoreCell& cell, const ActionItemExt& item, Screen screen)
{
    if (item.strItemCode == u"FULLSIGN") {
        if (item.swStatus == 1 || item.swStatus == 2)
            showMark(cell, attendanceMarkName(item));
        else
            cell.mImvFinish()->setHidden(true);
        return;
    }
    if (item.swStatus == 1 || item.swStatus == 2) {
        showMark(cell, statusMarkName(item));
        return;
    }
    UILabel* score = cell.mLabScore();
    if (item.strItemCode == u"SCORE") {
        const QRectF frame = score->frame();
        score->setFrame(QRectF(frame.x() - 100, frame.y(), frame.width() + 100, frame.height()));
    }
    if (item.qwExp == 0)
        return;
    score->setText(rewardText(item.qwExp, screen));
    score->setHidden(false);
}

void push(UIViewController* from, UIViewController* screen)
{
    if (screen)
        zq_pushViewController(from, screen, true);
}

void openWebPage(UIViewController* from, const ActionItemExt& item)
{
    VoteWebViewController* page = VoteWebViewController::pageWithURL(QUrl(item.strUrl.value_or(QString())));
    page->setTitle(item.strItemName);
    push(from, page);
}

} // namespace

QList<ActionItemExt> filterItems(QList<ActionItemExt> items, Screen screen)
{
    QList<ActionItemExt> listed;
    for (ActionItemExt& item : items) {
        if (item.strItemCode == u"PHOTO")
            item.swIsOpen = 2;
        if (item.swIsOpen != 1)
            continue;
        if (screen == Screen::SignIn && item.strItemCode == u"SIGNIN")
            continue;
        listed.append(std::move(item));
    }
    return listed;
}

QString rewardText(std::uint64_t exp, Screen screen)
{
    const QString format =
        screen == Screen::SignIn ? QStringLiteral("%lld经验") : localText("HqGetScoreViewController_x_strExp");
    return platform::format(format, static_cast<long long>(exp));
}

void setRowBackground(HqMoreScoreCell& cell, qsizetype row, qsizetype rowCount)
{
    auto* background = new UIImageView(UIImage::imageNamed(backgroundImageName(row, rowCount)));
    background->setFrame(cell.bounds());
    cell.setBackgroundView(background);
}

void configureCell(HqMoreScoreCell& cell, const ActionItemExt& item, qsizetype row, qsizetype rowCount, Screen screen,
                   const std::function<void()>& openHistory)
{
    setRowBackground(cell, row, rowCount);
    cell.mLabTitle()->setText(item.strItemName);

    if (screen == Screen::MorePoints && item.strItemCode == u"SIGNIN") {
        UIButton* history = cell.mBtnHistory();
        history->setHidden(false);
        history->removeTarget(nullptr, UIControlEvent::TouchUpInside);
        history->addAction(UIControlEvent::TouchUpInside, [openHistory](UIControl*, UIEvent*) {
            if (openHistory)
                openHistory();
        });
        showMark(cell, statusMarkName(item));
    } else {
        if (showsCondition(item)) {
            cell.mImvLineV1()->setHidden(false);
            cell.mImvLineV2()->setHidden(false);
            cell.mLabCondition()->setText(platform::format(QStringLiteral("(%@)"), item.strCondition.value_or(QString())));
            cell.mLabCondition()->setHidden(false);
        } else {
            const QRectF title = cell.mLabTitle()->frame();
            cell.mLabTitle()->setFrame(QRectF(title.x(), title.y(), 210, title.height()));
        }
        configureRightColumn(cell, item, screen);
    }
    cell.mImvArrow()->setHidden(item.strItemCode == u"SIGNIN" || item.strItemCode == u"FULLSIGN");
}

void openItem(UIViewController* from, const ActionItemExt& item)
{
    const QString& code = item.strItemCode;
    if (code == u"SCORE") {
        const auto experience = ExperienceInterfaceInstance::experienceInterface();
        push(from, experience ? experience->getScoreViewController() : nullptr);
    } else if (code == u"FLOWER") {
        const auto backPack = BackPackInterface::backPackInterface();
        push(from, backPack ? backPack->createSendFlowerTaskViewController() : nullptr);
    } else if (code == u"BIRTHBLESS") {
        const auto birthdays = BirthdayWishesInterface::birthdayWishesInterface();
        push(from, birthdays ? birthdays->createBirthdayWishesViewController() : nullptr);
    } else if (code == u"VOTE" && item.swStatus == 2) {
        NotifyHUD::presentHintNotify(platform::format(
            platform::localizedString(QStringLiteral("HqMoreScoreViewController_hub_msg_x_failed")), item.strItemName));
    } else if (code == u"VOTE" && item.swStatus == 1) {
        NotifyHUD::presentHintNotify(platform::format(
            platform::localizedString(QStringLiteral("HqMoreScoreViewController_hub_msg_x_done")), item.strItemName));
    } else if (item.strUrl && !item.strUrl->isEmpty()) {
        // An open vote without an address opens nothing, like any other item without one.
        openWebPage(from, item);
    }
}

} // namespace hq_more_score
