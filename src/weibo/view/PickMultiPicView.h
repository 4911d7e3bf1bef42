#pragma once

#include "weibo/view/BaseMultiPicView.h"

#include <functional>

class UIGestureRecognizer;

// The editor's grid of picked pictures: square thumbnails in rows of three and, while an add
// action is set and there are 1 to 8 pictures, an add tile after the last one. A tap on a
// picture opens the full-screen photo browser at it on `parentVC`, which becomes the
// browser's action delegate (its delete removes the picture there); a tap on the add tile runs
// the add action. Main thread.
class PickMultiPicView : public BaseMultiPicView {
public:
    static constexpr int kMaxPictures = 9;
    static constexpr double kEditorTileSize = 80;

    using BaseMultiPicView::BaseMultiPicView;

    // The editor's grid: zero frame, clear tiles of 80 points (a step of 83, 249 wide), delete on.
    static PickMultiPicView* editorGrid();

    // Stores the pictures and draws them with the add tile when it applies; exactly one picture
    // without it is drawn at the size the delegate gives (nothing when it gives none).
    void drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y) override;
    // Stores the pictures and draws them without an add tile, whatever the flag.
    void drawWeiboTopicImages(const QList<PickAssetPtr>& pictures, float x, float y, bool hasAddBtn) override;
    // The editor's rule: the add tile after 1 to 8 pictures unless the first is a 3D picture.
    void drawEditorPictures(const QList<PickAssetPtr>& pictures, float x, float y);

    void drawPicOfIndex(qsizetype index) override;
    // A picture's tile for an index below the number of pictures, else the add tile.
    void drawPicWithRect(const QRectF& frame, qsizetype index);
    void previewPicturesWithIndex(UIGestureRecognizer* tap);
    double calWbTopicImageListHeight(const QList<PickAssetPtr>& pictures, double extra) const override;

    // Runs when the add tile is tapped; none at creation (no add tile then).
    const std::function<void()>& addPicAction() const { return m_addPicAction; }
    void setAddPicAction(std::function<void()> action) { m_addPicAction = std::move(action); }
    bool enablePreview() const { return m_enablePreview; }
    void setEnablePreview(bool enable) { m_enablePreview = enable; }
    bool enableDelete() const { return m_enableDelete; }
    void setEnableDelete(bool enable) { m_enableDelete = enable; }

private:
    std::function<void()> m_addPicAction;
    bool m_enablePreview = true;
    bool m_enableDelete = false;
};
