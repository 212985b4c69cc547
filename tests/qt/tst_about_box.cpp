#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "about/about_box.h"
#include "app_info.h"
#include "main_window_driver.h"
#include "message_box_catcher.h"
#include "qt/about_box.h"
#include "qt/main_window.h"
#include "qt/twips.h"
#include "qt_test_folder.h"
#include "qt_test_settings.h"
#include "recordings.h"

namespace
{

// The maker's addresses as the build was given them.
const QString Homepage = QText(MakerHomepage);
const QString MailLink = "mailto:" + QText(MakerEmail) + "?Subject=Reravodidaroz program";

QAbstractButton *button(const AboutBox &box, const QString &name)
{
    return box.findChild<QAbstractButton *>(name);
}

}  // namespace

class TestAboutBox final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void versionLineAndPicture();
    void focusStartsOnHomepageAndTabsAround();
    void keysActOnTheFocusedButton_data();
    void keysActOnTheFocusedButton();
    void closeBoxOpensNothing();
    void missingDocumentIsSaidAndNothingOpens();
    void questionMarkShowsItModallyEachTimeAnew();

private:
    std::unique_ptr<QtTestSettings> settings_;
    std::unique_ptr<QtTestFolder> folder_;
    std::unique_ptr<QtTestFolder> bin_;
    std::unique_ptr<Recordings> recordings_;
    QByteArray savedPath_;
};

void TestAboutBox::init()
{
    settings_ = std::make_unique<QtTestSettings>();
    folder_ = std::make_unique<QtTestFolder>();
    bin_ = std::make_unique<QtTestFolder>();
    recordings_ = std::make_unique<Recordings>();
    QVERIFY(folder_->isValid() && bin_->isValid() && recordings_->isValid());
    QVERIFY(Recordings::install(bin_->path(), "xdg-open"));
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_->path()) + ':' + savedPath_);
}

void TestAboutBox::cleanup()
{
    qputenv("PATH", savedPath_);
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    recordings_.reset();
    bin_.reset();
    folder_.reset();
    settings_.reset();
}

void TestAboutBox::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("homepage") << "Command3" << QRect(720, 120, 1572, 732) << "dudavav homepage"
                              << 7.8 << false;
    QTest::newRow("e-mail") << "Command4" << QRect(720, 960, 1572, 252) << "Send e-mail" << 7.8
                            << false;
    QTest::newRow("version") << "Label1" << QRect(120, 1320, 2772, 252) << "Reravodidaroz v1.0.0"
                             << 7.8 << true;
    QTest::newRow("maker") << "Label2" << QRect(120, 1560, 2772, 252) << QText(MakerLine) << 7.8
                           << true;
    QTest::newRow("doc") << "Command2" << QRect(120, 1920, 852, 372) << "Doc" << 10.2 << true;
    QTest::newRow("ok") << "Command1" << QRect(2040, 1920, 852, 372) << "Ok" << 10.2 << true;
}

void TestAboutBox::controlsSitWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, text);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);

    AboutBox box(U16(folder_->path()), nullptr);
    QCOMPARE(box.windowTitle(), QStringLiteral("About..."));
    QCOMPARE(box.size(), QSize(Px(3012), Px(2412)));
    QCOMPARE(box.minimumSize(), box.maximumSize());

    auto *widget = box.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(),
             PxRect(TwipsRect{twips.x(), twips.y(), twips.width(), twips.height()}));
    QCOMPARE(widget->font().pointSizeF(), pointSize);
    QCOMPARE(widget->font().bold(), bold);
    // A screen reader hears what the control shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), text);
    if (auto *label = qobject_cast<QLabel *>(widget))
    {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    else
    {
        QCOMPARE(qobject_cast<QAbstractButton *>(widget)->text(), text);
    }
    if (auto *push = qobject_cast<QPushButton *>(widget))
    {
        QVERIFY(!push->isDefault());
        QVERIFY(!push->autoDefault());
    }
}

void TestAboutBox::versionLineAndPicture()
{
    AboutBox box(U16(folder_->path()), nullptr);
    auto *homepage = qobject_cast<QToolButton *>(button(box, "Command3"));
    QVERIFY(homepage);
    QCOMPARE(homepage->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!homepage->icon().isNull());
    QCOMPARE(homepage->icon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(48, 48)}));
    QCOMPARE(box.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QVERIFY(box.windowFlags() & Qt::Tool);
    // A dialog to a screen reader, named by its caption.
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("About..."));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TestAboutBox::focusStartsOnHomepageAndTabsAround()
{
    AboutBox box(U16(folder_->path()), nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));

    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Command3", "Command1", "Command2", "Command4", "Command3"}));
}

void TestAboutBox::keysActOnTheFocusedButton_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");  // empty: nothing opened

    QTest::newRow("Enter on homepage") << 0 << int(Qt::Key_Return) << Homepage;
    QTest::newRow("Space on homepage") << 0 << int(Qt::Key_Space) << Homepage;
    QTest::newRow("keypad Enter on e-mail") << 3 << int(Qt::Key_Enter) << MailLink;
    QTest::newRow("Enter on Ok") << 1 << int(Qt::Key_Return) << QString();
}

void TestAboutBox::keysActOnTheFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, opened);

    AboutBox box(U16(folder_->path()), nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(box.isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_VERIFY(!box.isVisible());
    if (opened.isEmpty())
    {
        QVERIFY(!recordings_->waitFor(1, 300));
    }
    else
    {
        QVERIFY(recordings_->waitFor(1));
        QCOMPARE(recordings_->all().first().arguments, QStringList{opened});
    }
}

void TestAboutBox::closeBoxOpensNothing()
{
    AboutBox box(U16(folder_->path()), nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(box.close());
    QVERIFY(!box.isVisible());
    QVERIFY(!recordings_->waitFor(1, 300));
}

void TestAboutBox::missingDocumentIsSaidAndNothingOpens()
{
    AboutBox box(U16(folder_->path()), nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));

    MessageBoxCatcher boxes;
    QTest::mouseClick(button(box, "Command2"), Qt::LeftButton);
    QCOMPARE(boxes.texts(),
             QStringList{"Reravodidaroz.txt was not found in " + folder_->path() + "."});
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Reravodidaroz"));
    QVERIFY(!box.isVisible());
    QVERIFY(!recordings_->waitFor(1, 300));
}

void TestAboutBox::questionMarkShowsItModallyEachTimeAnew()
{
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    struct Seen
    {
        bool modal = false;
        bool ownedByForm = false;
        QString versionLine;
        QString focus;
        QPoint centreOffset;
    };
    QList<Seen> seen;
    std::function<void()> inspectThenClose = [&]
    {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
        {
            QTimer::singleShot(10, inspectThenClose);
            return;
        }
        Seen record;
        record.modal = box->isModal();
        record.ownedByForm = box->parentWidget() == &form;
        record.versionLine = box->findChild<QLabel *>("Label1")->text();
        record.focus =
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        record.centreOffset = box->geometry().center() - form.geometry().center();
        seen << record;
        QTest::mouseClick(button(*box, "Command1"), Qt::LeftButton);
    };

    for (int opening = 0; opening < 2; ++opening)
    {
        QTimer::singleShot(0, inspectThenClose);
        QTest::mouseClick(driver::about(form), Qt::LeftButton);
        // Closed means gone: the next opening builds it anew.
        QTRY_VERIFY(!form.findChild<AboutBox *>());
    }

    QCOMPARE(seen.size(), 2);
    for (const Seen &record : seen)
    {
        QVERIFY(record.modal);
        QVERIFY(record.ownedByForm);
        QCOMPARE(record.versionLine, QStringLiteral("Reravodidaroz v1.0.0"));
        QCOMPARE(record.focus, QStringLiteral("Command3"));
        QVERIFY2(
            record.centreOffset.manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("%1,%2").arg(record.centreOffset.x()).arg(record.centreOffset.y())));
    }
    QVERIFY(!recordings_->waitFor(1, 300));
}

QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
