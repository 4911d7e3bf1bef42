#include "group/controller/CreateGroupViewController.h"

#include "group/controller/AddGroupMemberViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TextFieldLengthLimit.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "platform/DispatchQueue.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITouch.h"
#include "uikit/UIWindow.h"

#include <algorithm>

namespace {

using group_detail::text;

const QString kLoginAnswerName = QString::number(GroupInfoMsgNet::kLoginAnswerEvent);
constexpr double kCreateMessageSeconds = 1.0;
constexpr double kCreateFailureSeconds = 1.5;
constexpr qreal kPermRowHeight = 35;

bool isFormInput(const UIView* view)
{
    return dynamic_cast<const UITextView*>(view) || dynamic_cast<const UITextField*>(view);
}

} // namespace

CreateGroupViewController::~CreateGroupViewController()
{
    cancelTimeout();
    if (m_close)
        platform::Clock::shared().cancel(m_close);
    m_observers.removeAllObservers();
    if (m_groupDescTextView)
        m_groupDescTextView->setDelegate(nullptr);
}

qsizetype CreateGroupViewController::getInputLimit(int tag)
{
    switch (tag) {
    case kNameTag: return kNameLimit;
    case kDescTag: return kDescLimit;
    default: return 999;
    }
}

qint32 CreateGroupViewController::getJoinPermByTag(int tag)
{
    switch (tag) {
    case kAllowAllTag: return 1;
    case kNeedAuthTag: return 0;
    case kNotAllowedTag: return 2;
    default: return 999;
    }
}

void CreateGroupViewController::loadView()
{
    auto* root = new UIView(gScreenFrame);
    root->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(root);
}

void CreateGroupViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(text("CreateGroupViewController_lb_Title"));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("weibosend.png")),
                                             UIImage::imageNamed(QStringLiteral("weibosend_click.png")));
}

void CreateGroupViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    setBackSwipeEnabled(true);
    m_observers.removeObserver(kLoginAnswerName);
    m_observers.addObserverExt(kLoginAnswerName, [this](const platform::Notification& note) { handleNotify(note); });
    buildForm();
}

void CreateGroupViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    for (const QString& name : {UIKeyboardWillShowNotification, UIKeyboardWillHideNotification}) {
        m_observers.addObserverExt(name, [this](const platform::Notification& note) { keyboardWillChangeFrame(note); });
    }
}

void CreateGroupViewController::viewDidDisappear(bool animated)
{
    m_observers.removeObserver(UIKeyboardWillShowNotification);
    m_observers.removeObserver(UIKeyboardWillHideNotification);
    ZqBaseViewController::viewDidDisappear(animated);
}

QRectF CreateGroupViewController::formFrame(qreal keyboardHeight)
{
    const QRectF bounds = view()->bounds();
    return QRectF(0, gNavigationHeaderHeight, bounds.width(),
                  std::max<qreal>(0, bounds.height() - gNavigationHeaderHeight - keyboardHeight));
}

void CreateGroupViewController::keyboardWillChangeFrame(const platform::Notification& notification)
{
    if (!m_scrlView)
        return;
    if (notification.name == UIKeyboardWillShowNotification) {
        const QRectF keyboard = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
        m_scrlView->setFrame(formFrame(keyboard.height()));
        OffsetScrollview(nullptr);
    } else if (notification.name == UIKeyboardWillHideNotification) {
        m_scrlView->setFrame(formFrame(0));
        m_scrlView->setContentOffset(QPointF(0, 0), true);
    }
}

void CreateGroupViewController::buildForm()
{
    const QRectF bounds = view()->bounds();
    const qreal width = bounds.width();
    m_scrlView = new UIScrollView(formFrame(0));
    m_scrlView->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_scrlView);

    const UIImage frameImage = UIImage::imageNamed(QStringLiteral("joinFrame.png"));
    qreal y = 10;
    auto caption = [&](const char* key) {
        auto* label = new UILabel(QRectF(10, y, width - 20, 20));
        label->setText(text(key));
        label->setFont(UIFont::systemFontOfSize(15));
        label->setTextColor(QColor(QStringLiteral("#727272")));
        label->setBackgroundColor(Qt::transparent);
        m_scrlView->addSubview(label);
        y = label->frame().bottom();
        return label;
    };

    m_groupNameLabel = caption("CreateGroupViewController_lb_Text_GroupName");
    y += 7;
    auto* nameBox = new UIImageView(QRectF(5, y, width - 10, 33));
    nameBox->setImage(frameImage);
    m_scrlView->addSubview(nameBox);
    m_groupNameTextField = new UITextField(QRectF(5 + 15, y, width - 10 - 30, 33));
    m_groupNameTextField->setTag(kNameTag);
    m_groupNameTextField->setFont(UIFont::systemFontOfSize(12));
    m_groupNameTextField->setPlaceholder(QStringLiteral("输入群名称"));
    m_scrlView->addSubview(m_groupNameTextField);
    y = nameBox->frame().bottom() + 15;

    m_groupDescLabel = caption("CreateGroupViewController_lb_Text_GroupDesc");
    y += 7;
    auto* descBox = new UIImageView(QRectF(5, y, width - 10, 105));
    descBox->setImage(frameImage);
    m_scrlView->addSubview(descBox);
    m_groupDescTextView = new UITextView(QRectF(5 + 12, y + 5, width - 10 - 24, 105 - 10));
    m_groupDescTextView->setTag(kDescTag);
    m_groupDescTextView->setFont(UIFont::systemFontOfSize(12));
    m_groupDescTextView->setBackgroundColor(Qt::transparent);
    m_groupDescTextView->setDelegate(this);
    m_scrlView->addSubview(m_groupDescTextView);
    y = descBox->frame().bottom() + 21;

    caption("CreateGroupViewController_lb_Text_Authentication");
    y += 9;
    m_btnTitle = {text("CreateGroupViewController_btn_Title_AllowAllPersonJoin"),
                  text("CreateGroupViewController_btn_Title_NeedAuthentication"),
                  text("CreateGroupViewController_btn_Title_NotAllowedJoin")};
    const int tags[] = {kAllowAllTag, kNeedAuthTag, kNotAllowedTag};
    for (int row = 0; row < 3; ++row) {
        auto* button = new UIButton(UIButtonType::Custom, QRectF(0, y + row * kPermRowHeight, width, kPermRowHeight));
        button->setTag(tags[row]);
        button->setBackgroundColor(Qt::white);
        button->setImageEdgeInsets(UIEdgeInsets{6, width - 47, 6, 25});
        auto* title = new UILabel(QRectF(20, 0, width - 80, kPermRowHeight));
        title->setText(m_btnTitle.at(row));
        title->setFont(UIFont::systemFontOfSize(14));
        title->setTextColor(QColor(94, 80, 67));
        title->setBackgroundColor(Qt::transparent);
        title->setUserInteractionEnabled(false);
        button->addSubview(title);
        const QPointer<UIButton> sender(button);
        button->addTarget(this, UIControlEvent::TouchUpInside, [this, sender](UIControl*, UIEvent*) { onCheckJoinPerm(sender); });
        m_scrlView->addSubview(button);
        m_btnArray.append(button);
        if (row > 0) {
            auto* line = new UIView(QRectF(20, y + row * kPermRowHeight - 1, width - 40, 1));
            line->setBackgroundColor(QColor(QStringLiteral("#dbdbdb")));
            m_scrlView->addSubview(line);
        }
    }

    m_scrlView->setContentSize(QSizeF(m_scrlView->frame().width(), m_scrlView->frame().height() + 10));
    auto* tap = new UITapGestureRecognizer;
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    tap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            handleSingleTap();
    });
    tap->setDelegate(this);
    m_scrlView->addGestureRecognizer(tap);

    m_txtVwLastEdit = nullptr;
    m_eLastPerm = 0;
    updateOptionChecked();
}

void CreateGroupViewController::onCheckJoinPerm(UIButton* sender)
{
    if (!sender || sender->tag() <= 0)
        return;
    const qint32 perm = getJoinPermByTag(sender->tag());
    if (perm == m_eLastPerm)
        return;
    m_eLastPerm = perm;
    updateOptionChecked();
}

void CreateGroupViewController::updateOptionChecked()
{
    qsizetype checked = -1;
    switch (m_eLastPerm) {
    case 1: checked = 0; break;
    case 0: checked = 1; break;
    case 2: checked = 2; break;
    default: return;
    }
    for (qsizetype row = 0; row < m_btnArray.size(); ++row)
        setButtonCheckedImage(m_btnArray.at(row), row == checked);
}

void CreateGroupViewController::setButtonCheckedImage(UIButton* button, bool checked)
{
    if (!button)
        return;
    button->setImage(checked ? UIImage::imageNamed(QStringLiteral("checkbox_on.png")) : UIImage(),
                     UIControlStateFlag::Normal);
    button->setImage(checked ? UIImage::imageNamed(QStringLiteral("checkbox_on_selected.png")) : UIImage(),
                     UIControlStateFlag::Highlighted);
}

bool CreateGroupViewController::checkInputValid()
{
    const QString typedName = m_groupNameTextField ? m_groupNameTextField->text() : QString();
    const QString name = typedName.trimmed();
    const QString desc = m_groupDescTextView ? m_groupDescTextView->text().trimmed() : QString();
    const char* complaint = nullptr;
    if (typedName.isEmpty())
        complaint = "CreateGroupViewController_hub_Msg_GroupNameMustInput";
    else if (name.isEmpty())
        complaint = "CreateGroupViewController_hub_Msg_GroupNameCannotEmpty";
    else if (name.size() > getInputLimit(kNameTag))
        complaint = "CreateGroupViewController_hub_Msg_GroupNameAllowCharNum";
    else if (desc.size() > getInputLimit(kDescTag))
        complaint = "CreateGroupViewController_hub_Msg_GroupDescAllowCharNum";
    if (!complaint)
        return true;
    ProgressHUDEx::instance().showMsg(text(complaint), false, kCreateMessageSeconds);
    return false;
}

void CreateGroupViewController::rightHeaderButtonClick(UIButton*)
{
    hideTheKeyboard();
    if (!checkInputValid())
        return;
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    showMsg(text("CreateGroupViewController_hub_Msg_CreatGroup"), kCreatingSeconds);
    setBackSwipeEnabled(false);

    const QString name = m_groupNameTextField->text();
    const QString desc = m_groupDescTextView->text();
    const quint32 perm = static_cast<quint32>(m_eLastPerm);
    const QPointer<CreateGroupViewController> guard(this);
    // The request blocks: it runs on a global queue, and every step back on the screen hops to
    // the main queue and checks that the screen is still there.
    dispatch_async_counted(platform::DispatchQueue::global(), [guard, name, desc, perm] {
        auto success = [guard](const GroupInfoPtr& group) {
            const quint32 gid = group->dwGid;
            GroupInfoDao::instance().saveGroupInfo(group);
            // Queued before the login is asked for: its answer hops to the main queue behind
            // this block, so the screen knows the new group however fast the answer is.
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, gid] {
                if (!guard)
                    return;
                guard->m_dwCreateGroupId = gid;
                guard->showMsg(text("CreateGroupViewController_hub_Msg_CreatGroupSucceed"), kCreatingSeconds);
                guard->cancelTimeout();
                guard->m_timeout = platform::Clock::shared().schedule(
                    platform::DispatchQueue::main(), kLoginTimeout, [guard] {
                        if (!guard)
                            return;
                        guard->m_timeout = 0;
                        guard->errorMsgOnClose();
                    });
            });
            if (const auto messages = GroupInfoMsgNet::instance())
                messages->loginGroup(group->stringGid(), 0);
            UiNotification event = UiNotification::initWithCode(GroupInfoMsgNet::kGroupListEvent, 200);
            event.setExData(QVariant::fromValue(GroupInfoDao::instance().getGroupListByDispType(1)));
            event.postNotification();
        };
        auto failure = [guard](const QString& message) {
            dispatch_async_counted(platform::DispatchQueue::main(), [guard, message] {
                if (!guard)
                    return;
                guard->showMsg(message, kCreateMessageSeconds);
                guard->setBackSwipeEnabled(true);
            });
        };
        if (!guard)
            return;
        GroupInfoRequestNet::instance().createGroup(name, desc, perm, success, failure);
    });
}

void CreateGroupViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != GroupInfoMsgNet::kLoginAnswerEvent)
        return;
    bool ok = false;
    const quint32 gid = event->exData().toString().toUInt(&ok);
    const std::int64_t status = event->dwStatusCode();
    // Posted on the IM service's queue; handled on the main one while the screen lives.
    const QPointer<CreateGroupViewController> guard(this);
    platform::DispatchQueue::main()->async([guard, gid, ok, status] {
        if (guard && ok)
            guard->onNewGroupLogined(gid, status);
    });
}

void CreateGroupViewController::onNewGroupLogined(quint32 gid, std::int64_t status)
{
    if (m_dwCreateGroupId == 0 || gid != m_dwCreateGroupId)
        return;
    cancelTimeout();
    if (status != 200) {
        showMsg(QStringLiteral("群组登陆失败"), kCreateFailureSeconds);
        onClose();
        return;
    }
    showMsg(text("CreateGroupViewController_hub_Msg_GroupLoginSucceed"), kCreateMessageSeconds);
    UINavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* addMembers = ZqBaseViewController::create<AddGroupMemberViewController>();
    addMembers->setDwGid(m_dwCreateGroupId);
    addMembers->setHidesBottomBarWhenPushed(true);
    // This screen is deleted by the pop: nothing of it is touched afterwards.
    navigation->popViewControllerAnimated(false);
    navigation->pushViewController(addMembers, true);
}

void CreateGroupViewController::showMsg(const QString& message, double autoHideDelay)
{
    group_detail::showOverlay(view(), m_processHUD, message, autoHideDelay);
}

void CreateGroupViewController::showMsg(const QString& message, bool whileDisplaying, double autoHideDelay)
{
    if (whileDisplaying && (!m_processHUD || !m_processHUD->isShowing()))
        return;
    showMsg(message, autoHideDelay);
}

void CreateGroupViewController::errorMsgOnClose()
{
    showMsg(QStringLiteral("请求超时"), kCreateFailureSeconds);
    const QPointer<CreateGroupViewController> guard(this);
    m_close = platform::Clock::shared().schedule(platform::DispatchQueue::main(), std::chrono::milliseconds(1500),
                                                 [guard] {
                                                     if (!guard)
                                                         return;
                                                     guard->m_close = 0;
                                                     guard->onClose();
                                                 });
}

void CreateGroupViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

void CreateGroupViewController::OffsetScrollview(UIView* target)
{
    if (!m_scrlView)
        return;
    qreal top = 0;
    if (target && target == m_groupDescTextView.data())
        top = m_groupDescLabel->frame().top();
    else if (!target && m_groupNameTextField && m_groupNameTextField->isFirstResponder())
        top = m_groupNameLabel->frame().top();
    else if (!target && m_groupDescTextView && m_groupDescTextView->isFirstResponder())
        top = m_groupDescLabel->frame().top();
    const qreal offset = top - 2;
    m_scrlView->setContentOffset(QPointF(0, offset > 0 ? offset : 0), true);
}

void CreateGroupViewController::hideTheKeyboard()
{
    if (m_groupNameTextField && m_groupNameTextField->isFirstResponder())
        m_groupNameTextField->resignFirstResponder();
    if (m_groupDescTextView && m_groupDescTextView->isFirstResponder())
        m_groupDescTextView->resignFirstResponder();
    if (m_scrlView)
        m_scrlView->setContentOffset(QPointF(0, 0), true);
}

void CreateGroupViewController::handleSingleTap()
{
    UIView* last = m_txtVwLastEdit;
    if (last && (last == m_groupNameTextField.data() || last == m_groupDescTextView.data()))
        return;
    hideTheKeyboard();
}

bool CreateGroupViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    UIView* touched = touch ? touch->view() : nullptr;
    // A touch inside an input lands on one of its parts: the input itself counts.
    for (UIView* candidate = touched; candidate; candidate = dynamic_cast<UIView*>(candidate->parentWidget())) {
        if (isFormInput(candidate) || dynamic_cast<UIButton*>(candidate)) {
            touched = candidate;
            break;
        }
    }
    bool receive = true;
    if (auto* textView = dynamic_cast<UITextView*>(touched)) {
        if (m_txtVwLastEdit.data() != textView)
            OffsetScrollview(textView);
        receive = false;
    } else if (dynamic_cast<UIButton*>(touched)) {
        hideTheKeyboard();
        receive = false;
    }
    m_txtVwLastEdit = touched;
    return receive;
}

bool CreateGroupViewController::shouldChangeTextInRange(UITextView* textView, NSRange range, const QString& replacement)
{
    const qsizetype limit = getInputLimit(textView->tag());
    const textfieldlimit::Decision decision =
        textfieldlimit::shouldChangeCuttingToLimit(textView->text(), range, replacement, limit);
    if (decision.replacementText)
        textView->setText(*decision.replacementText);
    if (decision.resignFirstResponder)
        textView->resignFirstResponder();
    // A line break counts like any other character.
    return decision.accept || (!decision.replacementText && replacement == QStringLiteral("\n"));
}

void CreateGroupViewController::setBackSwipeEnabled(bool enabled)
{
    if (UINavigationController* navigation = navigationController()) {
        if (auto* swipe = navigation->interactivePopGestureRecognizer())
            swipe->setEnabled(enabled);
    }
}

void CreateGroupViewController::cancelTimeout()
{
    if (m_timeout)
        platform::Clock::shared().cancel(m_timeout);
    m_timeout = 0;
}
