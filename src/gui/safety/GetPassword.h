#pragma once

#include "safety/PasswordLogOn.h"

#include <QDialog>

class QLineEdit;

namespace corvane {

// The log-on prompt. Accepted when the password was right; rejected (the user logged off) on "Cancel".
class GetPassword : public QDialog
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Corvane Encryption Password");

    GetPassword(PasswordLogOn& logOn, QWidget* mainWindow = nullptr);

    QLineEdit* passwordBox() const { return m_box; }
    void pressOk();
    void reject() override;

private:
    PasswordLogOn& m_logOn;
    QLineEdit* m_box;
};

} // namespace corvane
