#include "personal_home/avatar/PeopleSetAvatarMgr.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/picker/AvatarPickHelper.h"

#include "foundation_sdk/ui/ImageDrawing.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"

namespace {

constexpr double kMessageSeconds = 1.5;

} // namespace

PeopleSetAvatarMgr::PeopleSetAvatarMgr(qint64 chunkSize)
    : m_photoUpload(chunkSize)
{
    m_photoUpload.setDelegate(this);
}

PeopleSetAvatarMgr::~PeopleSetAvatarMgr()
{
    stop();
}

void PeopleSetAvatarMgr::setParentVC(UIViewController* parent)
{
    // The picker is this manager's own, so its block never outlives it.
    m_picker = std::make_unique<AvatarPickHelper>(
        parent, [this](const UIImage& cropped, const UIImage& source) { uploadAvatarImage(cropped, source); });
}

void PeopleSetAvatarMgr::onSetAvatorByCamera()
{
    if (m_picker)
        m_picker->changeAvatarByCamere();
}

void PeopleSetAvatarMgr::onSetAvatorByAlbum()
{
    if (m_picker)
        m_picker->changeAvatarByAlbum();
}

void PeopleSetAvatarMgr::uploadAvatarImage(const UIImage& cropped, const UIImage& source)
{
    stop();
    const QByteArray avatar = imagedrawing::jpegData(cropped, kJpegQuality);
    m_cropped = cropped;
    m_photo = imagedrawing::jpegData(source.isNull() ? cropped : source, kJpegQuality);
    m_avatarBytes = avatar.size();
    m_uploading = true;
    if (m_delegate)
        m_delegate->showMaskViewForLoad();
    std::weak_ptr<bool> alive = m_alive;
    const qint64 total = m_avatarBytes + m_photo.size();
    m_avatarRequest = YbNetReqKiv_avatar::netReqUploadWholeAvatar(
        avatar,
        [this, alive](const auto&, const QString& errorText, bool success, const QVariant& reply) {
            if (!alive.expired())
                avatarAnswered(errorText, success, reply.toMap());
        },
        [this, alive, total](qint64, qint64 written, qint64 expected) {
            if (alive.expired() || !m_delegate || expected <= 0 || total <= 0)
                return;
            m_delegate->showMaskViewProgress(double(m_avatarBytes * std::min(written, expected) / expected) / double(total));
        });
}

void PeopleSetAvatarMgr::avatarAnswered(const QString& errorText, bool success, const QVariantMap& reply)
{
    m_avatarRequest.reset();
    if (const auto failure = YbNetReqKiv_avatar::wholeUploadFailure(errorText, success, reply)) {
        fail(*failure);
        return;
    }
    m_photoUpload.uploadOrgImageData(m_photo);
}

void PeopleSetAvatarMgr::uploadProgressNotify(qint64 bytesWritten, qint64 totalBytes)
{
    const qint64 total = m_avatarBytes + totalBytes;
    if (m_delegate && total > 0)
        m_delegate->showMaskViewProgress(double(m_avatarBytes + bytesWritten) / double(total));
}

void PeopleSetAvatarMgr::uploadOrgImageNotify(const QString& message, bool isSuccess, const QVariantMap& /*info*/)
{
    // The avatar is the service's already; only the full photo is missing.
    if (!isSuccess && !message.isEmpty())
        ProgressHUDEx::instance().showMsg(message, false, kMessageSeconds);
    finishWithNewAvatar();
}

void PeopleSetAvatarMgr::finishWithNewAvatar()
{
    if (m_delegate)
        m_delegate->showMaskViewProgress(1.0);
    std::weak_ptr<bool> alive = m_alive;
    dispatch_after_counted(platform::DispatchQueue::main(), kRefreshDelay, [this, alive] {
        if (alive.expired())
            return;
        m_uploading = false;
        m_photo.clear();
        if (m_delegate) {
            m_delegate->avatarRefreshAfterUpload(m_cropped);
            m_delegate->hideMaskViewForLoad();
        }
    });
}

void PeopleSetAvatarMgr::fail(const QString& message)
{
    m_uploading = false;
    m_photo.clear();
    if (m_delegate)
        m_delegate->hideMaskViewForLoad();
    ProgressHUDEx::instance().showMsg(
        message.isEmpty() ? platform::localizedString(QStringLiteral("YbQXCmObjAlbGetUploadStart_Msg_UnknowError")) : message,
        false, kMessageSeconds);
}

void PeopleSetAvatarMgr::stop()
{
    // The blocks of the upload given up do nothing from now on.
    m_alive = std::make_shared<bool>(true);
    if (const auto running = std::exchange(m_avatarRequest, {}))
        running->cancel();
    m_photoUpload.stopAllRefreshWork();
    m_uploading = false;
}
