#pragma once

#include "weibo/controller/SelectAtViewController.h"
#include "weibo/controller/TagSelectViewController.h"
#include "weibo/model/PickAsset.h"
#include "weibo/model/WeiboEditorText.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"
#include "weibo/view/BaseMultiPicView.h"
#include "weibo/view/YbQXWeiboEditToolView.h"

#include "richtext/input/SmileyView.h"
#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/picker/ImagePickerController.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIActionSheet.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>

class HUDPanelView;
class PickMultiPicView;
class UILabel;
namespace weibo_editor_detail {
class WeiboAlbumSaver;
}

// What the editor panel tells the editor screen; every operation is optional.
class WeiboEditorComponentDelegate {
public:
    virtual ~WeiboEditorComponentDelegate() = default;
    // After every change of the text: typing, a mention, a topic, a smiley or emoji, the smiley
    // board's delete key.
    virtual void refleshCountLabelAndbeBothButton(UITextView* /*textView*/) {}
    // The keyboard is about to take `keyboardFrame` (screen points) over `duration` seconds, or
    // the smiley board comes up in its place.
    virtual void resetSubViewsFrameWithKeyboardFrame(const QRectF& /*keyboardFrame*/, double /*duration*/) {}
    // The picked pictures changed; the panel always asks for the add tile.
    virtual void drawPickSelectedPictures(bool /*hasAddButton*/) {}
    // The keyboard or the smiley board should go down.
    virtual void hideInputView() {}
    // The smiley board's send key.
    virtual void onSendWeibo() {}
};

// The lower half of the microblog editor: the tool bar above the keyboard, the
// remaining-characters badge, the smiley board that may take the keyboard's place, and what the
// tool bar's buttons start (camera, album, mention picker, topic screen, both-send switch). It
// owns the picked pictures (at most 9) and the mention table; the screen owns the text view, the
// picture grid and sending, and hands the first two in. A plain object owned by the editor
// screen, which it refers to without owning. Main thread only.
class WeiboEditorComponent : public YbQXWeiboCreateViewDelegate,
                             public SmileyViewDelegate,
                             public ImagePickerControllerDelegate,
                             public CameraPickerControllerDelegate,
                             public YbQXSelectAtDelegate,
                             public TagSelectViewControllerDelegate,
                             public UIActionSheetDelegate,
                             public UITextViewDelegate,
                             public UIScrollViewDelegate,
                             public BaseMultiPicViewDelegate {
public:
    static constexpr qsizetype kMaxPictures = 9;
    static constexpr double kSmileyViewHeight = 216;
    // The tag of the camera-or-album sheet.
    static constexpr int kPhotoSourceSheetTag = 101;
    // The album of the photo library that camera photos are saved into.
    static inline const QString kPhotoAlbumName = QStringLiteral("Vexo");

    // Stores the four values and builds the tool bar, the badge and the smiley board inside the
    // bottom view, which goes to the bottom of the controller's view. `rootTopic` (none for a
    // new microblog) names the author on the both-send switch.
    WeiboEditorComponent(UIViewController* controller, const YbQXEntpWeiboV2TopicPtr& rootTopic, int editorState,
                         int limitCount);
    static std::unique_ptr<WeiboEditorComponent> initWithController(UIViewController* controller,
                                                                    const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                                                    int editorState, int limitCount)
    {
        return std::make_unique<WeiboEditorComponent>(controller, rootTopic, editorState, limitCount);
    }
    ~WeiboEditorComponent() override;
    WeiboEditorComponent(const WeiboEditorComponent&) = delete;
    WeiboEditorComponent& operator=(const WeiboEditorComponent&) = delete;

    // --- Set-up by the screen, in this order after creation ---
    WeiboEditorComponentDelegate* delegate() const { return m_delegate; }
    // Not owned: the editor screen, which owns this panel.
    void setDelegate(WeiboEditorComponentDelegate* delegate) { m_delegate = delegate; }
    // Replaces the picked pictures (a draft's or a shared one); the screen draws them itself.
    void setSelectedPhoto(const QList<PickAssetPtr>& photos);
    // The screen's text view; the panel becomes its delegate.
    void setInputView(UITextView* inputAreaView);
    // The screen's picture grid; its add tile then opens this panel's album picker.
    void setPickMultiPic(PickMultiPicView* pickMultiPicVw);
    // Follows the keyboard's frame changes until removeNotification.
    void addNotification();
    void removeNotification();

    // --- What the screen reads and sets ---
    UIViewController* controller() const { return m_controller; }
    const YbQXEntpWeiboV2TopicPtr& rootTopic() const { return m_rootTopic; }
    int currentControllerState() const { return m_currentControllerState; }
    int limitCharaterCount() const { return m_limitCharaterCount; }
    YbQXWeiboEditToolView* toolBar() const { return m_toolBar; }
    UIView* bottomView() const { return m_bottomView; }
    SmileyView* smileyView() const { return m_smileyView; }
    UILabel* countLabel() const { return m_countLabel; }
    UITextView* inputAreaView() const { return m_inputAreaView; }
    PickMultiPicView* pickMultiPicVw() const { return m_pickMultiPicVw; }
    // The picked pictures in display order, at most kMaxPictures.
    const QList<PickAssetPtr>& selectedPhotos() const { return m_selectedPhotos; }
    // Each inserted mention as it reads ("@name") to its markup.
    const weibo_editor_text::AtNamesDictionary& atNamesDictionary() const { return m_atNamesDictionary; }
    // Adds entries to the mention table, replacing those of the same text: the names a send's
    // conversion found, or the table of a reopened draft.
    void mergeAtNames(const weibo_editor_text::AtNamesDictionary& entries);
    bool beBothSend() const { return m_beBothSend; }
    bool smileyViewIsShow() const { return m_smileyViewIsShow; }
    void setSmileyViewIsShow(bool shown) { m_smileyViewIsShow = shown; }
    bool panelIsShow() const { return m_panelIsShow; }
    void setPanelIsShow(bool shown) { m_panelIsShow = shown; }
    // The waiting overlay while it shows.
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    // --- Other operations ---
    // Shows the waiting overlay over the controller's view (once) with the text.
    void showMaskView(const QString& text);
    void hideMaskView();
    void drawSelectedPictures(bool hasAddButton);
    void removeSelectPicAtIndex(qsizetype index);
    // The asset's picture at full resolution, reduced for a microblog; a null image when it
    // cannot be read.
    static UIImage fullResolutionImageFromAsset(const ZqAsset& asset);

    // --- The tool bar ---
    void onSelectedSmileyView() override;
    void onCamera() override;
    void onPicture() override;
    void onAtFriends() override;
    void onTopicSelected() override;
    void onChangeBothButton() override;
    void onTakePhotoOrOpenAlbum() override;

    // --- The smiley board ---
    void systemSmileyDidSelectedAtIndex(int smileyId) override;
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override;
    void smileyDidReturn() override;
    void smileyViewOnSendMsg() override;

    // --- The album picker ---
    void didSelectAssets(ImagePickerController* picker, const QList<ZqAsset>& assets) override;
    void failedSelectAssetWithError(ImagePickerController*, const platform::Error&) override {}
    void imagePickerControllerDidCancelPick(ImagePickerController* picker) override;
    void didFinishTakingPhoto(ImagePickerController* picker, const UIImage& image) override;

    // --- The camera ---
    void didFinishPickingImage(CameraPickerController* picker, const UIImage& originalImage) override;
    void cameraPickerControllerDidCancel(CameraPickerController* picker) override;

    // --- The mention picker and the topic screen ---
    void didSelectedAtComplete(const QList<SelectAtUser>& users) override;
    void didSelectTheWeiboTag(const QString& tag) override;

    // --- The camera-or-album sheet ---
    void clickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex) override;

    // --- The text view ---
    bool textViewShouldBeginEditing(UITextView* textView) override;
    void textViewDidChange(UITextView* textView) override;
    // The text view is dragged.
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

    // The keyboard is about to change its frame.
    void keyboardFrameChanged(const platform::Notification& notification);

private:
    void createSubView();
    void createCountLabel();
    void createSmileyView();
    // True, with the limit toast, when no picture may be added.
    bool refusedByPictureLimit() const;
    void makeInputFirstResponder();
    // Replaces the text view's selection (at the caret when nothing is selected) and reports it.
    void insertAtSelection(const QString& text);
    void reportTextChange();
    // A photo taken here or in the album picker: saved into the album, then added.
    void processTakenPhoto(const UIImage& photo);
    void photoSaveFinished(const std::optional<platform::Error>& error);
    void photoStored(const ZqAsset& asset);

    QPointer<UIViewController> m_controller;
    WeiboEditorComponentDelegate* m_delegate = nullptr; // not owned: the editor screen
    YbQXEntpWeiboV2TopicPtr m_rootTopic;
    int m_currentControllerState = 0;
    int m_limitCharaterCount = 0;
    QPointer<YbQXWeiboEditToolView> m_toolBar;    // owned by the bottom view
    QPointer<UIView> m_bottomView;                // owned by the controller's view
    QPointer<SmileyView> m_smileyView;            // owned by the bottom view
    QPointer<UILabel> m_countLabel;               // owned by the tool bar
    QPointer<UITextView> m_inputAreaView;         // owned by the screen
    QPointer<PickMultiPicView> m_pickMultiPicVw;  // owned by the screen
    // The screens opened from here, told to forget this panel when it goes first.
    QPointer<CameraPickerController> m_camera;    // owned by the presenting screen while shown
    QPointer<ImagePickerController> m_albumPicker; // owned by the navigation stack
    QPointer<SelectAtViewController> m_atPicker;   // owned by the navigation stack
    QPointer<TagSelectViewController> m_tagPicker; // owned by the navigation stack
    QPointer<HUDPanelView> m_maskViewLoad;        // owned by the controller's view while shown
    QList<PickAssetPtr> m_selectedPhotos;
    weibo_editor_text::AtNamesDictionary m_atNamesDictionary;
    std::unique_ptr<weibo_editor_detail::WeiboAlbumSaver> m_library;
    bool m_beBothSend = false;
    bool m_smileyViewIsShow = false;
    bool m_panelIsShow = false;
    // Tells posted work and late answers whether this panel still lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    platform::ObserverToken m_keyboardObserver;
};
