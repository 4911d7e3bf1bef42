#pragma once

#include "square/controller/detail/SquareCameraPhotos.h"

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputPhotoPickerMainPanel.h"
#include "richtext/input/InputSquareCommentToolPanel.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "weibo/controller/SelectAtViewController.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LifeSquareCommentInputComponent;

// What the screen hosting a comment input hears from it.
class LifeSquareCommentInputDelegate {
public:
    virtual ~LifeSquareCommentInputDelegate() = default;
    // A comment passed the input's checks: its text with the square's mention markup, the
    // chosen pictures (may be empty) and the ids, as decimal text, of the mentions that made it
    // into the text. The host answers later with commentSendDidSucceed() or commentSendDidFail().
    virtual void sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids) = 0;
    // The input panel's top edge moved by `offset` points.
    virtual void changeViewWithOffset(double /*offset*/) {}
    virtual void commentInputPanelWillShow(LifeSquareCommentInputComponent*) {}
    virtual void commentInputPanelWillHide(LifeSquareCommentInputComponent*) {}
};

// The comment bar of the square's posts: a keyboard-following panel in the host's view with the
// square's comment row, smileys, mentions through the mention picker and, when commenting on a
// post (level 0), up to nine pictures from the album or the camera; a reply to a comment (level
// 1) is limited to 140 weighted characters. On sending it checks the text, turns the mentions
// still intact in the text into markup and hands the comment to its delegate. The handed-over
// comment is kept until the host reports the outcome, so a comment the server refused comes
// back into the input. A plain object owned by its host screen. Main thread only.
class LifeSquareCommentInputComponent : public ChatInputViewDelegate,
                                        public InputSquareCommentToolPanelDelegate,
                                        public PanelPicturesViewDelegate,
                                        public ImagePickerControllerDelegate,
                                        public CameraPickerControllerDelegate,
                                        public UIGestureRecognizerDelegate,
                                        public YbQXSelectAtDelegate {
public:
    static constexpr quint64 kMostPictures = 9;
    static constexpr qint64 kReplyLengthLimit = 140;
    static constexpr double kToolBarHeight = 44;

    // One mention in the bar: the text shown (its key), the markup that replaces it when sending,
    // and the id notified when it does.
    struct Mention {
        QString key;
        QString value;
        QString uid;
        friend bool operator==(const Mention&, const Mention&) = default;
    };

    // Builds the panel at the bottom of the host's view (just below it with needHideToolPanel).
    LifeSquareCommentInputComponent(const QString& placeholder, bool needHideToolPanel, UIViewController* controller,
                                    quint64 commentLevel);
    ~LifeSquareCommentInputComponent() override;
    LifeSquareCommentInputComponent(const LifeSquareCommentInputComponent&) = delete;
    LifeSquareCommentInputComponent& operator=(const LifeSquareCommentInputComponent&) = delete;

    LifeSquareCommentInputDelegate* delegate() const { return m_delegate; }
    // Not owned: the host, which owns this component.
    void setDelegate(LifeSquareCommentInputDelegate* delegate) { m_delegate = delegate; }
    UIViewController* controller() const { return m_controller; }
    quint64 commentLevel() const { return m_commentLevel; }
    bool needHideToolPanel() const { return m_needHideToolPanel; }
    InputPanel* inputPanel() const { return m_inputPanel; }
    InputSquareCommentToolPanel* squareCommentToolPanel() const { return m_squareCommentToolPanel; }
    // Made on first use of the album.
    InputPhotoPickerMainPanel* photoPickerMainPanel() const { return m_photoPickerMainPanel; }
    // Made on first use of the camera and kept while it is presented.
    CameraPickerController* picker() const { return m_camera.picker(); }
    // Attached to the host's view only while the input is open.
    UITapGestureRecognizer* singleFingerOne() const { return m_singleFingerOne; }

    QList<UIImage> photoArray() const;
    QList<ZqAsset> selectedAsset() const;
    // The ids of every mention in the bar, in the order they were added.
    QStringList selectedAtFriends() const;
    const QList<Mention>& selectedAtNamesValues() const { return m_mentions; }
    const QString& replyPlaceholderString() const { return m_replyPlaceholderString; }

    void showInputPanel();
    void hideInputPanel();
    // A panel or the keyboard is up.
    bool isInputOpen() const;
    void addObserverForUIKeyboard();
    void removeObserverForUIKeyboard();
    // Prefills a reply: the bar shows the text, which is also the untouched prefix that sends
    // nothing; the id and mention, when given, replace the mentions.
    void setText(const QString& text, const QString& atUid = QString(), const std::optional<Mention>& atNameValue = {});
    void setPlaceholder(const QString& placeholder);
    void clearInputContent();

    // The outcome of the last hand-over: success forgets it; failure puts it back into the
    // input unless the user has started another comment meanwhile.
    void commentSendDidSucceed();
    void commentSendDidFail();

    // The text with each intact mention replaced by its markup, and the ids of those mentions.
    struct ConvertedComment {
        QString text;
        QStringList atUids;
    };
    ConvertedComment processCommentAtMsg(const QString& text) const;

    // --- The panel and its bar ---
    void chatInputViewSendMsg(const QString& text) override;
    void chatInputViewTopChange(double offset) override;
    void chatInputViewPickPic() override;
    void chatInputViewTakePic() override;
    void chatInputViewAtFriend() override;
    bool shouldChangeTextInRange(GrowingTextView* view, NSRange range, const QString& replacement) override;

    // --- Mention picker ---
    void didSelectedAtComplete(const QList<SelectAtUser>& users) override;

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

    // --- Closing by a tap elsewhere ---
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer*, UIGestureRecognizer*) override
    {
        return true;
    }

private:
    // A chosen picture and the photo-library asset it came from, kept together so that removing
    // or failing one never shifts the other.
    struct Picture {
        ZqAsset asset;
        UIImage image;
    };
    // What the last hand-over took out of the input.
    struct Unsent {
        QString text;
        QList<Picture> pictures;
        QList<Mention> mentions;
    };

    void createSubviews(const QString& placeholder);
    void pickPictureFromAlbum();
    void addPictures(const QList<Picture>& pictures);
    void setPictures(QList<Picture> pictures);
    void changeEnablesReturnKeyAutomatically();
    bool isEmpty() const;

    LifeSquareCommentInputDelegate* m_delegate = nullptr; // not owned: the host
    QPointer<UIViewController> m_controller;
    bool m_needHideToolPanel;
    quint64 m_commentLevel;
    QPointer<InputPanel> m_inputPanel;                          // owned by the host's view
    InputSquareCommentToolPanel* m_squareCommentToolPanel = nullptr; // owned by the input panel
    QPointer<InputPhotoPickerMainPanel> m_photoPickerMainPanel; // owned by the input panel's node
    QPointer<UITapGestureRecognizer> m_singleFingerOne;         // owned by the host's view
    QList<Picture> m_pictures;
    square_detail::SquareCameraPhotos m_camera;
    QList<Mention> m_mentions;
    QString m_replyPlaceholderString;
    std::optional<Unsent> m_unsent;
    // Tells the photo library's late answers whether this component still lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
