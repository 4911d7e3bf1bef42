#pragma once

#include "ui_framework/photo_picker/detail/ZqPickerCollectionScreen.h"

#include <memory>

class UIPanddingButton;
class ZqPreSelectCollectionViewController;
struct ZqSelectedAssetsChange;

class ZqPreSelectCollectionViewControllerDelegate {
public:
    virtual ~ZqPreSelectCollectionViewControllerDelegate() = default;
    // The confirm button was tapped.
    virtual void preSelectCollectionViewControllerDidFinish(ZqPreSelectCollectionViewController*) {}
};

// The confirm button's title: the confirm text over "(chosen/maximum)" when there is a
// maximum, the confirm text alone without a maximum but with the quick-select strip, else none.
QString preSelectConfirmTitle();

// The strip of chosen photos at the bottom of the picker and its grid: the thumbnails in the
// order of choosing, scrolling sideways, with a square confirm button at the right end that
// shows the count against the maximum and shakes when a choice past the maximum is refused.
// Tapping a thumbnail un-chooses its photo. It follows the shared selection. Main thread only.
class ZqPreSelectCollectionViewController : public ZqPickerCollectionScreen,
                                            private UICollectionViewDataSource,
                                            private UICollectionViewDelegateFlowLayout {
public:
    static constexpr qreal kHeight = 75;

    // The plain layout turned to horizontal scrolling, items 49 x 49, lines 10 apart.
    static std::unique_ptr<ZqAssetsCollectionViewLayout> stripLayout();

    explicit ZqPreSelectCollectionViewController(std::unique_ptr<ZqAssetsCollectionViewLayout> layout);

    ZqPreSelectCollectionViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZqPreSelectCollectionViewControllerDelegate* delegate) { m_delegate = delegate; } // not owned

    // The confirm button, made on first use at the strip's right end.
    UIPanddingButton* comfirmButton();
    // The confirm button when it has been made, else null.
    UIPanddingButton* buttonComfirm() const { return m_comfirmButton; }
    void onComfirmButtonClick();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int numberOfItemsInSection(UICollectionView*, int section) override;
    UICollectionViewCell* cellForItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;
    QSizeF sizeForItemAtIndexPath(UICollectionView*, UICollectionViewFlowLayout*, const NSIndexPath&) override;
    UIEdgeInsets insetForSectionAtIndex(UICollectionView*, UICollectionViewFlowLayout*, int section) override;
    void didSelectItemAtIndexPath(UICollectionView* collectionView, const NSIndexPath& indexPath) override;

    void selectionChanged(const ZqSelectedAssetsChange& change) override;

    ZqPreSelectCollectionViewControllerDelegate* m_delegate = nullptr;
    UIPanddingButton* m_comfirmButton = nullptr; // owned by the view once shown
    bool m_firstViewAppear = true;
};
