#include "photowall/wall/YbQXViewPhotoWallCell.h"

YbQXViewPhotoWallCell::YbQXViewPhotoWallCell(const QString& reuseIdentifier)
    : m_reuseIdentifier(reuseIdentifier)
{
}
