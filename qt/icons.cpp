#include "qt/icons.h"

#include <QPixmap>

namespace
{
#include "resources/program.xpm"
}  // namespace

QIcon ProgramIcon()
{
    // From data compiled in rather than a PNG: no image reader to find and start while the
    // window opens.
    static const QIcon icon{QPixmap(program)};
    return icon;
}
