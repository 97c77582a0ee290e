#pragma once

#include "safety/EncryptOptionsLogic.h"

#include <QDialog>
#include <QHash>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace corvane {

// "Encryption Options": automatic log-off, log on and off, and the change of the master password.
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
    QLabel* helpText() const { return m_help; }
    void pressChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(int fileCount) override;
    void stepDone() override;
    void end() override;
    void refresh();
    void setHelp(QWidget* control, const QStringList& lines);

    EncryptOptionsLogic& m_logic;
    QButtonGroup* m_logOffChoices;
    QPushButton* m_logOn;
    QGroupBox* m_changeFrame;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
    QWidget* m_progressPanel;
    QProgressBar* m_progress;
    QWidget* m_helpPanel;
    QLabel* m_help;
    QHash<QObject*, QString> m_helpTexts;
};

} // namespace corvane
