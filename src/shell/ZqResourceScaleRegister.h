#pragma once

// The application's default stretchable images and their cap insets, registered with the
// appearance manager at launch (screens register their own later).
class ZqResourceScaleRegister {
public:
    static void registerDefaultImageScale();
};
