#include "weibo/controller/editor/detail/WeiboAlbumSaver.h"

namespace weibo_editor_detail {

void WeiboAlbumSaver::saveImage(const UIImage&, const QString&, StoredBlock, CompletionBlock)
{
}

} // namespace weibo_editor_detail
