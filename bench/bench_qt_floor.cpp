// The toolkit's own floor for start-up: a Qt program that shows an empty list and quits as soon
// as its window is on screen. With the argument "text" the list holds one line, so the program
// also pays for loading the fonts, as every program that shows text does.
#include <QApplication>
#include <QListWidget>

#include "window_shown.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QListWidget list;
    if (argc > 1 && QByteArrayView(argv[1]) == "text")
        list.addItem(QStringLiteral("Castle"));
    list.resize(297, 338);
    list.show();
    WaitUntilShown(list);
    return 0;
}
