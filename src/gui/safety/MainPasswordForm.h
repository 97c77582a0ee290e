#pragma once

#include "safety/MasterPasswordEntry.h"

#include <QDialog>

class QLineEdit;

namespace corvane {

// "Master Encryption Password": sets the first master password. Accepted once it is set; rejected when a
// master password turned out to be set already.
class MainPasswordForm : public QDialog
{
    Q_OBJECT
public:
    MainPasswordForm(MasterPasswordEntry& entry, const QString& productName, QWidget* mainWindow = nullptr);

    QLineEdit* firstBox() const { return m_first; }
    QLineEdit* secondBox() const { return m_second; }
    void pressContinue();

private:
    MasterPasswordEntry& m_entry;
    QLineEdit* m_first;
    QLineEdit* m_second;
};

} // namespace corvane
