// The deal editor's checks and submission: the photo saved once and uploaded from its file,
// then the create or update.
#include "secondary/controller/DealEditViewController.h"

#include "secondary/controller/MarketViewController.h"
#include "secondary/detail/SecondaryTexts.h"
#include "secondary/net/SecondaryCache.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/DataDigestExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace Qt::StringLiterals;
using namespace secondary_detail;

struct DealEditViewController::Submission {
    QString title;
    QString description;
    QString price;
};

namespace {

// The chat pictures' folder, where deal photos are saved too.
QString pictureFolder()
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    QString folder = im ? im->pictureSaveDirectory() : QString();
    if (folder.isEmpty())
        folder = ZqBaseFileConfigManager::shareManager().cachePath() + u"/pic"_s;
    QDir().mkpath(folder);
    return folder;
}

QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(100);
    if (!writer.write(image))
        return {};
    return bytes;
}

// The saved photo's path and size; the file is written once, atomically, and kept when it
// exists already. Its size is 0 when it could not be written.
std::pair<QString, qint64> savePhoto(const QImage& image)
{
    const QByteArray jpeg = jpegOf(image);
    const QString name = u"_Vexo_ip_%1_%2.jpg"_s.arg(md5String(jpeg).toLower(),
                                                     platform::Clock::shared().now().toString(u"yyyyMMddHHmmss"_s));
    const QString path = pictureFolder() + u'/' + name;
    if (!QFileInfo::exists(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
            LOG_ERROR("the deal photo %@ could not be saved: %@", name, file.errorString());
    }
    const QFileInfo saved(path);
    return {path, saved.exists() ? saved.size() : 0};
}

} // namespace

std::optional<QString> DealEditViewController::failedRule() const
{
    const QString title = m_titleField->text();
    const QString description = m_descripField->text();
    if (m_cameraImageView->image().isNull())
        return u"Secondary_DealEditView_tip_photo"_s;
    if (title.isEmpty())
        return u"Secondary_DealEditView_tip_title"_s;
    if (title.size() > kTitleLimit)
        return u"Secondary_DealEditView_tip_title_num"_s;
    if (description.isEmpty())
        return u"Secondary_DealEditView_tip_descrip"_s;
    if (description.size() > kDescriptionLimit)
        return u"Secondary_DealEditView_tip_descrip_num"_s;
    if (m_prictField->text().isEmpty())
        return u"Secondary_DealEditView_tip_price"_s;
    return std::nullopt;
}

void DealEditViewController::rleaseCurrentDeal()
{
    hideKeyboard();
    if (const auto rule = failedRule()) {
        ProgressHUDExt::instance().show(true, secondaryText(*rule));
        return;
    }
    showRefreshView(true, secondaryText(m_isModifyInfo ? u"Secondary_DealEditView_tip_update"_s
                                                       : u"Secondary_DealEditView_tip_create"_s));
    if (!m_dealItem)
        m_dealItem = DealItem();
    const Submission submission{m_titleField->text(), m_descripField->text(), m_prictField->text()};
    if (!m_shouldUploadImage) {
        sendDeal(submission);
        return;
    }
    QPointer<DealEditViewController> guard = this;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [guard, submission, photo = m_cameraImageView->image()] {
                               const std::optional<QString> imgid = uploadPhoto(photo);
                               dispatch_async_counted(platform::DispatchQueue::main(), [guard, submission, imgid] {
                                   if (!guard)
                                       return;
                                   if (!imgid) {
                                       guard->failedSubmission();
                                       return;
                                   }
                                   guard->m_dealItem->imgid = *imgid;
                                   guard->sendDeal(submission);
                               });
                           });
}

std::optional<QString> DealEditViewController::uploadPhoto(const UIImage& photo)
{
    const auto manager = SecondaryCache::shareInstance().netManager();
    if (!manager)
        return std::nullopt;
    const auto [path, size] = savePhoto(photo.image());
    const auto result = manager->uploadDealPhotoWithParam({{u"sid"_s, SecondaryNetRequestManager::sid()},
                                                           {u"width"_s, int(kPhotoWidth)},
                                                           {u"height"_s, int(kPhotoHeight)},
                                                           {u"filename"_s, QFileInfo(path).fileName()},
                                                           {u"filesize"_s, QVariant::fromValue<qulonglong>(size)},
                                                           {u"imgPath"_s, path}});
    if (result->dwRetCode() != SecondaryNetRequestManager::kUploadSucceeded)
        return std::nullopt;
    // A reply that is no JSON object, or names no photo, is a failed upload.
    const QJsonObject reply = QJsonDocument::fromJson(result->extendObject().toString().toUtf8()).object();
    const QString imgid = reply.value(u"imgid"_s).toVariant().toString();
    if (imgid.isEmpty())
        return std::nullopt;
    return imgid;
}

void DealEditViewController::cancelNetOperation()
{
    if (m_netOperation)
        m_netOperation->cancel();
    m_netOperation.reset();
}

void DealEditViewController::sendDeal(const Submission& submission)
{
    cancelNetOperation();
    const auto manager = SecondaryCache::shareInstance().netManager();
    if (!manager) {
        failedSubmission();
        return;
    }
    const DealItem& deal = *m_dealItem;
    const QVariantList image{QVariantMap{{u"imgid"_s, deal.imgid.value_or(QString())},
                                         {u"width"_s, kPhotoWidth},
                                         {u"height"_s, kPhotoHeight}}};
    QPointer<DealEditViewController> guard = this;
    if (deal.dealId.isEmpty()) {
        const CurUserInfo& user = CurUserInfo::instance();
        const QVariantMap param{{u"uid"_s, QVariant::fromValue<qulonglong>(user.qwUid())},
                                {u"unitid"_s, QVariant::fromValue<uint>(user.dwUnitId())},
                                {u"title"_s, submission.title},
                                {u"description"_s, submission.description},
                                {u"price"_s, submission.price},
                                {u"sync"_s, 0},
                                {u"image"_s, image},
                                {u"location"_s, QVariantMap{{u"longitude"_s, u"0.0"_s}, {u"latitude"_s, u"0.0"_s}}}};
        m_netOperation = manager->createDealWithPostParam(param, [guard](const auto&, const QString&, bool success,
                                                                        const QVariant&) {
            if (guard) {
                guard->m_netOperation.reset();
                guard->onCreateReturn(success);
            }
        });
        return;
    }
    const QVariantMap param{{u"deal_id"_s, deal.dealId},   {u"title"_s, submission.title},
                            {u"price"_s, submission.price}, {u"description"_s, submission.description},
                            {u"status"_s, DealItem::kStatusOnSale}, {u"image"_s, image}};
    m_netOperation = manager->updateDealWithPostParam(param, [guard](const auto&, const QString& errorText, bool success,
                                                                    const QVariant&) {
        if (!guard)
            return;
        guard->m_netOperation.reset();
        guard->onUpdateReturnWithError(success ? std::nullopt : std::optional<QString>(errorText));
    });
}

void DealEditViewController::failedSubmission()
{
    showRefreshView(false, QString());
    ProgressHUDExt::instance().show(true, secondaryText(m_isModifyInfo ? u"Secondary_DealEditView_update_failed"_s
                                                                       : u"Secondary_DealEditView_create_failed"_s));
}

void DealEditViewController::onCreateReturn(bool success)
{
    showRefreshView(false, QString());
    if (!success) {
        ProgressHUDExt::instance().show(true, secondaryText(u"Secondary_DealEditView_create_failed"_s));
        return;
    }
    ProgressHUDExt::instance().show(true, secondaryText(u"Secondary_DealEditView_create_done"_s));
    onReturn();
}

void DealEditViewController::onUpdateReturnWithError(const std::optional<QString>& errorText)
{
    showRefreshView(false, QString());
    if (errorText) {
        ProgressHUDExt::instance().show(true, secondaryText(u"Secondary_DealEditView_update_failed"_s));
        return;
    }
    ProgressHUDExt::instance().show(true, secondaryText(u"Secondary_DealEditView_update_done"_s));
    QPointer<MarketViewController> market = m_marketVCDelegate;
    zq_popViewControllerAnimated(this, true, [market] {
        if (market)
            market->reloadDealList();
    });
}
