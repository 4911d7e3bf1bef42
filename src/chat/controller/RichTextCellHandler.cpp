#include "chat/controller/RichTextCellHandler.h"

#include "chat/controller/MessageViewController.h"
#include "chat/controller/TextCellHandlers.h"

#include "message/content/MessageContentText.h"
#include "message/net/PicRequestNet.h"

#include "ui_framework/category/UITableView_Util.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "uikit/UINavigationController.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace {

bool hasFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

RichTextCellHandler::~RichTextCellHandler()
{
    if (m_phoneSheet)
        m_phoneSheet->setDelegate(nullptr);
}

double RichTextCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && std::dynamic_pointer_cast<MessageContentRichText>(message->content))
        return ChatRichTextCell::cellHeightForMsg(message);
    return CellHandler::cellHeightForMessage(message);
}

UITableViewCell* RichTextCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentRichText>(message->content))
        return CellHandler::cellRowForMessage(message, tableView);
    const QString identifier = QStringLiteral("ChatRichTextCell");
    auto* cell = dynamic_cast<ChatRichTextCell*>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new ChatRichTextCell(UITableViewCellStyle::Subtitle, identifier);
        cell->setDelegate(this);
    }
    cell->showMessage(message);
    return cell;
}

void RichTextCellHandler::linkButtonDidClick(const MsgBasePtr&, const std::shared_ptr<STLinkElement>& element)
{
    MessageViewController* screen = controller();
    if (!element || !screen)
        return;
    if (!element->linkString.isEmpty()) {
        if (m_phoneSheet)
            m_phoneSheet->setDelegate(nullptr);
        auto* sheet = new UIActionSheet(platform::format(u"%@可能是一个电话，您可以", element->linkString), this,
                                        QStringLiteral("取消"), QString(),
                                        {QStringLiteral("呼叫"), QStringLiteral("复制"), QStringLiteral("添加到联系人")});
        sheet->setTag(kPhoneSheetTag);
        m_temporaryString = element->linkString;
        m_phoneSheet = sheet;
        sheet->showInView(screen->view());
        return;
    }
    if (!element->linkStudentNumber.isEmpty() || element->linkText.isEmpty())
        return;
    // The address opens escaped exactly once, trimmed, and only for http and https.
    if (!TextCellHandler::browsableURL(element->linkText)) {
        LOG_WARN("拒绝打开链接: 只打开 http 和 https 链接: %@", element->linkText);
        return;
    }
    screen->view()->endEditing(true);
    TextCellHandler::openInBrowser(screen, element->linkText);
}

void RichTextCellHandler::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (!sheet || sheet->tag() != kPhoneSheetTag || buttonIndex == sheet->cancelButtonIndex())
        return;
    switch (buttonIndex - sheet->firstOtherButtonIndex()) {
    case 0: callSomeone(); break;
    case 1: copyPhoneNumber(); break;
    case 2: addContact(); break;
    default: break;
    }
}

void RichTextCellHandler::callSomeone()
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(m_temporaryString.trimmed());
    if (!platform::Services::urlOpener()->openURL(url))
        LOG_WARN("无法拨打电话:%@", url.toString());
}

void RichTextCellHandler::copyPhoneNumber()
{
    platform::Services::pasteboard()->setString(m_temporaryString);
}

void RichTextCellHandler::addContact()
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    auto* form = new NewContactViewController(m_temporaryString);
    form->setDelegate(this);
    screen->presentViewController(new UINavigationController(form), true);
}

void RichTextCellHandler::newPersonViewController(NewContactViewController* form, const std::optional<QString>&)
{
    if (!form)
        return;
    form->setDelegate(nullptr);
    UIViewController* shown = form->navigationController() ? static_cast<UIViewController*>(form->navigationController()) : form;
    if (UIViewController* presenter = shown->presentingViewController())
        presenter->dismissViewControllerAnimated(true);
}

void RichTextCellHandler::imageViewDidClick(const MsgBasePtr& message, const std::shared_ptr<STImageElement>& element)
{
    if (!element)
        return;
    switch (element->downloadStatus()) {
    case STImageElement::OnDevice: openPicture(element); break;
    case STImageElement::DownloadFailed: downloadPicture(message, element); break;
    default: break; // not there yet: the tap waits for the download
    }
}

void RichTextCellHandler::openPicture(const std::shared_ptr<STImageElement>& element)
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    PicRequestNet& pictures = PicRequestNet::instance();
    const QString key = element->key();
    const QString thumbPath = pictures.pictureThumbFilePathByKey(key);
    const QString picturePath = pictures.pictureFilePathByKey(key);
    const bool present = hasFile(element->isGif() ? picturePath : thumbPath);
    const QUrl thumb = present ? QUrl::fromLocalFile(thumbPath) : QUrl(pictures.pictureThumbWebURL(key));
    const QUrl picture = hasFile(picturePath) ? QUrl::fromLocalFile(picturePath) : pictures.pictureUrlByKey(key);
    MultiPhotoViewController* browser = MultiPhotoViewController::initWithImage(
        {PhotoRecord::photoWithURL(picture)}, {PhotoRecord::photoWithURL(thumb)}, 4, QString());
    zq_pushViewController(screen, browser, true);
}

void RichTextCellHandler::downloadPicture(const MsgBasePtr& message, const std::shared_ptr<STImageElement>& element)
{
    // The element and the content are the main thread's: the download runs in the background,
    // every change comes back here.
    element->setDownloadStatus(STImageElement::Downloading);
    const QString key = element->key();
    const bool whole = element->isGif();
    const std::weak_ptr<STImageElement> weakElement = element;
    const std::weak_ptr<MessageContent> weakContent = message ? message->content : nullptr;
    QPointer<UIViewController> screen = controller();
    const platform::DispatchQueuePtr main = platform::DispatchQueue::main();
    platform::DispatchQueue::global()->async([key, whole, weakElement, weakContent, screen, main] {
        PicRequestNet& pictures = PicRequestNet::instance();
        const bool present = whole ? pictures.isPictureExist(key) : pictures.isThumbPictureExist(key);
        const bool fetched = present || (whole ? pictures.downloadPicture(key) : pictures.downloadThumbPicture(key));
        const auto show = [weakElement, weakContent, screen] {
            const std::shared_ptr<STImageElement> element = weakElement.lock();
            if (!element)
                return;
            element->setDownloadStatus(STImageElement::OnDevice);
            if (const std::shared_ptr<MessageContent> content = weakContent.lock())
                content->setNeedRecalculateHeight(true);
            if (auto* chat = dynamic_cast<MessageViewController*>(screen.data()))
                reloadDataWithoutScroll(chat->tableView());
        };
        if (present)
            main->async(show);
        else if (fetched)
            main->after(RichTextCellHandler::kPictureShowPause, show);
        else
            main->async([weakElement] {
                if (const std::shared_ptr<STImageElement> element = weakElement.lock())
                    element->setDownloadStatus(STImageElement::DownloadFailed);
            });
    });
}
