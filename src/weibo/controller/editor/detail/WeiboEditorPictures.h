#pragma once

#include "weibo/model/PickAsset.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"

#include <QList>
#include <QSize>

// The editor panel's rules for its list of picked pictures. A picture without a library asset
// comes from a draft or a shared image; a 3D picture (is3dPicture 1) only from a draft.
namespace weibo_editor_detail {

// What stays when a camera photo joins: everything but the 3D pictures without an asset.
QList<PickAssetPtr> keptForCameraPhoto(const QList<PickAssetPtr>& pictures);
// What stays when the album picker's choice arrives: the pictures without an asset that are no
// 3D pictures, as the picker's choice stands for all the others.
QList<PickAssetPtr> keptForAlbumPick(const QList<PickAssetPtr>& pictures);
// The album picker opens with these chosen: the assets of the pictures that are no 3D pictures.
QList<ZqAsset> preselectedAssets(const QList<PickAssetPtr>& pictures);
// How many the album picker may choose: `most` less the pictures that stay after a pick.
quint64 albumPickMaximum(const QList<PickAssetPtr>& pictures, qsizetype most);

// A library asset as a picked picture: its thumbnail and its picture fitted into the screen's
// pixels (decoded scaled down, never at full size), 3D flag 0; none when the file cannot be
// read, as nothing could be shown or sent. Any thread.
PickAssetPtr pickAssetOfLibraryAsset(const ZqAsset& asset, const QSize& fullScreenPixels);

} // namespace weibo_editor_detail
