#pragma once

#include <QString>

class UILabel;

// Gives the label the height of `text` in its font within its width (at most 50 points),
// keeping origin and width, then sets the text: one or two lines start at the label's top.
void verticalAlignmentTopWithText(UILabel* label, const QString& text);
