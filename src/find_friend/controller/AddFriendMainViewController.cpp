#include "find_friend/controller/AddFriendMainViewController.h"

#include "find_friend/controller/FindFriendMainViewController.h"
#include "find_friend/controller/FindFriendResultViewController.h"
#include "find_friend/view/AddFriendMainTableViewCell.h"
#include "find_friend/view/KeywordSearchFriendCellHandler.h"

#include "group/core/GroupInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "public_service/view/PublicAddViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITouch.h"

namespace {

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// Spaces and tabs, at both ends.
QString trimBlanks(const QString& input)
{
    qsizetype start = 0;
    qsizetype end = input.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(input.at(start)))
        ++start;
    while (end > start && blank(input.at(end - 1)))
        --end;
    return input.mid(start, end - start);
}

std::uint64_t uidOf(const FoundPerson& person)
{
    return std::visit([](const auto& model) { return model ? model->uid : std::uint64_t(0); }, person);
}

QString nameOf(const FoundPerson& person)
{
    return std::visit([](const auto& model) { return model ? model->userName : QString(); }, person);
}

} // namespace

AddFriendMainViewController* AddFriendMainViewController::initWithUid(const QString& uid)
{
    return ZqBaseViewController::create<AddFriendMainViewController>(uid);
}

AddFriendMainViewController::~AddFriendMainViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void AddFriendMainViewController::viewDidLoad()
{
    initDataAfterViewDidLoad();
    ZqBaseViewController::viewDidLoad();
    if (m_userId)
        autoSearch();
}

void AddFriendMainViewController::initDataAfterViewDidLoad()
{
    m_imageNameArray = {QStringLiteral("scanning.png"), QStringLiteral("search_group.png"),
                        QStringLiteral("create_group.png"), QStringLiteral("search_public.png"),
                        QStringLiteral("find_friend.png")};
    m_titleArray = {text("AddFriendMainViewController_Scan"), text("AddFriendMainViewController_SearchGroup"),
                    text("AddFriendMainViewController_CreateGroup"), text("AddFriendMainViewController_SearchPublic"),
                    text("AddFriendMainViewController_SearchFriend")};
    m_service = ZqBaseService::create<FindFriendService>();
}

void AddFriendMainViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(text("FriendInfoViewController_alert_Title_AddFriend"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void AddFriendMainViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal width = view()->bounds().width();

    auto* caption = new UILabel(QRectF(12, gNavigationHeaderHeight + 12, width, 12));
    caption->setText(text("FriendInfoViewController_alert_Title_AddFriend"));
    caption->setFont(UIFont::systemFontOfSize(12));
    caption->setTextColor(QColor(0x72, 0x72, 0x72));
    caption->setBackgroundColor(Qt::transparent);
    view()->addSubview(caption);

    auto* frame = new UIImageView(UIImage::imageNamed(QStringLiteral("joinFrame.png")));
    frame->setFrame(QRectF(12, caption->frame().bottom() + 8, 235, 32));
    view()->addSubview(frame);
    const QRectF box = frame->frame();

    m_searchStringField = new UITextField(QRectF(box.x() + 10, box.y(), box.width() - 20, box.height()));
    m_searchStringField->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    m_searchStringField->setFont(UIFont::systemFontOfSize(12));
    m_searchStringField->setPlaceholder(text("AddFriendMainViewController_Search_Placeholder"));
    m_searchStringField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    view()->addSubview(m_searchStringField);

    m_searchButton = new UIButton(UIButtonType::Custom,
                                  QRectF(box.right() + 5, box.y() + 1, width - box.right() - 10, box.height() - 2));
    m_searchButton->setBackgroundColor(QColor(0xf8, 0xb4, 0x2c));
    m_searchButton->setTitle(text("AddFriendViewController_btn_Title_Search"), UIControlStateFlag::Normal);
    m_searchButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_searchButton->setTitleColor(Qt::gray, UIControlStateFlag::Highlighted);
    m_searchButton->addAction(UIControlEvent::TouchUpInside,
                              [this](UIControl* sender, UIEvent*) { beginSearchFriend(dynamic_cast<UIButton*>(sender)); });
    view()->addSubview(m_searchButton);

    const qreal tableTop = box.bottom() + 9;
    m_tableView = new UITableView(QRectF(0, tableTop, width, view()->bounds().height() - tableTop), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);

    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) { tapGesture(recognizer); });
    tap->setDelegate(this);
    view()->addGestureRecognizer(tap);
}

// MARK: entries

int AddFriendMainViewController::numberOfRowsInSection(UITableView*, int)
{
    return kEntryCount;
}

qreal AddFriendMainViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kEntryHeight;
}

UITableViewCell* AddFriendMainViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<AddFriendMainTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(AddFriendMainTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = new AddFriendMainTableViewCell(UITableViewCellStyle::Default, AddFriendMainTableViewCell::kReuseIdentifier);
    const int row = indexPath.row();
    if (row >= 0 && row < kEntryCount) {
        cell->avatarView()->setImage(UIImage::imageNamed(m_imageNameArray.value(row)));
        cell->nameLabel()->setText(m_titleArray.value(row));
    }
    return cell;
}

void AddFriendMainViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    switch (indexPath.row()) {
    case 0: onScan(); break;
    case 1: onAddGroup(); break;
    case 2: onCreateGroup(); break;
    case 3: onAddPSP(); break;
    case 4: onAddFriend(); break;
    default: break;
    }
}

void AddFriendMainViewController::onScan()
{
    // Scanning needs a camera: without one to open the user is told so, as the photo picker's
    // camera tile tells it.
    if (!ZqAssetsCamera::canOpenCamera()) {
        auto* alert = new UIAlertView(text("TakePic_cameraCannotUse_alert_title"), text("TakePic_cameraCannotUse_alert_msg"),
                                      nullptr, text("Common_msg_Confirm"));
        alert->show();
        return;
    }
    ProgressHUDEx::instance().showMsg(kScanText, false, kScanSeconds);
}

void AddFriendMainViewController::onAddGroup()
{
    const auto groups = GroupInterface::singleton();
    if (UIViewController* findGroup = groups ? groups->createAddGroupViewController() : nullptr)
        zq_pushViewController(this, findGroup, true);
}

void AddFriendMainViewController::onCreateGroup()
{
    const auto groups = GroupInterface::singleton();
    if (UIViewController* createGroup = groups ? groups->createCreateGroupViewController() : nullptr)
        zq_pushViewController(this, createGroup, true);
}

void AddFriendMainViewController::onAddPSP()
{
    if (navigationController())
        navigationController()->pushViewController(ZqBaseViewController::create<PublicAddViewController>(), true);
}

void AddFriendMainViewController::onAddFriend()
{
    zq_pushViewController(this, ZqBaseViewController::create<FindFriendMainViewController>(), true);
}

// MARK: keyboard

bool AddFriendMainViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    // Row taps belong to the entry table.
    for (UIView* view = touch ? touch->view() : nullptr; view; view = view->superview())
        if (dynamic_cast<UITableViewCell*>(view))
            return false;
    return true;
}

void AddFriendMainViewController::tapGesture(UIGestureRecognizer*)
{
    hiddenKeyBoard();
}

void AddFriendMainViewController::hiddenKeyBoard()
{
    if (m_searchStringField && m_searchStringField->isFirstResponder())
        m_searchStringField->resignFirstResponder();
}

// MARK: keyword search

void AddFriendMainViewController::autoSearch()
{
    m_searchStringField->setText(m_userId.value_or(QString()));
    m_searchButton->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
}

void AddFriendMainViewController::beginSearchFriend(UIButton*)
{
    const QString keyword = trimBlanks(m_searchStringField->text());
    if (keyword.isEmpty()) {
        ProgressHUDEx::instance().showMsg(text("AddFriendMainViewController_Search_NoInput"), kNoInputSeconds);
        return;
    }
    hiddenKeyBoard();
    if (!m_processHUB) {
        m_processHUB = new HUDPanelView(view());
        view()->addSubview(m_processHUB);
    }
    view()->bringSubviewToFront(m_processHUB);
    m_processHUB->setLabelText(text("AddFriendMainViewController_WaitForSearch"));
    m_processHUB->show(true);
    // Not cancelled when the search ends: a hidden overlay only takes the new label.
    const QPointer<AddFriendMainViewController> guard(this);
    platform::Clock::shared().schedule(platform::DispatchQueue::main(), kStruggleDelay, [guard] {
        if (guard)
            guard->changeShow();
    });
    m_service->getFriendInfoByKeyword(
        keyword,
        [guard](const QList<FoundPerson>& people) {
            if (!guard)
                return;
            guard->showPeople(people);
            if (guard && guard->m_processHUB)
                guard->m_processHUB->hide(true);
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            if (guard->m_processHUB)
                guard->m_processHUB->hide(true);
            ProgressHUDEx::instance().showMsg(message, kFailureSeconds);
        });
}

void AddFriendMainViewController::changeShow()
{
    if (m_processHUB)
        m_processHUB->setLabelText(text("AddFriendMainViewController_Search_Struggle"));
}

void AddFriendMainViewController::showPeople(const QList<FoundPerson>& people)
{
    if (people.isEmpty()) {
        auto* alert = new UIAlertView(text("AddFriendMainViewController_UserNotExist"),
                                      text("AddFriendMainViewController_NotFind"), nullptr, text("Common_msg_Confirm"), {});
        alert->show();
        return;
    }
    if (people.size() == 1) {
        const auto home =
            std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
        if (UIViewController* page = home ? home->createYbQXVwCtrlPeopleHome(uidOf(people.first()), nameOf(people.first()))
                                          : nullptr)
            zq_pushViewController(this, page, true);
        return;
    }
    QVariantList records;
    for (const FoundPerson& person : people)
        std::visit([&records](const auto& model) { records.append(QVariant::fromValue<ZEBModelPtr>(model)); }, person);
    auto* results = ZqBaseViewController::create<FindFriendResultViewController>();
    results->setDatas(records);
    results->setRequestParam(std::nullopt, records.size());
    results->setSearchCellHandler(std::make_unique<KeywordSearchFriendCellHandler>(results, nullptr));
    zq_pushViewController(this, results, true);
}
