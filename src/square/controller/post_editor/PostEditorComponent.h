#pragma once

#include "square/controller/detail/SquareCameraPhotos.h"
#include "square/controller/post_editor/PostEditorTextView.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputPhotoPickerMainPanel.h"
#include "richtext/input/InputSmileyMainPanel.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "weibo/controller/SelectAtViewController.h"

#include "uikit/UIImage.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class InputPostEditorToolPanel;

// What the post editor screen hears from its input component.
class PostEditorComponentDelegate {
public:
    virtual ~PostEditorComponentDelegate() = default;
    // The input panel's top edge moved by `offset` points.
    virtual void changeViewWithOffset(double offset) = 0;
    // The smiley board's send: the text as typed (untrimmed), the chosen pictures; the
    // component keeps no mentions, so `atUids` is absent and the screen supplies its own.
    virtual void sendPost(const QString& text, const QList<UIImage>& imageArray,
                          const std::optional<QList<quint64>>& atUids) = 0;
    // After every change of the text, typed or inserted.
    virtual void refreshCountLabelAndSendButton(UITextView* textView) = 0;
    // Users picked in the mention picker, unchanged.
    virtual void didSelectedAtComplete(const QList<SelectAtUser>& users) = 0;
    // After every change of the chosen pictures.
    virtual void isHaveImage(const QList<UIImage>& imageArray) = 0;
};

// The input machinery under the square's post editor: the keyboard-following panel with the
// editor's tool bar, smileys inserted at the caret of the screen's text area, the board's
// delete key, up to nine pictures from the album or the camera, and the mention picker. It
// reports every change to its delegate, which counts, converts and sends. A plain object owned
// by its screen; it refers to the screen and the delegate without owning them. Main thread only.
class PostEditorComponent : public ChatInputViewDelegate,
                            public UITextViewDelegate,
                            public InputSmileyDelegate,
                            public PanelPicturesViewDelegate,
                            public ImagePickerControllerDelegate,
                            public CameraPickerControllerDelegate,
                            public YbQXSelectAtDelegate {
public:
    static constexpr qsizetype kMostPictures = 9;
    static constexpr double kToolBarHeight = 44;

    // Becomes the text area's delegate and builds the panel at the bottom of the screen's view.
    PostEditorComponent(PostEditorTextView* inputAreaView, UIViewController* controller);
    ~PostEditorComponent() override;
    PostEditorComponent(const PostEditorComponent&) = delete;
    PostEditorComponent& operator=(const PostEditorComponent&) = delete;

    PostEditorComponentDelegate* delegate() const { return m_delegate; }
    // Not owned: the screen, which owns this component.
    void setDelegate(PostEditorComponentDelegate* delegate) { m_delegate = delegate; }
    UIViewController* controller() const { return m_controller; }
    PostEditorTextView* inputAreaView() const { return m_inputAreaView; }
    InputPanel* inputPanel() const { return m_inputPanel; }
    InputPostEditorToolPanel* postEditorToolPanel() const { return m_postEditorToolPanel; }
    // Made on first use of the camera and kept.
    CameraPickerController* picker() const { return m_camera.picker(); }

    // The chosen pictures, in order, and the photo-library assets they came from.
    QList<UIImage> photoArray() const;
    QList<ZqAsset> selectedAsset() const;

    // Gives the text area the focus unless a board shows.
    void showMainPanel();
    // Takes the focus from the text area and closes the board.
    void hideInputPanel();
    void addObserverForUIKeyboard();
    void removeObserverForUIKeyboard();

    // --- The panel and its bar ---
    void chatInputViewTopChange(double offset) override;
    void chatInputViewSendMsg(const QString& text) override;
    void chatInputViewTakePic() override;
    void chatInputViewPickPic() override;
    void chatInputViewSmiley() override;
    void chatInputViewAtFriend() override;

    // --- The text area ---
    void textViewDidChange(UITextView* textView) override;

    // --- Mention picker ---
    void didSelectedAtComplete(const QList<SelectAtUser>& users) override;

    // --- Smiley board ---
    void systemSmileyDidSelectedAtIndex(int smileyId) override;
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override;
    void smileyDidReturn() override;
    bool smileyViewOnSendMsg() override;

    // --- Picture board ---
    void pickPhotoButtonClicked() override;
    void showPhotoAtIndex(int) override {}
    void deletePhotoAtIndex(int index) override;

    // --- Album ---
    void didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets) override;
    void failedSelectAssetWithError(ImagePickerController*, const platform::Error&) override {}
    void imagePickerControllerDidCancelPick(ImagePickerController* picker) override;
    void didFinishTakingPhoto(ImagePickerController* picker, const UIImage& image) override;

    // --- Camera ---
    void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* picker) override;

private:
    // A chosen picture and the asset it came from, kept together so that removing or failing
    // one never shifts the other.
    struct Picture {
        ZqAsset asset;
        UIImage image;
    };

    void creatSubViews();
    void pickPictureFromAlbum();
    void changeEnablesReturnKeyAutomatically();
    // The chosen pictures changed: the tool bar, the return key and the delegate hear of it.
    void picturesChanged();
    // Replaces the text area's selection (at the caret when nothing is selected).
    void replaceSelection(const QString& text);
    void textChanged();

    PostEditorComponentDelegate* m_delegate = nullptr; // not owned: the screen
    QPointer<UIViewController> m_controller;
    QPointer<PostEditorTextView> m_inputAreaView;           // owned by the screen's view
    QPointer<InputPanel> m_inputPanel;                      // owned by the screen's view
    InputPostEditorToolPanel* m_postEditorToolPanel = nullptr; // owned by the input panel
    QList<Picture> m_pictures;
    square_detail::SquareCameraPhotos m_camera;
    // Tells the photo library's late answers whether this component still lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
