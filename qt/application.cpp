#include "qt/application.h"

#include <QApplication>
#include <QThreadPool>

#include "app_info.h"
#include "qt/text.h"

void SetUpApplication(QApplication &app)
{
    app.setApplicationName(QText(AppTitle));
    // Qt's painter hands large image work to the global thread pool; for the small pixmaps of
    // these windows, starting those threads costs more at start-up than it ever saves.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}
