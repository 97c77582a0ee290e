/*
 * Builds the program's small fixed dialogs and places dialogs on screen. Each form lays out
 * plain-text labels and push buttons in a vertical box and wires its buttons to accept or reject,
 * or to a signal of its own first. Only after that does it hand itself to prepareForm with the
 * shared FormStyle. The caller decides how to run a form, except NotU3Form::refuse, which runs its
 * own, centred by centreOnScreenOf on the primary screen.
 */
#include "gui/shell/SmallForms.h"

#include "platform/ShellPort.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Plain text keeps characters such as < and & in a product name or session note from being read as
// markup. Word wrap lets long sentences break instead of widening the form.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ShutdownForm::ShutdownForm(const QString& productName, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShutdownForm"));
    setWindowTitle(productName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(QStringLiteral("This will shutdown your multi clipboard !"), this));
    auto* buttons = new QHBoxLayout;
    auto* shutDown = new QPushButton(QStringLiteral("Shut Down"), this);
    shutDown->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Shut Down is the default button, so Enter accepts and exec() returns Accepted. Cancel,
    // Escape or the frame's close button give Rejected.
    shutDown->setDefault(true);
    buttons->addWidget(shutDown);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(shutDown, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    prepareForm(this, FormStyle::Kind::ListFont, style);
}

NewUserForm::NewUserForm(const QString& productName, const FormStyle& style, QWidget* parent, const QString& note)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewUser"));
    setWindowTitle(productName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(QStringLiteral("Welcome to Corvane"), this));
    // An empty note adds no label, so the welcome line is followed directly by the two buttons.
    if (!note.isEmpty()) {
        QLabel* session = plainLabel(note, this);
        session->setObjectName(QStringLiteral("SessionNote"));
        layout->addWidget(session);
    }
    auto* guide = new QPushButton(QStringLiteral("Read the Quick Start Guide"), this);
    auto* later = new QPushButton(QStringLiteral("Read it later (Select from the help menu)"), this);
    guide->setDefault(true);
    layout->addWidget(guide);
    layout->addWidget(later);
    // The signal goes out before accept(), so a receiver runs while the form is still open and
    // before exec() returns Accepted. Read it later only rejects.
    connect(guide, &QPushButton::clicked, this, [this] {
        emit quickStartRequested();
        accept();
    });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    prepareForm(this, FormStyle::Kind::Dialog, style);
}

AboutForm::AboutForm(const QString& productName, const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Corvane"));
    // Only the title and close-button hints are set, so where the window manager honours hints the
    // frame shows no other buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    QLabel* product = plainLabel(productName, this);
    product->setObjectName(QStringLiteral("Product"));
    layout->addWidget(product);
    layout->addWidget(plainLabel(
        QStringLiteral("Version %1, build %2").arg(QStringLiteral(CORVANE_VERSION), QStringLiteral(CORVANE_BUILD)),
        this));
    // A link that Tab reaches and Enter follows.
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("HelpLink"));
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"help\">Open the help index</a>"));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // StrongFocus makes the label a Tab stop. The href text carried by linkActivated is dropped,
    // because helpIndexRequested takes no argument.
    link->setFocusPolicy(Qt::StrongFocus);
    connect(link, &QLabel::linkActivated, this, &AboutForm::helpIndexRequested);
    layout->addWidget(link);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    prepareForm(this, FormStyle::Kind::Dialog, style);
    // The heading font is read after prepareForm, so the 1.3 factor applies to the font the style
    // left: a 9-point font becomes 11.7 points.
    QFont heading = product->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    product->setFont(heading);
    // Wide enough for its title in the frame at any font size.
    constexpr int widthInCharacters = 44;
    // This is also measured after prepareForm: with an average character width of 7 pixels the
    // form is at least 308 pixels wide.
    setMinimumWidth(fontMetrics().averageCharWidth() * widthInCharacters);
}

NotU3Form::NotU3Form(const FormStyle& style, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NotU3"));
    setWindowTitle(QStringLiteral("Corvane U3"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        plainLabel(QStringLiteral("Corvane U3 can only be run from the launchpad of a U3 SmartDrive"), this));
    layout->addWidget(
        plainLabel(QStringLiteral("There are versions for hard disk and non-U3 flash drives available from:"), this));
    auto* link = new QLabel(this);
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"https://corvane.example/\">https://corvane.example/</a>"));
    link->setOpenExternalLinks(true);
    layout->addWidget(link);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    prepareForm(this, FormStyle::Kind::Dialog, style);
}

void NotU3Form::refuse(const FormStyle& style, ShellPort& shell)
{
    // With no parent and a null main window, the form is centred on the primary screen. The sound
    // plays before exec(), which blocks until OK or the frame closes it.
    NotU3Form form(style);
    centreOnScreenOf(&form, nullptr);
    shell.playAlertSound();
    form.exec();
}

void centreOnScreenOf(QWidget* dialog, const QWidget* mainWindow)
{
    QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    // Without a screen the dialog is left where it is.
    if (screen == nullptr) {
        return;
    }
    // adjustSize comes first so that the halving below uses the laid-out width and height rather
    // than a default size.
    dialog->adjustSize();
    const QRect area = screen->geometry();
    // Centres on the full screen geometry, task bar included. On a 1920×1080 screen at the origin
    // the centre is (959, 539), so a 400×200 dialog moves to (759, 439).
    dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

} // namespace corvane
