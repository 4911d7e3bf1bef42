#pragma once

#include "personal_home/avatar/YbQXVwUploadAvatar.h"
#include "personal_home/net/YbNetReqKiv_avatar.h"

#include "uikit/UIImage.h"

#include <QByteArray>

#include <chrono>
#include <memory>

class AvatarPickHelper;
class UIViewController;

// What the avatar flow tells the screen that shows it, on the main thread.
class PeopleSetAvatarMgrDelegate {
public:
    virtual ~PeopleSetAvatarMgrDelegate() = default;
    virtual void showMaskViewForLoad() = 0;
    // The share of the avatar's and the photo's bytes sent, from 0 to 1.
    virtual void showMaskViewProgress(double progress) = 0;
    // The new avatar, once the service has it.
    virtual void avatarRefreshAfterUpload(const UIImage& image) = 0;
    virtual void hideMaskViewForLoad() = 0;
};

// The login user's new avatar: a photo taken or picked from the album on the parent screen, cut
// on the crop screen, then uploaded, first the cut as the avatar, then the whole picture as the
// full photo in chunks. The delegate sees the mask, the progress, a last progress of 1, the new
// avatar 0.1 s later (on the shared clock) and the mask hidden. A refused avatar hides the mask
// and shows the service's message; a refused full photo leaves the new avatar in place and
// shows its message. Main thread.
class PeopleSetAvatarMgr : private YbQXVwUploadAvatarDelegate {
public:
    static constexpr std::chrono::milliseconds kRefreshDelay{100};
    static constexpr double kJpegQuality = 0.8;

    explicit PeopleSetAvatarMgr(qint64 chunkSize = YbQXVwUploadAvatar::kDefaultChunkSize);
    ~PeopleSetAvatarMgr() override;
    PeopleSetAvatarMgr(const PeopleSetAvatarMgr&) = delete;
    PeopleSetAvatarMgr& operator=(const PeopleSetAvatarMgr&) = delete;

    // The screen that shows the camera, the album and the crop screen; not owned.
    void setParentVC(UIViewController* parent);
    // Not owned; must outlive the upload or be reset before it goes.
    void setDelegate(PeopleSetAvatarMgrDelegate* delegate) { m_delegate = delegate; }

    void onSetAvatorByCamera();
    void onSetAvatorByAlbum();
    // Uploads the cut as the avatar, then the whole picture; an upload running is given up.
    void uploadAvatarImage(const UIImage& cropped, const UIImage& source);
    bool isUploading() const { return m_uploading; }

private:
    void avatarAnswered(const QString& errorText, bool success, const QVariantMap& reply);
    void uploadProgressNotify(qint64 bytesWritten, qint64 totalBytes) override;
    void uploadOrgImageNotify(const QString& message, bool isSuccess, const QVariantMap& info) override;
    void finishWithNewAvatar();
    void fail(const QString& message);
    void stop();

    PeopleSetAvatarMgrDelegate* m_delegate = nullptr; // not owned
    std::unique_ptr<AvatarPickHelper> m_picker;
    YbQXVwUploadAvatar m_photoUpload;
    YbNetReqKiv_avatar::Operation m_avatarRequest;
    UIImage m_cropped;
    QByteArray m_photo;
    qint64 m_avatarBytes = 0;
    bool m_uploading = false;
    // Expires when the upload that queued a block is given up or this manager goes.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
