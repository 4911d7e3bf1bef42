#pragma once

#include "richtext/input/InputPhotoPickerMainPanel.h"
#include "richtext/input/InputSmileyMainPanel.h"
#include "richtext/input/InputToolNode.h"
#include "richtext/input/InputToolPanel.h"

#include <memory>

class BadgeView;

// The button row under the square's post editor: camera, picture, smiley and mention. The
// camera and picture buttons share one board of chosen pictures; a badge on the picture
// button counts them.
class InputPostEditorToolPanel : public InputToolPanel {
public:
    explicit InputPostEditorToolPanel(const QRectF& frame);
    ~InputPostEditorToolPanel() override;

    InputToolCameraNode& cameraNode() { return *m_cameraNode; }
    InputToolAtFriendNode& atFriendNode() { return *m_atFriendNode; }
    InputToolSmileyNode& smileyNode() { return *m_smileyNode; }
    InputToolPictureNode& pictureNode() { return *m_pictureNode; }
    BadgeView* selectedPhotoBadgeView() const { return m_selectedPhotoBadgeView; }
    InputPhotoPickerMainPanel* pictureBoard() const;
    InputSmileyMainPanel* smileyBoard() const;

    void setSelectedPhoto(const QList<UIImage>& photos);
    void setSelectedPhotoCount(qint64 count);
    // The post editor answers the smiley picks and the picture taps itself (not owned).
    void setPostEditorToolPanelDelegate(InputSmileyDelegate* smileys, PanelPicturesViewDelegate* pictures);
    void setSmileyMainlPanelSendButtonEnable(bool enable);

    void onClickCameraButton();
    void onClickPictureButton();
    void onClickSmileyButton();
    void onClickAtButton();

private:
    void showAllButtons();

    std::unique_ptr<InputToolCameraNode> m_cameraNode;
    std::unique_ptr<InputToolAtFriendNode> m_atFriendNode;
    std::unique_ptr<InputToolSmileyNode> m_smileyNode;
    std::unique_ptr<InputToolPictureNode> m_pictureNode;
    BadgeView* m_selectedPhotoBadgeView = nullptr; // owned by the picture button
};
