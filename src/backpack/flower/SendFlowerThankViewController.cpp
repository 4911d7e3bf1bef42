#include "backpack/flower/SendFlowerThankViewController.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/flower/FlowerVoiceFile.h"
#include "backpack/gift/BackpackStrings.h"

#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "foundation/dispatch/CountedDispatch.h"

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

constexpr int kSetThankMessageButton = 1;

// A thank-you row: the text over a hairline that the last row hides.
class SendFlowerThankCell : public UITableViewCell {
public:
    SendFlowerThankCell()
        : UITableViewCell(UITableViewCellStyle::Default, SendFlowerThankViewController::kCellIdentifier)
    {
        textLabel()->setFont(UIFont::systemFontOfSize(14));
        setBackgroundColor(Qt::transparent);
        auto* selected = new UIView();
        selected->setBackgroundColor(tableCellSelectColor());
        setSelectedBackgroundView(selected);
        line = new UIImageView(QRectF(0, 39, 293, 1));
        line->setImage(UIImage::imageNamed(QStringLiteral("send_flower_msg_h_line.png")));
        contentView()->addSubview(line);
    }
    UIImageView* line; // owned by the content view
};

} // namespace

SendFlowerThankViewController::SendFlowerThankViewController(const QVariantMap& param)
    : m_itemType(param.value(QStringLiteral("itemType")).toULongLong())
    , m_senderUid(param.value(QStringLiteral("uid")).toULongLong())
    , m_thankType(param.value(QStringLiteral("thankType")).toInt())
{
}

SendFlowerThankViewController::~SendFlowerThankViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    // A cancelled request calls no block: its overlay goes here.
    const bool overlayShown = m_hoThankMessage || m_hoAudioMessage;
    for (auto* held : {&m_hoThankMessage, &m_hoAudioMessage})
        if (const auto operation = std::exchange(*held, {}))
            operation->cancel();
    if (overlayShown)
        ProgressHUDExtOverlay::instance().hide(false);
}

void SendFlowerThankViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    m_isFirstLoad = true;
    const QRectF bounds = view()->bounds();
    const UIViewAutoresizing stretch = UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight;
    auto* background = new UIImageView(QRectF(0, 0, bounds.width(), bounds.height() + 2));
    background->setImage(UIImage::imageNamed(QStringLiteral("send_flower_thank_bg.png")));
    background->setAutoresizingMask(stretch);
    view()->addSubview(background);
    m_tableView = new UITableView(QRectF(2, 0, bounds.width() - 5, bounds.height() - 12), UITableViewStyle::Plain);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->setAutoresizingMask(stretch);
    view()->addSubview(m_tableView);
}

void SendFlowerThankViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (!std::exchange(m_isFirstLoad, false))
        return;
    const QPointer<SendFlowerThankViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [self, uid = m_senderUid, thankType = m_thankType, itemType = m_itemType] {
                               Loaded loaded = loadDatas(uid, thankType, itemType);
                               dispatch_async_counted(platform::DispatchQueue::main(), [self, loaded = std::move(loaded)] {
                                   if (self)
                                       self->showDatas(loaded);
                               });
                           });
}

QStringList SendFlowerThankViewController::flowerThankTexts(const QString& senderName)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(kPlistName);
    const platform::Result<QVariant> read = platform::PropertyList::readFile(path);
    if (!read)
        return {};
    QStringList texts;
    for (const QVariant& entry : read.value().toList())
        texts << entry.toString();
    if (texts.size() < 2)
        return {};
    // The name is an argument of the resource's format, never a format itself.
    texts[1] = platform::format(texts[1], senderName);
    return texts;
}

SendFlowerThankViewController::Loaded SendFlowerThankViewController::loadDatas(std::uint64_t senderUid, int thankType,
                                                                                std::uint64_t itemType)
{
    Loaded loaded;
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    const DetailUserInfoPtr giver = users ? users->userInfoSyncWithUid(senderUid, nullptr) : nullptr;
    loaded.senderName = giver ? giver->name() : platform::format("%llu", static_cast<unsigned long long>(senderUid));
    if (thankType == kThankForFlowers) {
        loaded.datas = flowerThankTexts(loaded.senderName);
    } else {
        BackpackCache& cache = BackpackCache::instance();
        cache.initCache();
        if (const BpItemTypeListPtr type = cache.getItemInfoByItemType(std::int64_t(itemType)))
            loaded.datas = type->thankmsgArr;
    }
    loaded.datas.prepend(appText(QStringLiteral("SendFlowerThankViewController_btn_title_UseThank")));
    if (thankType != kThankForFlowers)
        loaded.datas.removeIf([](const QString& text) { return text.isEmpty(); });
    return loaded;
}

void SendFlowerThankViewController::showDatas(const Loaded& loaded)
{
    m_senderName = loaded.senderName;
    m_datas = loaded.datas;
    if (m_tableView)
        m_tableView->reloadData();
    const qsizetype rows = m_datas.size();
    if (rows > 3)
        return;
    // Fewer rows than the panel holds: its bottom edge stays over the input bar.
    QRectF frame = view()->frame();
    const qreal height = qreal(rows) * kRowHeight + 12;
    frame.setTop(frame.bottom() - height);
    view()->setFrame(frame);
}

QString SendFlowerThankViewController::shownText(int row) const
{
    QString text = m_datas.value(row);
    return text.replace(kNamePlaceholder, m_senderName);
}

int SendFlowerThankViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_datas.size());
}

UITableViewCell* SendFlowerThankViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<SendFlowerThankCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new SendFlowerThankCell();
    cell->textLabel()->setText(shownText(indexPath.row()));
    cell->line->setHidden(indexPath.row() == int(m_datas.size()) - 1);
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

void SendFlowerThankViewController::useThankMessage()
{
    if (m_hoThankMessage || m_hoAudioMessage)
        return; // the saved message is on its way
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    ProgressHUDExtOverlay::instance().show(true);
    const QPointer<SendFlowerThankViewController> self(this);
    m_hoThankMessage = BackpackNetRequest::netReqGetFlowerMessage(
        FlowerMessage::kThankMessage, users ? users->curUserUid() : 0,
        [self](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const FlowerMessage& message) {
            if (self)
                self->thankMessageAnswered(error, success, message);
        });
    if (!m_hoThankMessage)
        ProgressHUDExtOverlay::instance().hide(true); // nothing was sent: no session
}

void SendFlowerThankViewController::thankMessageAnswered(const QString& error, bool success, const FlowerMessage& message)
{
    m_hoThankMessage.reset();
    if (!success) {
        if (!error.isEmpty())
            NotifyHUD::presentErrorNotify(error);
    } else if (!message.textMessage.isEmpty()) {
        if (m_delegate)
            m_delegate->sendFlowerThankDidSelectWithText(message.textMessage);
    } else if (!message.voiceurl.isEmpty()) {
        if (!message.voicePath.isEmpty() && QFile::exists(message.voicePath)) {
            if (m_delegate)
                m_delegate->sendFlowerThankDidSelectWithAudio(message.voicePath);
        } else {
            downloadAudioMessage(message);
            if (m_hoAudioMessage)
                return; // the overlay stays while the voice comes
        }
    } else {
        auto* alert = new UIAlertView(appText(QStringLiteral("Common_msg_Title")),
                                      appText(QStringLiteral("SendFlowerThankViewController_alert_msg_UseThank")), this,
                                      appText(QStringLiteral("Common_msg_Cancel")),
                                      {appText(QStringLiteral("SendFlowerThankViewController_alert_btn_title_SetThankMessage"))});
        alert->show();
    }
    ProgressHUDExtOverlay::instance().hide(true);
}

void SendFlowerThankViewController::downloadAudioMessage(const FlowerMessage& message)
{
    const QPointer<SendFlowerThankViewController> self(this);
    m_hoAudioMessage = BackpackNetRequest::netReqDownloadAudioFileWithURL(
        message.voiceurl,
        [self, message](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const QByteArray& data) {
            if (!self)
                return;
            self->m_hoAudioMessage.reset();
            ProgressHUDExtOverlay::instance().hide(true);
            if (!success) {
                if (!error.isEmpty())
                    NotifyHUD::presentErrorNotify(error);
                return;
            }
            if (!backpack_flower::storeDownloadedVoice(message.voiceNameKey, data))
                return; // nothing is sent
            if (self->m_delegate)
                self->m_delegate->sendFlowerThankDidSelectWithAudio(message.voicePath);
        });
}

void SendFlowerThankViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex == kSetThankMessageButton)
        setThankMessage();
}

void SendFlowerThankViewController::setThankMessage()
{
    const auto backpack = BackPackInterface::backPackInterface();
    // Opened on its message tab, where the thank-you is set.
    if (UIViewController* manage = backpack ? backpack->createFlowersManageViewControllerForSelecteOtherTab(2) : nullptr)
        zq_pushViewController(this, manage, true);
}
