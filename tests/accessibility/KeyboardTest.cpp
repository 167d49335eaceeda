// The game's push buttons from the keyboard on the offscreen platform: Tab
// walks them in their order and only them, and Space, Return or Enter
// presses the one with the focus, once for each press of the key.

#include "Messages.h"
#include "ModalAnswerer.h"
#include "TableSetup.h"
#include "Texts.h"
#include "Tipsumain.h"
#include "ToolkitTestMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tipsu;
using tipsu::test::ModalAnswerer;

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabWalksTheButtonsInOrder();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void heldReturnPressesOnce();

private:
    QPushButton* Button(const QString& name) const;

    ClockRandom random;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<ModalAnswerer> answerer;
};

void KeyboardTest::init()
{
    random = test::FixedDeal();
    window = std::make_unique<TfrmMain>(random);
    answerer = std::make_unique<ModalAnswerer>();
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void KeyboardTest::cleanup()
{
    answerer.reset();
    window.reset();
}

QPushButton* KeyboardTest::Button(const QString& name) const
{
    if (name == QLatin1String("btnUusi"))
        return window->btnUusi;
    if (name == QLatin1String("btnHelp"))
        return window->btnHelp;
    return nullptr;
}

void KeyboardTest::tabWalksTheButtonsInOrder()
{
    window->btnUusi->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), window->btnUusi);

    // Round the window and back to the start: no picture or label is on the way.
    const QWidget* expected[] = {window->btnPass, window->btnStop, window->btnNew,
                                 window->btnHelp, window->btnQuit, window->btnUusi};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QVERIFY(answerer->Boxes().empty());
}

void KeyboardTest::keysPressTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    const QString rules = FromUtf8(texts::RulesText);
    QTest::newRow("Space on Ohjeet") << "btnHelp" << int(Qt::Key_Space) << 0 << rules;
    QTest::newRow("Return on Ohjeet") << "btnHelp" << int(Qt::Key_Return) << 0 << rules;
    QTest::newRow("keypad Enter on Ohjeet")
        << "btnHelp" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << rules;
    // The first card of the deal is still in hand, so the draw is refused.
    QTest::newRow("Return on Uusi kortti") << "btnUusi" << int(Qt::Key_Return) << 0 << FromUtf8(texts::PlaceFirst);
}

void KeyboardTest::keysPressTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);

    QPushButton* target = Button(button);
    target->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(target, &QPushButton::clicked);
    answerer->Answer(QStringLiteral("OK"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(clicks.count(), 1);
    QCOMPARE(answerer->Texts(), QStringList{text});
}

void KeyboardTest::heldReturnPressesOnce()
{
    window->btnHelp->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(window->btnHelp, &QPushButton::clicked);
    answerer->Answer({QStringLiteral("OK"), QStringLiteral("OK")});

    // A held key: one press, then the keyboard's repeats, then the release.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(window->btnHelp, &first);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(window->btnHelp, &repeat);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(window->btnHelp, &release);

    QCOMPARE(clicks.count(), 1);
    QCOMPARE(answerer->Boxes().size(), size_t(1));
}

TIPSU_QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
