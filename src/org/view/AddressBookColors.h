#pragma once

#include <QColor>

#include <functional>

// The colours of the address book's rows and header segments. The application's colour theme lives above this
// module, so the application hands them in at start-up; until then the rows use the default
// theme's colours. Main thread.
struct AddressBookColors {
    QColor cell;          // a person row's background
    QColor section;       // a branch row's background
    QColor separator;     // the line under a person row
    QColor name;
    QColor memo;
    QColor cellSelect;    // a selected person row
    QColor segmentSelected;   // the address book's chosen header segment
    QColor segmentDeselected; // its other segments
    QColor segmentDivider;    // its border and the lines between segments
};

AddressBookColors addressBookColors();
// None restores the default.
void setAddressBookColorSource(std::function<AddressBookColors()> source);
