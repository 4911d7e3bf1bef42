#pragma once

#include "platform/Installable.h"

#include <QString>

#include <cstdint>

class UIViewController;

// The photo wall's personal album as the own home page's row opens it. The photo-wall module
// installs its maker at start-up; until then there is no album row. Main thread; the caller
// pushes (and so takes) what the maker makes.
class AlbumScreen : public platform::Installable<AlbumScreen> {
public:
    virtual ~AlbumScreen() = default;
    virtual bool hasAlbum() const { return false; }
    virtual UIViewController* createPeopleAlbum(std::uint64_t /*uid*/, const QString& /*userName*/) { return nullptr; }
};
