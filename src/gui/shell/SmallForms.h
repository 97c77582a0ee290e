#pragma once

#include "gui/common/FormStyle.h"

#include <QDialog>

namespace corvane {

class ShellPort;

// "This will shutdown your multi clipboard !" with "Shut Down" and "Cancel".
class ShutdownForm : public QDialog
{
    Q_OBJECT
public:
    ShutdownForm(const QString& productName, const FormStyle& style, QWidget* parent = nullptr);
};

// The first-start welcome.
class NewUserForm : public QDialog
{
    Q_OBJECT
public:
    // note: a word about the session the program runs in, shown under the welcome; none when empty.
    NewUserForm(const QString& productName,
                const FormStyle& style,
                QWidget* parent = nullptr,
                const QString& note = {});

signals:
    void quickStartRequested();
};

// "About Corvane": the product, its version and build, and a link to the help index.
class AboutForm : public QDialog
{
    Q_OBJECT
public:
    AboutForm(const QString& productName, const FormStyle& style, QWidget* parent = nullptr);

signals:
    void helpIndexRequested();
};

// The U3 edition started outside its launcher.
class NotU3Form : public QDialog
{
    Q_OBJECT
public:
    explicit NotU3Form(const FormStyle& style, QWidget* parent = nullptr);

    // Start-up of the U3 edition outside its launcher: the refusal, with the alert sound.
    static void refuse(const FormStyle& style, ShellPort& shell);
};

// Places a dialog centred on the screen that holds the main window.
void centreOnScreenOf(QWidget* dialog, const QWidget* mainWindow);

} // namespace corvane
