/*
 * Runs the Qt application, titled AppTitle, with the main window built over the folder holding the
 * program.
 */
#include <QApplication>
#include <QDir>

#include "app_info.h"
#include "main_window.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(AppTitle);

    // The images live beside the program.
    MainForm window(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    window.show();
    return app.exec();
}
