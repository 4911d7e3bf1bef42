#pragma once

#include "ui_framework/photo_picker/ZqAssetsCollectionViewLayout.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIViewController.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <functional>
#include <memory>

struct ZqSelectedAssetsChange;

// A system item of a bar whose action runs only while `owner` lives.
template<typename Owner>
UIBarButtonItemPtr guardedBarItem(UIBarButtonSystemItem item, Owner* owner, std::function<void(Owner*)> action)
{
    return std::make_shared<UIBarButtonItem>(item, [guard = QPointer<Owner>(owner), action = std::move(action)](UIBarButtonItem*) {
        if (guard)
            action(guard.data());
    });
}

// What the photo picker's grid and strips share: a collection view filling the view on the
// picker's layout, and the shared selection's announcements while the view is loaded.
class ZqPickerCollectionScreen : public UIViewController {
public:
    UICollectionView* collectionView() const { return m_collectionView; }

    void loadView() override;

protected:
    explicit ZqPickerCollectionScreen(std::unique_ptr<ZqAssetsCollectionViewLayout> layout);
    ~ZqPickerCollectionScreen() override;

    // One announcement of the shared selection, while the view is loaded.
    virtual void selectionChanged(const ZqSelectedAssetsChange& change) = 0;
    // Selects or deselects the item without animation or scrolling.
    void setItemSelected(int item, bool select);

private:
    std::unique_ptr<ZqAssetsCollectionViewLayout> m_layout; // until the collection view takes it
    UICollectionView* m_collectionView = nullptr;           // owned by the view
    platform::ObserverToken m_selectionObservation;
};
