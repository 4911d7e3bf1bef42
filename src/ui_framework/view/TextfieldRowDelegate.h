#pragma once

#include "uikit/NSIndexPath.h"

#include <QString>

// What the text-field rows tell their screen, each with the row's index path; every
// operation optional.
class TextfieldRowDelegate {
public:
    virtual ~TextfieldRowDelegate() = default;
    virtual void textFieldDidBeginEditingWithIndexPath(const NSIndexPath& indexPath) { Q_UNUSED(indexPath); }
    // The return key was pressed.
    virtual void textFieldDidReturnWithIndexPath(const NSIndexPath& indexPath) { Q_UNUSED(indexPath); }
    // The row's text: the button row sends what each edit would make (even one it refuses); the
    // caption row sends its text when editing ends.
    virtual void updateTextLabelAtIndexPath(const NSIndexPath& indexPath, const QString& text)
    {
        Q_UNUSED(indexPath);
        Q_UNUSED(text);
    }
    // The clear button emptied the field.
    virtual void clearTextLabelContent(const NSIndexPath& indexPath) { Q_UNUSED(indexPath); }
};

// A screen that also takes the button of a TextfieldButtonCell; the row tells only delegates
// of this kind.
class TextfieldButtonCellDelegate : public TextfieldRowDelegate {
public:
    virtual void onButtonOfTextfieldButtonCellClicked(const NSIndexPath& indexPath, const QString& textfiledContent)
    {
        Q_UNUSED(indexPath);
        Q_UNUSED(textfiledContent);
    }
};
