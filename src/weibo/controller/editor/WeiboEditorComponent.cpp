#include "weibo/controller/editor/WeiboEditorComponent.h"

#include "weibo/controller/editor/detail/WeiboAlbumSaver.h"
#include "weibo/view/PickMultiPicView.h"

#include "ui_framework/hud/HUDPanelView.h"

WeiboEditorComponent::WeiboEditorComponent(UIViewController* controller, const YbQXEntpWeiboV2TopicPtr& rootTopic,
                                           int editorState, int limitCount)
    : m_controller(controller), m_rootTopic(rootTopic), m_currentControllerState(editorState),
      m_limitCharaterCount(limitCount), m_library(std::make_unique<weibo_editor_detail::WeiboAlbumSaver>())
{
}

WeiboEditorComponent::~WeiboEditorComponent()
{
    *m_alive = false;
}

void WeiboEditorComponent::setSelectedPhoto(const QList<PickAssetPtr>& photos) { m_selectedPhotos = photos; }
void WeiboEditorComponent::setInputView(UITextView* inputAreaView) { m_inputAreaView = inputAreaView; }
void WeiboEditorComponent::setPickMultiPic(PickMultiPicView* pickMultiPicVw) { m_pickMultiPicVw = pickMultiPicVw; }
void WeiboEditorComponent::addNotification() {}
void WeiboEditorComponent::removeNotification() {}
void WeiboEditorComponent::mergeAtNames(const weibo_editor_text::AtNamesDictionary& entries)
{
    m_atNamesDictionary.insert(entries);
}
void WeiboEditorComponent::showMaskView(const QString&) {}
void WeiboEditorComponent::hideMaskView() {}
void WeiboEditorComponent::drawSelectedPictures(bool) {}
void WeiboEditorComponent::removeSelectPicAtIndex(qsizetype) {}
UIImage WeiboEditorComponent::fullResolutionImageFromAsset(const ZqAsset&) { return {}; }
void WeiboEditorComponent::onSelectedSmileyView() {}
void WeiboEditorComponent::onCamera() {}
void WeiboEditorComponent::onPicture() {}
void WeiboEditorComponent::onAtFriends() {}
void WeiboEditorComponent::onTopicSelected() {}
void WeiboEditorComponent::onChangeBothButton() {}
void WeiboEditorComponent::onTakePhotoOrOpenAlbum() {}
void WeiboEditorComponent::systemSmileyDidSelectedAtIndex(int) {}
void WeiboEditorComponent::emojiSmileyDidSelectedWithMsg(const QString&) {}
void WeiboEditorComponent::smileyDidReturn() {}
void WeiboEditorComponent::smileyViewOnSendMsg() {}
void WeiboEditorComponent::didSelectAssets(ImagePickerController*, const QList<ZqAsset>&) {}
void WeiboEditorComponent::imagePickerControllerDidCancelPick(ImagePickerController*) {}
void WeiboEditorComponent::didFinishTakingPhoto(ImagePickerController*, const UIImage&) {}
void WeiboEditorComponent::didFinishPickingImage(CameraPickerController*, const UIImage&) {}
void WeiboEditorComponent::cameraPickerControllerDidCancel(CameraPickerController*) {}
void WeiboEditorComponent::didSelectedAtComplete(const QList<SelectAtUser>&) {}
void WeiboEditorComponent::didSelectTheWeiboTag(const QString&) {}
void WeiboEditorComponent::clickedButtonAtIndex(UIActionSheet*, int) {}
bool WeiboEditorComponent::textViewShouldBeginEditing(UITextView*) { return true; }
void WeiboEditorComponent::textViewDidChange(UITextView*) {}
void WeiboEditorComponent::scrollViewWillBeginDragging(UIScrollView*) {}
void WeiboEditorComponent::keyboardFrameChanged(const platform::Notification&) {}
