#pragma once

#include "uikit/UIImage.h"

class UIViewController;

// What the photo browser's share asks of the microblog module: a new editor screen with the
// picture attached. The module's interface object implements it; the browser finds it through
// the module registry.
class WeiboShareEditor {
public:
    virtual ~WeiboShareEditor();
    // A new editor screen owned by the caller, not shown yet; nullptr while the module has no
    // editor. Main thread.
    virtual UIViewController* createWeiBoEditorWithShareImage(const UIImage& image, const UIImage& bigImg) = 0;
};
