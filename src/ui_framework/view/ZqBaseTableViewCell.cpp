#include "ui_framework/view/ZqBaseTableViewCell.h"

ZqBaseTableViewCell::ZqBaseTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
}
