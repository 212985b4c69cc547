#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "catalogue/game_entry.h"
#include "qt/game_list_model.h"
#include "qt/main_window.h"
#include "qt/text.h"
#include "support/fake_system.h"

// Reaches the main window's controls by their names and works them as a user would.
namespace driver
{

// The program's folder the windows are made on; the fake system holds what is in it.
inline const std::u16string Folder = u"/games";

inline QString inFolder(const QString &name)
{
    return QText(Folder) + '/' + name;
}

// Where a control sits: its place, but a control that shows a line of text may reach lower where
// its font's letters need more room (tst_drawn_letters judges that by drawing them).
inline QRect shownPlace(const QWidget *control, const QRect &place)
{
    const bool showsALine =
        qobject_cast<const QLineEdit *>(control) || qobject_cast<const QLabel *>(control);
    if (!showsALine || control->height() < place.height())
        return place;
    return QRect(place.topLeft(), QSize(place.width(), control->height()));
}

// The fake system holding these games in the program's folder, listed in this order.
inline void holdGames(FakeSystem &system, const QStringList &names)
{
    std::vector<std::u16string> &listed = system.folders[Folder];
    for (const QString &name : names)
    {
        listed.push_back(U16(name));
        system.files[U16(inFolder(name))];
    }
}

// The journal's entries of one verb, as QStrings.
inline QStringList journalOf(const Journal &journal, std::u16string_view verb)
{
    QStringList entries;
    for (const std::u16string &entry : journal.of(verb))
        entries << QText(entry);
    return entries;
}

// The list line of an image file, and the placeholder, as the Qt side shows them.
inline QString gameLine(const QString &fileName)
{
    return QText(MakeGameEntry(U16(fileName)));
}
inline QString noGamesLine()
{
    return QText(NoGamesLine);
}

inline QListView *gameList(const MainWindow &form)
{
    return form.findChild<QListView *>("List1");
}
inline QCheckBox *useOther(const MainWindow &form)
{
    return form.findChild<QCheckBox *>("AltCmdCheck");
}
inline QLineEdit *otherCommand(const MainWindow &form)
{
    return form.findChild<QLineEdit *>("AltCmdText");
}
inline QLineEdit *options(const MainWindow &form)
{
    return form.findChild<QLineEdit *>("OptionsText");
}
inline QPushButton *play(const MainWindow &form)
{
    return form.findChild<QPushButton *>("Command2");
}
inline QPushButton *about(const MainWindow &form)
{
    return form.findChild<QPushButton *>("Command1");
}

inline QString frameCaption(const MainWindow &form)
{
    return form.findChild<QGroupBox *>("Frame1")->title();
}

inline QStringList shownLines(const MainWindow &form)
{
    QStringList lines;
    const QAbstractItemModel *model = gameList(form)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data(GameListModel::LineRole).toString();
    return lines;
}

inline QString selectedLine(const MainWindow &form)
{
    const QModelIndexList selected = gameList(form)->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString()
                              : selected.first().data(GameListModel::LineRole).toString();
}

inline QPoint centreOfRow(const MainWindow &form, int row)
{
    QListView *list = gameList(form);
    return list->visualRect(list->model()->index(row, 0)).center();
}

inline void clickRow(const MainWindow &form, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(gameList(form)->viewport(), button, {}, centreOfRow(form, row));
}

inline void doubleClickRow(const MainWindow &form, int row)
{
    QWidget *viewport = gameList(form)->viewport();
    const QPoint at = centreOfRow(form, row);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// A press of the given mouse button on Play, then its release.
inline void pressPlay(const MainWindow &form, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(play(form), button);
}

// Types text into a line edit in place of what it held.
inline void retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // A key event per character, with its text, as an input method gives letters beyond ASCII.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace driver
