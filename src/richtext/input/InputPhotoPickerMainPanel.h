#pragma once

#include "richtext/input/InputMainPanel.h"

#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImage.h"

#include <QList>

class PanelPictureCell;
class UIButton;
class UIImageView;
class UILabel;

// What the strip of chosen pictures asks of its owner, who keeps the list that counts.
class PanelPicturesViewDelegate {
public:
    virtual ~PanelPicturesViewDelegate() = default;
    virtual void pickPhotoButtonClicked() = 0;
    virtual void showPhotoAtIndex(int index) = 0;
    // The owner removes the picture from its own list.
    virtual void deletePhotoAtIndex(int index) = 0;
};

class PanelPictureCellDelegate {
public:
    virtual ~PanelPictureCellDelegate() = default;
    virtual void deleteSelectPicInCell(PanelPictureCell* cell) = 0;
};

// A tile of the strip: the picture (or the add tile) and its delete badge.
class PanelPictureCell : public UICollectionViewCell {
public:
    explicit PanelPictureCell(const QRectF& frame = QRectF(0, 0, 90, 130));

    UIImageView* backImageView() const { return m_backImageView; }
    UIButton* deleteButton() const { return m_deleteButton; }
    PanelPictureCellDelegate* picCellDelegate() const { return m_picCellDelegate; }
    void setPicCellDelegate(PanelPictureCellDelegate* delegate) { m_picCellDelegate = delegate; }

    void deleteSelectPic(UIButton* button);
    void layoutSubviews() override;

private:
    UIImageView* m_backImageView;                           // owned by the content view
    UIButton* m_deleteButton;                               // owned by the content view
    PanelPictureCellDelegate* m_picCellDelegate = nullptr; // not owned: the strip
};

// A horizontal strip of the chosen pictures, each with a delete badge, then an add tile while
// fewer than nine are chosen, and a line counting them. It keeps a copy for display only.
class PanelPicturesView : public UIView,
                          private UICollectionViewDataSource,
                          private UICollectionViewDelegateFlowLayout,
                          public PanelPictureCellDelegate {
public:
    static constexpr int kMostPictures = 9;

    explicit PanelPicturesView(const QRectF& frame);
    ~PanelPicturesView() override;

    // A copy of the list (the caller's is never changed).
    void setPicturesArray(const QList<UIImage>& pictures);
    const QList<UIImage>& picturesArray() const { return m_picturesArray; }
    int picCount() const { return m_picCount; }
    UICollectionView* pictureCollectionView() const { return m_pictureCollectionView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    PanelPicturesViewDelegate* picDelegate() const { return m_picDelegate; }
    void setPicDelegate(PanelPicturesViewDelegate* delegate) { m_picDelegate = delegate; }

    void updateViewByPicturesCount();
    void deleteSelectPicInCell(PanelPictureCell* cell) override;

private:
    int numberOfItemsInSection(UICollectionView*, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UICollectionView*, const NSIndexPath& indexPath) override;
    bool isAddTile(int item) const;

    QList<UIImage> m_picturesArray;
    UICollectionView* m_pictureCollectionView = nullptr; // owned as a subview
    UILabel* m_tipLabel = nullptr;                       // owned as a subview
    PanelPicturesViewDelegate* m_picDelegate = nullptr;  // not owned
    int m_picCount = 0;
};

// The board of chosen pictures under the post editor's and the square comment's row.
class InputPhotoPickerMainPanel : public InputMainPanel {
public:
    explicit InputPhotoPickerMainPanel(const QRectF& frame);
    PanelPicturesView* panelPicturesView() const { return m_panelPicturesView; }

private:
    PanelPicturesView* m_panelPicturesView = nullptr; // owned as a subview
};
