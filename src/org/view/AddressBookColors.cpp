#include "org/view/AddressBookColors.h"

namespace {

std::function<AddressBookColors()>& colorSource()
{
    static std::function<AddressBookColors()> source;
    return source;
}

} // namespace

AddressBookColors addressBookColors()
{
    if (const auto& source = colorSource())
        return source();
    return AddressBookColors{QColor(0xf9, 0xf9, 0xf9), QColor(0xf0, 0xf0, 0xf0), QColor(0xdf, 0xdf, 0xdf),
                             QColor(0x13, 0x13, 0x13), QColor(0xc1, 0xc1, 0xc1), QColor(0xc7, 0xc7, 0xc7),
                             QColor(0xb0, 0xd4, 0xbb), QColor(111, 190, 135),   QColor(0xb0, 0xd4, 0xbb)};
}

void setAddressBookColorSource(std::function<AddressBookColors()> source)
{
    colorSource() = std::move(source);
}
