#include <QApplication>

#include "platform/app_folder.h"
#include "qt/application.h"
#include "qt/main_window.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);

    // The images live beside the program.
    MainWindow window(platform::AppFolder());
    window.show();
    return app.exec();
}
