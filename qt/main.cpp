#include <QApplication>

#include "app_info.h"
#include "platform/app_folder.h"
#include "qt/main_window.h"
#include "qt/text.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QText(AppTitle));

    // The images live beside the program.
    MainForm window(platform::AppFolder());
    window.show();
    return app.exec();
}
