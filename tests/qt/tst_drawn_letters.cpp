#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>

#include "main_window_driver.h"
#include "qt/about_box.h"
#include "qt/control_set.h"
#include "qt/main_window.h"
#include "qt/twips.h"
#include "support/fake_system.h"

using namespace driver;

// Every letter a control shows is drawn whole, its marks inside the control's box: found by
// drawing, at whatever scale and with whichever fonts the test runs under. Each control is grabbed
// as the window shows it, and the rows its text inks are set against the same text drawn freely,
// with nothing to cut it off.
class TestDrawnLetters final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textFieldsDrawEveryMark_data();
    void textFieldsDrawEveryMark();
    void statusBarDrawsEveryMark_data();
    void statusBarDrawsEveryMark();
    void listDrawsEveryMark_data();
    void listDrawsEveryMark();
    void aboutBoxDrawsEveryMark_data();
    void aboutBoxDrawsEveryMark();
    void aBoxTooLowForItsFontGrows_data();
    void aBoxTooLowForItsFontGrows();

private:
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<FakeSystem> system_;
};

namespace
{

// The tallest marks of the users' languages: stacked Vietnamese marks, the ring and the acute
// on capitals, the vowels and tone marks above and below Thai letters, descenders.
void addTexts()
{
    // And a few of them, for a narrow box.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("few");
    QTest::newRow("Vietnamese") << QStringLiteral(u"\u1ED6 Vi\u1EC7t \u1EAA")
                                << QStringLiteral(u"\u1ED6\u1EAA");
    QTest::newRow("A ring, E acute")
        << QStringLiteral(u"\u00C5ngstr\u00F6m \u00C9clair") << QStringLiteral(u"\u00C5\u00C9");
    QTest::newRow("Thai") << QStringLiteral(
                                 u"\u0E17\u0E35\u0E48\u0E19\u0E35\u0E48 \u0E1B\u0E38\u0E4B")
                          << QStringLiteral(u"\u0E1B\u0E38\u0E4B");
    QTest::newRow("descenders") << QStringLiteral(u"gjy qp") << QStringLiteral(u"gj");
    QTest::newRow("all")
        << QStringLiteral(u"\u1ED6\u1EAA \u00C5\u00C9 gjy \u0E17\u0E35\u0E48\u0E1B\u0E38\u0E4B")
        << QStringLiteral(u"\u1ED6\u0E1B\u0E38\u0E4B");
}

// The rows, in device pixels, where image differs from background by more than half of the
// contrast between background and ink; none where it nowhere does.
struct Rows
{
    int first = -1;
    int last = -1;

    int count() const { return first < 0 ? 0 : last - first + 1; }
};

Rows inkedRows(const QImage &image, QColor background, QColor ink, QRect within)
{
    const int contrast = std::abs(qGray(ink.rgb()) - qGray(background.rgb()));
    Rows rows;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (4 * std::abs(qGray(image.pixel(x, y)) - qGray(background.rgb())) > contrast)
            {
                if (rows.first < 0)
                    rows.first = y;
                rows.last = y;
                break;
            }
    return rows;
}

// The rows the text inks when nothing cuts it off: drawn in the same font, at the same scale,
// with the same colours, on a sheet far larger than its line.
Rows freelyDrawn(const QString &text, const QFont &font, QColor background, QColor ink, qreal scale)
{
    const QFontMetrics metrics(font);
    QImage sheet(QSize(metrics.horizontalAdvance(text) + 40, 6 * metrics.height()) * scale,
                 QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(background);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QPoint(20, 3 * metrics.height()), text);
    painter.end();
    return inkedRows(sheet, background, ink, sheet.rect());
}

// What window shows over widget's place, in device pixels, and where the box lies in it.
QImage shownOver(QWidget *window, const QWidget *widget)
{
    QApplication::processEvents();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

QRect inDevicePixels(const QRect &logical, qreal scale)
{
    return QRect((logical.topLeft() * scale), (logical.size() * scale));
}

// The text's ink in a box of the grab is all there, and inside the box.
void checkDrawnWhole(const QImage &shown, const QImage &blank, const QRect &box,
                     const QString &text, const QFont &font, QColor ink)
{
    const qreal scale = shown.devicePixelRatio();
    const QColor background = blank.pixelColor(box.right() - 1, box.center().y());
    // Where the two grabs differ is what the text drew.
    QImage drawn = shown;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == blank.pixel(x, y))
                drawn.setPixelColor(x, y, background);
    const Rows all = inkedRows(drawn, background, ink, drawn.rect());
    const Rows inside = inkedRows(drawn, background, ink, box);
    const Rows free = freelyDrawn(text, font, background, ink, scale);
    if (free.count() == 0)
        QSKIP("no font of this machine draws these letters");
    QCOMPARE(inside.count(), free.count());
    QCOMPARE(all.first, inside.first);
    QCOMPARE(all.last, inside.last);
}

}  // namespace

void TestDrawnLetters::init()
{
    journal_ = std::make_unique<Journal>();
    system_ = std::make_unique<FakeSystem>(*journal_);
    system_->folders[Folder];
}

void TestDrawnLetters::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    system_.reset();
    journal_.reset();
}

void TestDrawnLetters::textFieldsDrawEveryMark_data()
{
    addTexts();
}

void TestDrawnLetters::textFieldsDrawEveryMark()
{
    QFETCH(QString, text);
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    for (QLineEdit *field : {options(form), otherCommand(form)})
    {
        field->clear();
        const QImage blank = shownOver(&form, field);
        field->setText(text);
        const QImage shown = shownOver(&form, field);
        // Inside the frame.
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        const QRect box = inDevicePixels(field->rect().adjusted(frame, frame, -frame, -frame),
                                         shown.devicePixelRatio());
        checkDrawnWhole(shown, blank, box, text, field->font(),
                        field->palette().color(QPalette::Text));
        if (QTest::currentTestFailed())
            qWarning() << "in" << field->objectName() << "of height" << field->height();
    }
}

void TestDrawnLetters::statusBarDrawsEveryMark_data()
{
    addTexts();
}

void TestDrawnLetters::statusBarDrawsEveryMark()
{
    QFETCH(QString, text);
    QFETCH(QString, few);
    holdGames(*system_, {text + QStringLiteral(".sms")});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto *bar = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));

    for (QLabel *panel : {form.statusPanel("Filename"), form.statusPanel("CGB")})
    {
        const QString shownText = panel->text();
        panel->setText(QString());
        const QImage blank = shownOver(&form, panel);
        panel->setText(panel->objectName() == QLatin1String("CGB") ? few : shownText);
        const QImage shown = shownOver(&form, panel);
        // Inside the bar, which clips its panels.
        const QRect inBar = QRect(panel->mapTo(bar, QPoint(0, 0)), panel->size())
                                .intersected(bar->rect())
                                .translated(-panel->mapTo(bar, QPoint(0, 0)));
        checkDrawnWhole(shown, blank, inDevicePixels(inBar, shown.devicePixelRatio()),
                        panel->text(), panel->font(),
                        panel->palette().color(panel->foregroundRole()));
        if (QTest::currentTestFailed())
            qWarning() << "in" << panel->objectName() << "of height" << panel->height();
    }
}

void TestDrawnLetters::listDrawsEveryMark_data()
{
    addTexts();
}

void TestDrawnLetters::listDrawsEveryMark()
{
    QFETCH(QString, text);
    const QString name = text + QStringLiteral(".sms");
    holdGames(*system_, {name});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QListView *list = gameList(form);
    QWidget *lines = list->viewport();

    // Both grabs with nothing selected: the line's own colours.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    const QRect line = list->visualRect(list->model()->index(0, 0));
    const QImage shown = shownOver(&form, lines);
    list->setRowHidden(0, true);
    const QImage blank = shownOver(&form, lines);
    // What the list is given to draw for the line.
    const QString drawnText = list->model()->index(0, 0).data().toString();
    QVERIFY(drawnText.startsWith(text));
    checkDrawnWhole(shown, blank, inDevicePixels(line, shown.devicePixelRatio()), drawnText,
                    list->font(), list->palette().color(QPalette::Text));
}

void TestDrawnLetters::aboutBoxDrawsEveryMark_data()
{
    addTexts();
}

void TestDrawnLetters::aboutBoxDrawsEveryMark()
{
    QFETCH(QString, text);
    AboutBox box(*system_, Folder, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    for (const char *name : {"Label1", "Label2"})
    {
        auto *label = box.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        label->setText(QString());
        const QImage blank = shownOver(&box, label);
        label->setText(text);
        const QImage shown = shownOver(&box, label);
        checkDrawnWhole(shown, blank, inDevicePixels(label->rect(), shown.devicePixelRatio()), text,
                        label->font(), label->palette().color(label->foregroundRole()));
        if (QTest::currentTestFailed())
            qWarning() << "in" << name << "of height" << label->height();
    }
}

void TestDrawnLetters::aBoxTooLowForItsFontGrows_data()
{
    addTexts();
}

void TestDrawnLetters::aBoxTooLowForItsFontGrows()
{
    // Places that leave far less room than the fonts' lines need: each box grows downwards from
    // its place, its width kept, until its marks are drawn whole.
    QFETCH(QString, text);
    static constexpr ControlRow rows[] = {
        {.role = 0,
         .name = "Label",
         .kind = ControlKind::Label,
         .place = {120, 120, 4000, 252},
         .font = Tahoma(24)},
        {.role = 1,
         .name = "Field",
         .kind = ControlKind::TextBox,
         .place = {120, 1200, 4000, 252},
         .font = Tahoma(24)},
    };
    static constexpr WindowTable table = {.name = "Form",
                                          .clientWidth = 4500,
                                          .clientHeight = 3000,
                                          .font = Tahoma(8),
                                          .controls = rows};
    QWidget window;
    ControlSet controls(table, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No blinking caret in the field's grabs.
    controls.get<QWidget>(1)->clearFocus();

    for (QWidget *box : {controls.get<QWidget>(0), controls.get<QWidget>(1)})
    {
        const QRect place = PxRect(rows[box == controls.get<QWidget>(0) ? 0 : 1].place);
        QCOMPARE(box->pos(), place.topLeft());
        QCOMPARE(box->width(), place.width());
        QVERIFY(box->height() > place.height());
        controls.setText(box == controls.get<QWidget>(0) ? 0 : 1, QString());
        const QImage blank = shownOver(&window, box);
        controls.setText(box == controls.get<QWidget>(0) ? 0 : 1, text);
        const QImage shown = shownOver(&window, box);
        const int frame =
            qobject_cast<QLineEdit *>(box)
                ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box)
                : 0;
        checkDrawnWhole(
            shown, blank,
            inDevicePixels(box->rect().adjusted(frame, frame, -frame, -frame),
                           shown.devicePixelRatio()),
            text, box->font(),
            box->palette().color(qobject_cast<QLineEdit *>(box) ? QPalette::Text
                                                                : QPalette::WindowText));
        if (QTest::currentTestFailed())
            qWarning() << "in" << box->objectName() << "of height" << box->height();
    }
}

QTEST_MAIN(TestDrawnLetters)
#include "tst_drawn_letters.moc"
