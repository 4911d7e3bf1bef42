#pragma once

#include "uikit/UIView.h"

#include <QString>

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;

// What the editor panel does with the tool bar's taps; every operation is optional.
class YbQXWeiboCreateViewDelegate {
public:
    virtual ~YbQXWeiboCreateViewDelegate() = default;
    virtual void onPicture() {}
    virtual void onCamera() {}
    virtual void onAtFriends() {}
    virtual void onTopicSelected() {}
    virtual void onSelectedSmileyView() {}
    virtual void onChangeBothButton() {}
    virtual void onTakePhotoOrOpenAlbum() {}
    virtual void on3DPicture() {}
};

// The row of buttons under the microblog editor's text (camera, album, mention, topic, smiley)
// and, for a forward, comment or reply, the second row with the both-send check box. It only
// draws and reports taps: the editor panel carries out every action and keeps the both-send
// flag. The sizes follow the screen: the tall metrics on a 640 x 1136 pixel screen, the small
// ones elsewhere or when the setting kSmallMetricsSetting is on. Main thread.
class YbQXWeiboEditToolView : public UIView {
public:
    // A user default that gives the small metrics on any screen.
    static inline const QString kSmallMetricsSetting = QStringLiteral("WeiboEditToolViewSmallMetrics");

    struct Metrics {
        double buttonRowHeight;
        double buttonSize;
        double buttonTop;
        double buttonGap;
        double secondRowHeight;
        double checkBoxSize;
        double labelTop;
        QRectF uploadPreviewFrame;
        // How far apart the buttons stand beside an upload preview.
        double previewButtonGap;
    };
    static const Metrics kTallMetrics;
    static const Metrics kSmallMetrics;
    // The metrics of the main screen (and the setting), read when a tool bar is made.
    static const Metrics& screenMetrics();

    YbQXWeiboEditToolView(const QRectF& frame, const QString& nameBeComment);
    static YbQXWeiboEditToolView* initWithFrame(const QRectF& frame, const QString& nameBeComment)
    {
        return new YbQXWeiboEditToolView(frame, nameBeComment);
    }

    // 0 new, 1 forward, 2 comment, 3 reply: shows the rows the state needs and sets the height;
    // any other value is only stored.
    void setState(int state);
    void refreshBothButtonState(bool checked);
    // The upload preview at the left of the button row, half transparent with a spinner until
    // setUploadImageOk.
    void setUploadImageView(const UIImage& image);
    void setUploadImageOk();
    // The height setState gives for the stored state.
    double computeControlHeight() const;

    void onSelectSmiley();
    void onTakePicture();
    void onPickPicture();
    void onShowAtListView();
    void onShowTopicListView();
    void onChangeBothAction();
    void onTakePhotoOrOpenAlbum();
    void onOpen3DAlbum();

    YbQXWeiboCreateViewDelegate* delegate() const { return m_delegate; }
    // Not owned: the panel that owns the tool bar.
    void setDelegate(YbQXWeiboCreateViewDelegate* delegate) { m_delegate = delegate; }

    const Metrics& metrics() const { return m_metrics; }
    int currentState() const { return m_currentState; }
    const QString& nameBeComment() const { return m_nameBeComment; }
    // Subviews of the tool bar.
    UIImageView* showUploadImageView() const { return m_showUploadImageView; }
    UIActivityIndicatorView* indicatorView() const { return m_indicatorView; }
    UIButton* cameraButton() const { return m_cameraButton; }
    UIButton* pictrueButton() const { return m_pictrueButton; }
    UIButton* atButton() const { return m_atButton; }
    UIButton* topicButton() const { return m_topicButton; }
    UIButton* faceButton() const { return m_faceButton; }
    UIImageView* bothAreaView() const { return m_bothAreaView; }
    UIButton* bothButton() const { return m_bothButton; }
    UILabel* bothDesLabel() const { return m_bothDesLabel; }

private:
    UIButton* addToolButton(double x, const QString& imageStem, void (YbQXWeiboEditToolView::*action)());
    void buildSecondRow();
    void setHeight(double height);

    const Metrics& m_metrics;
    UIImageView* m_showUploadImageView = nullptr;    // subview
    UIActivityIndicatorView* m_indicatorView = nullptr; // subview of the preview
    UIButton* m_cameraButton = nullptr;              // subview
    UIButton* m_pictrueButton = nullptr;             // subview
    UIButton* m_atButton = nullptr;                  // subview
    UIButton* m_topicButton = nullptr;               // subview
    UIButton* m_faceButton = nullptr;                // subview
    UIImageView* m_bothAreaView = nullptr;           // subview
    UIButton* m_bothButton = nullptr;                // subview of the second row
    UILabel* m_bothDesLabel = nullptr;               // subview of the second row
    int m_currentState = 0;
    QString m_nameBeComment;
    YbQXWeiboCreateViewDelegate* m_delegate = nullptr; // not owned
};
