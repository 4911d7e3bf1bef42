#pragma once

#include "ui_framework/category/UIView_FrameUtil.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>

class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;

// The about screen: the product picture, the product introduction, the running version with its
// build number, the entry of the feedback page and, on test and internal server nodes, a red
// note naming the environment. Read once when the view loads; nothing is fetched. Main thread.
class YbQXAboutViewController : public ZqBaseViewController {
public:
    // The picture's frame in the page: fitted into a box 240 wide and 160 high at the top, a
    // wide picture (height / width below 2/3) 240 wide and centred in the box's height, any
    // other 160 high and 5 from the top; centred in the view's width.
    static QRectF pictureFrame(const QSizeF& imageSize, qreal viewWidth);
    // The note for the configuration's server type; empty for the outer server.
    static QString environmentNote(std::int64_t serverType);
    // The version line: the short version and the build number as shown.
    static QString versionLine(const QString& shortVersion, const QString& build);

    // Pushes the feedback module's page for the current user (not anonymous), with the
    // product's display name, its suggestion id and "v" before the short version.
    void onFeedback();

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;

    void loadView() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void viewDidLoad() override;

    UIScrollView* scrollView() const { return m_scrollView; }
    UIImageView* pictureView() const { return m_pictureView; }
    UILabel* introductionLabel() const { return m_introductionLabel; }
    UILabel* versionLabel() const { return m_versionLabel; }
    UIButton* feedbackButton() const { return m_feedbackButton; }
    // None on the outer server.
    UILabel* environmentLabel() const { return m_environmentLabel; }

private:
    UIScrollView* m_scrollView = nullptr;     // owned by the view
    UIImageView* m_pictureView = nullptr;     // owned by the scroll view
    UILabel* m_introductionLabel = nullptr;   // owned by the scroll view
    UILabel* m_versionLabel = nullptr;        // owned by the scroll view
    UIButton* m_feedbackButton = nullptr;     // owned by the scroll view
    UILabel* m_environmentLabel = nullptr;    // owned by the scroll view
};
