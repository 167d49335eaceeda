#include "Messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace tipsu {

namespace {

void PrepareBox(QMessageBox& box, const QString& caption, const QString& text)
{
    box.setWindowTitle(caption);
    box.setIcon(QMessageBox::NoIcon);
    // The game's texts are plain; rich-text detection would swallow a '<'.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, const QString& description)
{
    QMessageBox box(parent);
    PrepareBox(box, QString::fromUtf8(AppTitle), text);
    box.setAccessibleDescription(description);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& question, const QString& caption)
{
    QMessageBox box(parent);
    PrepareBox(box, caption, question);
    QPushButton* yes = box.addButton(QStringLiteral("Kyllä"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Ei"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // With an escape button, Escape and the frame's close button both answer
    // No instead of being ignored.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace tipsu
