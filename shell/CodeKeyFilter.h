#pragma once
// The keys typed into a code edit (catalog codes): "-", "_", digits, a-z
// and backspace pass, capitals arrive in lower case; any other character,
// typed or pasted, is refused by the field's rule with a note naming the
// field (TFieldInput).
#include <QObject>

class QLineEdit;

class TCodeKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs a filter owned by the edit.
    static void Install(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
