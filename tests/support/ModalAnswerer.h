#pragma once
// Answers the modal message boxes that a test opens, so that code which calls
// QMessageBox::exec() runs to its end without a person at the keyboard. It
// polls QApplication::activeModalWidget() from a timer, which fires inside
// every exec() loop, nested ones included; records each box it sees; and
// answers it from a queue of wanted answers.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace tipsu::test {

// One box as it was shown, and how it was answered.
struct ShownBox {
    QString caption;          // windowTitle()
    QString text;
    QStringList buttons;      // button texts as shown (no mnemonic '&'), left to right as laid out
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;    // text of the default button, empty if none
    QString escapeButton;     // text of the button Escape and closing press, empty if none
    QString answer;           // what was done: a button's text, "<Escape>" or "<Close>"
    bool stayedOpen = false;  // the answer did not close it; the fallback button did
};

class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    static inline const QString EscapeKey = QStringLiteral("<Escape>");
    static inline const QString CloseWindow = QStringLiteral("<Close>");

    // Starts polling at once, every intervalMs milliseconds.
    explicit ModalAnswerer(QObject* parent = nullptr, int intervalMs = 10);

    // Queues the answers to the next boxes, one per box, in order: the text of
    // the button to press, EscapeKey to press Escape on the box, or
    // CloseWindow to close it as its frame's close button would.
    void Answer(const QString& answer);
    void Answer(std::initializer_list<QString> answers);
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }

    // Called for every box after it has been recorded and before it is
    // answered, while it is open over the window (nullptr: none).
    using Inspector = std::function<void(QMessageBox& box, const ShownBox& shown)>;
    void SetInspector(Inspector inspector) { inspector_ = std::move(inspector); }

    const std::vector<ShownBox>& Boxes() const { return boxes_; }
    // The captions, or the texts, of all boxes so far, in order.
    QStringList Captions() const;
    QStringList Texts() const;
    void Clear() { boxes_.clear(); }

    // Processes events until count boxes in all have been seen, or timeoutMs
    // has passed; true if they were.
    bool WaitForBoxes(int count, int timeoutMs = 5000) const;

private:
    void Poll();
    void Respond(QMessageBox& box, ShownBox& shown, const QString& answer);
    static QAbstractButton* Fallback(QMessageBox& box);
    static QString Shown(const QAbstractButton* button);
    static QList<QAbstractButton*> ButtonsInOrder(QMessageBox& box);

    QTimer poll_;
    std::deque<QString> answers_;
    Inspector inspector_;
    std::vector<ShownBox> boxes_;
    // The box last answered while it is still open, so that it is not taken
    // for a new one.
    QPointer<QMessageBox> stuck_;
};

}  // namespace tipsu::test
