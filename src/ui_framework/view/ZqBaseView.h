#pragma once

#include "uikit/UIView.h"

#include <utility>

// The base of the application's composite views: subviews are built once, in initSubViews().
class ZqBaseView : public UIView {
public:
    // Makes a view and runs its initSubViews() once (a constructor cannot reach a subclass's).
    template<typename T, typename... Args>
    static T* create(Args&&... args)
    {
        auto* view = new T(std::forward<Args>(args)...);
        view->initSubViews();
        return view;
    }

    explicit ZqBaseView(const QRectF& frame = QRectF()) : UIView(frame) {}

    virtual void initSubViews() {}
};
