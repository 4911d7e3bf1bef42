#pragma once

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"

#include "uikit/UIImage.h"

#include <QPointer>

#include <functional>
#include <memory>

class UIViewController;

namespace square_detail {

// The camera road that the post editor and the comment input share: the camera screen over the
// host, or the "camera cannot be used" alert, and every photo taken saved into the photo album
// before it joins the editor, so that it joins as the album asset the album picker then shows
// as chosen. The editor stays the camera screen's delegate and hands its answers on here. A
// plain object owned by its editor. Main thread only.
class SquareCameraPhotos {
public:
    // A photo saved into the album: its asset and the picture reduced for sending.
    using PhotoSavedBlock = std::function<void(const ZqAsset& asset, const UIImage& picture)>;

    SquareCameraPhotos(CameraPickerControllerDelegate* delegate, PhotoSavedBlock onSaved);
    ~SquareCameraPhotos();
    SquareCameraPhotos(const SquareCameraPhotos&) = delete;
    SquareCameraPhotos& operator=(const SquareCameraPhotos&) = delete;

    // Presents the camera screen over `host`; without a camera or the right to use it, the
    // alert instead.
    void takePicture(UIViewController* host);
    // The camera screen's answers: it closes, and a photo goes to the album.
    void pickerFinished(CameraPickerController* picker, const UIImage& photo);
    void pickerCancelled(CameraPickerController* picker);
    // Saves the photo into the album, then hands it to the owner; a photo the album refuses is
    // dropped with a log line, as nothing could show it chosen.
    void savePhoto(const UIImage& photo);

    // Made on first use and kept while it is presented.
    CameraPickerController* picker() const { return m_picker; }

private:
    CameraPickerControllerDelegate* m_delegate; // not owned: the editor, which owns this
    PhotoSavedBlock m_onSaved;
    QPointer<CameraPickerController> m_picker; // owned by the presenting screen
    std::unique_ptr<ZqAssetsLibrary> m_assetsLibrary;
    // Tells the album's late answers whether this object still lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace square_detail
