#pragma once

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// The About box: title and version, and buttons that open the program's document, the maker's
// web page and a new e-mail to the maker. Every button closes it.
class FrmAboutkov final : public QDialog
{
    Q_OBJECT

public:
    FrmAboutkov(std::u16string appFolder, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void openThenClose(std::u16string_view target);

    std::u16string appFolder_;
    QToolButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
};
