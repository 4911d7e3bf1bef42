#include "backpack/flower/SendFlowerThankViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/flower/FlowerErrorToast.h"
#include "backpack/flower/FlowerVoiceFile.h"
#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/gift/BackpackStrings.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/TableCellSelectColor.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/PropertyList.h"

#include <QFile>

namespace {

constexpr int kSeparatorTag = 1;

// The texts of "sendFlowerThank.plist"; none when it is missing or no list of texts.
QStringList flowerThankTexts()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("sendFlowerThank"), QStringLiteral("plist"));
    if (path.isEmpty())
        return {};
    const auto read = platform::PropertyList::readFile(path);
    if (!read || read.value().typeId() != QMetaType::QVariantList)
        return {};
    QStringList texts;
    for (const QVariant& entry : read.value().toList())
        texts << entry.toString();
    return texts;
}

} // namespace

SendFlowerThankViewController::SendFlowerThankViewController(const QVariantMap& param)
    : m_itemType(param.value(QStringLiteral("itemType")).toULongLong())
    , m_senderUid(param.value(QStringLiteral("uid")).toULongLong())
    , m_thankType(param.value(QStringLiteral("thankType")).toLongLong())
{
}

SendFlowerThankViewController::~SendFlowerThankViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (!m_hoThankMessage && !m_hoAudioMessage)
        return;
    // A cancelled request calls no block: its overlay goes here.
    for (const BackpackNetRequest::OperationPtr& operation : {m_hoThankMessage, m_hoAudioMessage}) {
        if (operation)
            operation->cancel();
    }
    ProgressHUDExtOverlay::instance().hide(false);
}

void SendFlowerThankViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    m_isFirstLoad = true;
    view()->setBackgroundColor(Qt::transparent);
    const QRectF bounds = view()->bounds();
    const auto stretching = UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight;
    auto* background = new UIImageView(QRectF(0, 0, bounds.width(), bounds.height() + 2));
    background->setImage(UIImage::imageNamed(QStringLiteral("send_flower_thank_bg.png")).stretchableImageWithLeftCapWidth(10, 10));
    background->setAutoresizingMask(stretching);
    view()->addSubview(background);
    m_tableView = new UITableView(QRectF(2, 0, bounds.width() - 5, bounds.height() - kFootHeight), UITableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setAutoresizingMask(stretching);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
}

void SendFlowerThankViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (!m_isFirstLoad)
        return;
    m_isFirstLoad = false;
    // The stored catalogue is read on the main thread; the look-up waits for the service off it.
    if (m_thankType != kThankForFlowers)
        BackpackCache::instance().initCache();
    const QPointer<SendFlowerThankViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [self, uid = m_senderUid, thankType = m_thankType, itemType = m_itemType] {
        const List list = buildList(uid, thankType, itemType);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, list] {
            if (self)
                self->showList(list);
        });
    });
}

SendFlowerThankViewController::List SendFlowerThankViewController::buildList(std::uint64_t senderUid,
                                                                             std::int64_t thankType,
                                                                             std::uint64_t itemType)
{
    List list;
    const auto users = UserInterface::singleton();
    const DetailUserInfoPtr giver = users ? users->userInfoSyncWithUid(senderUid, nullptr) : nullptr;
    list.senderName = giver ? giver->strUserName : QString::number(senderUid);
    if (thankType == kThankForFlowers) {
        const QStringList texts = flowerThankTexts();
        if (texts.size() >= 2) {
            list.datas = texts;
            // The name is an argument of the text, never a format of its own.
            list.datas[1] = platform::format(texts.at(1), list.senderName);
        }
    } else {
        if (const BpItemTypeListPtr type = BackpackCache::instance().getItemInfoByItemType(std::int64_t(itemType)))
            list.datas = type->thankmsgArr;
    }
    list.datas.prepend(appText(QStringLiteral("SendFlowerThankViewController_btn_title_UseThank")));
    if (thankType != kThankForFlowers)
        list.datas.removeAll(QString());
    return list;
}

void SendFlowerThankViewController::showList(const List& list)
{
    m_senderName = list.senderName;
    m_datas = list.datas;
    m_tableView->reloadData();
    if (m_datas.size() > 3)
        return;
    // Fewer rows: the panel keeps its bottom edge and gives up the rest above.
    QRectF frame = view()->frame();
    const qreal height = qreal(m_datas.size()) * kRowHeight + kFootHeight;
    frame.setTop(frame.bottom() - height);
    view()->setFrame(frame);
}

QString SendFlowerThankViewController::shownText(qsizetype row) const
{
    QString text = m_datas.value(row);
    return text.replace(kGiverPlaceholder, m_senderName);
}

// MARK: the table

int SendFlowerThankViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_datas.size());
}

qreal SendFlowerThankViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return kRowHeight;
}

UITableViewCell* SendFlowerThankViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(14));
        auto* selected = new UIView(cell->bounds());
        selected->setBackgroundColor(tableCellSelectColor());
        cell->setSelectedBackgroundView(selected);
        auto* separator = new UIImageView(QRectF(0, kRowHeight - 1, 293, 1));
        separator->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_h_line.png")));
        separator->setTag(kSeparatorTag);
        cell->contentView()->addSubview(separator);
    }
    cell->textLabel()->setText(shownText(indexPath.row()));
    if (UIView* separator = cell->contentView()->viewWithTag(kSeparatorTag))
        separator->setHidden(indexPath.row() == m_datas.size() - 1);
    return cell;
}

void SendFlowerThankViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row() == 0) {
        useThankMessage();
        return;
    }
    if (m_delegate)
        m_delegate->sendFlowerThankDidSelectWithText(shownText(indexPath.row()));
}

// MARK: the own thank-you

void SendFlowerThankViewController::useThankMessage()
{
    if (m_hoThankMessage || m_hoAudioMessage)
        return; // one look-up at a time: a second tap would send the message twice
    const QPointer<SendFlowerThankViewController> self(this);
    m_hoThankMessage = BackpackNetRequest::netReqGetFlowerMessage(
        FlowerMessage::kThankMessage, CurUserInfo::instance().qwUid(),
        [self](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const FlowerMessage& message) {
            if (self)
                self->thankMessageRead(error, success, message);
        });
    if (m_hoThankMessage)
        ProgressHUDExtOverlay::instance().show(true);
}

void SendFlowerThankViewController::thankMessageRead(const QString& error, bool success, const FlowerMessage& message)
{
    m_hoThankMessage.reset();
    if (!success) {
        backpack_flower::presentErrorText(error);
    } else if (!message.textMessage.isEmpty()) {
        if (m_delegate)
            m_delegate->sendFlowerThankDidSelectWithText(message.textMessage);
    } else if (!message.voiceurl.isEmpty()) {
        if (!QFile::exists(message.voicePath)) {
            downloadAudioMessage(message); // it hides the overlay when the voice has come
            return;
        }
        if (m_delegate)
            m_delegate->sendFlowerThankDidSelectWithAudio(message.voicePath);
    } else {
        const QPointer<SendFlowerThankViewController> self(this);
        SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
            appText(QStringLiteral("Common_msg_Title")), appText(QStringLiteral("SendFlowerThankViewController_alert_msg_UseThank")),
            appText(QStringLiteral("SendFlowerThankViewController_alert_btn_title_SetThankMessage")),
            appText(QStringLiteral("Common_msg_Cancel")), {},
            [self](const QVariant&) {
                if (self)
                    self->setThankMessage();
            },
            {});
    }
    ProgressHUDExtOverlay::instance().hide(true);
}

void SendFlowerThankViewController::downloadAudioMessage(const FlowerMessage& message)
{
    const QPointer<SendFlowerThankViewController> self(this);
    m_hoAudioMessage = BackpackNetRequest::netReqDownloadAudioFileWithURL(
        message.voiceurl, [self, message](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                          const QByteArray& data) {
            ProgressHUDExtOverlay::instance().hide(true);
            if (!self)
                return;
            self->m_hoAudioMessage.reset();
            if (!success) {
                backpack_flower::presentErrorText(error);
                return;
            }
            if (backpack_flower::storeDownloadedVoice(message.voiceNameKey, data) && self->m_delegate)
                self->m_delegate->sendFlowerThankDidSelectWithAudio(message.voicePath);
        });
    if (!m_hoAudioMessage)
        ProgressHUDExtOverlay::instance().hide(true); // nothing was fetched (no session, or no web link)
}

void SendFlowerThankViewController::setThankMessage()
{
    auto* flowers = ZqBaseViewController::create<FlowersManageViewController>();
    flowers->setCurrentSelectedIndex(FlowersManageViewController::kMessageTab);
    zq_pushViewController(this, flowers, true);
}
