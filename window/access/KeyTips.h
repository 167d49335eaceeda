#pragma once
// Tooltips that name a control's key, as desktop programs show them
// ("Ohjeet (F1)"), so that a sighted player finds the keys without a screen
// reader. They are shown on hovering only: a screen reader already hears the
// keys in the window's description, and would otherwise also read each tip,
// punctuation and all, as the control's description.

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

namespace tipsu {

class KeyTips : public QObject {
    Q_OBJECT
public:
    explicit KeyTips(QObject* parent) : QObject(parent) {}

    // The tip shown over the control.
    void Set(QWidget* control, const QString& tip);
    QString TipOf(const QObject* control) const { return tips_.value(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, QString> tips_;
};

}  // namespace tipsu
