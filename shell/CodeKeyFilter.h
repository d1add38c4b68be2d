#pragma once
// The keys typed into a code edit (catalog codes): "-", digits, a-z and
// backspace pass, capitals arrive in lower case, any other character (the
// underscore too) is swallowed. A pasted or dropped text is not filtered: it
// reaches the check of the dialog's confirming button, which names what is
// wrong with it.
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
