/*
 * Builds the tray menu once in the constructor, turning each entry into a signal. The tray icon
 * itself is created only in prepare(), and only when the desktop has a tray. add() and remove()
 * show and hide that icon and do nothing when it was never made, so callers need not check
 * availability. isShown() is false in that case too.
 */
#include "gui/shell/TrayIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace corvane {

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent)
{
    m_menu.setObjectName(QStringLiteral("mnuPopup"));
    connect(&m_menu, &QMenu::aboutToShow, this, &TrayIcon::menuAboutToShow);
    for (int view = 0; view < TrayViews; ++view) {
        // Entries read View 1 to View 8 while the signal carries the index 0 to 7. view is
        // captured by value, so each entry keeps its own index.
        connect(m_menu.addAction(QStringLiteral("View %1").arg(view + 1)), &QAction::triggered, this, [this, view] {
            emit viewRequested(view);
        });
    }
    m_menu.addSeparator();
    connect(m_menu.addAction(QStringLiteral("Reset Current View Position")),
            &QAction::triggered,
            this,
            &TrayIcon::resetCurrentViewPositionRequested);
    connect(m_menu.addAction(QStringLiteral("Reset All View Positions")),
            &QAction::triggered,
            this,
            &TrayIcon::resetAllViewPositionsRequested);
    connect(m_menu.addAction(QStringLiteral("Reset Text Editor Position")),
            &QAction::triggered,
            this,
            &TrayIcon::resetEditorPositionRequested);
    connect(m_menu.addAction(QStringLiteral("Reset Year Planner Position")),
            &QAction::triggered,
            this,
            &TrayIcon::resetPlannerPositionRequested);
    m_menu.addSeparator();
    QAction* exit = m_menu.addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("MnuClose"));
    connect(exit, &QAction::triggered, this, &TrayIcon::exitRequested);
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QIcon TrayIcon::programIcon()
{
    // A clipboard drawn in the window colours: our own icon, no file needed.
    QPixmap pixmap(32, 32);
    // The icon is drawn on a transparent 32×32 pixmap: a rounded board, a filled clip bar across
    // its top edge and four text lines at y 13, 17, 21 and 25.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 110), 2));
    painter.setBrush(QColor(0xDD, 0xEC, 0xFE));
    painter.drawRoundedRect(QRectF(5, 4, 22, 26), 3, 3);
    painter.setBrush(QColor(40, 60, 110));
    painter.drawRect(QRectF(11, 2, 10, 5));
    painter.setPen(QPen(QColor(40, 60, 110), 2));
    for (int y = 13; y <= 25; y += 4) {
        painter.drawLine(10, y, 22, y);
    }
    return QIcon(pixmap);
}

void TrayIcon::prepare()
{
    // A second call keeps the icon already made.
    if (!isAvailable() || m_icon) {
        return;
    }
    m_icon = std::make_unique<QSystemTrayIcon>(programIcon());
    m_icon->setToolTip(QStringLiteral("Corvane"));
    m_icon->setContextMenu(&m_menu);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a click or a double click emits activated. A context click opens m_menu through the
        // tray instead.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            emit activated();
        }
    });
}

void TrayIcon::add()
{
    if (m_icon) {
        m_icon->show();
    }
}

void TrayIcon::remove()
{
    if (m_icon) {
        m_icon->hide();
    }
}

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

} // namespace corvane
