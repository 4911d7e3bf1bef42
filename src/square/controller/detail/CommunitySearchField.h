#pragma once

#include <QRectF>

class UITextField;

namespace community_search {

// The community search's field in a navigation header: placeholder "查找团体", text centred
// vertically, 15-point system font, background f9f9f9 with a 1-point e2e2e2 border, and a
// search return key that works only while the field holds text. Main thread.
UITextField* makeSearchField(const QRectF& frame, double cornerRadius);

} // namespace community_search
