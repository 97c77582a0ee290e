/*
 * Declares the Encryption Options dialog. It inherits EncryptOptionsLogic::ChangeProgress
 * privately, so begin, stepDone and end are reached only through the dialog that pressChange hands
 * to the logic. The public accessors and pressChange let outside code reach the inner widgets and
 * run a change without a click.
 */
#pragma once

#include "safety/EncryptOptionsLogic.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace corvane {

class HelpPanel;

// "Encryption Options": automatic log-off, log on and off, the change of the master password, and what
// command-line programs that ask for an encrypted clip are given.
class EncryptOptions : public QDialog, private EncryptOptionsLogic::ChangeProgress
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Encryption Options");

    EncryptOptions(EncryptOptionsLogic& logic, QWidget* mainWindow = nullptr);

    QLineEdit* oldBox() const { return m_old; }
    QLineEdit* newBox() const { return m_new; }
    QLineEdit* confirmBox() const { return m_confirm; }
    QPushButton* logOnButton() const { return m_logOn; }
    QGroupBox* changeFrame() const { return m_changeFrame; }
    QGroupBox* commandLineFrame() const { return m_commandLineFrame; }
    QButtonGroup* commandLineChoices() const { return m_commandLineChoices; }
    HelpPanel* helpPanel() const { return m_help; }
    void pressChange();

private:
    void begin(int fileCount) override;
    void stepDone() override;
    void end() override;
    void refresh();

    EncryptOptionsLogic& m_logic;
    // Button ids are indices into EncryptOptionsLogic::logOffChoices().
    QButtonGroup* m_logOffChoices;
    QGroupBox* m_commandLineFrame;
    // Button ids are indices into EncryptOptionsLogic::commandLineChoices(); the checked one is
    // set from the logic's choice on each refresh.
    QButtonGroup* m_commandLineChoices;
    QPushButton* m_logOn;
    QGroupBox* m_changeFrame;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QWidget* m_progressPanel;
    QProgressBar* m_progress;
    HelpPanel* m_help;
};

} // namespace corvane
